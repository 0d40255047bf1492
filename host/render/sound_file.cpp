#include "host/render/sound_file.h"

#include <sndfile.h>

namespace host {

namespace {

SNDFILE* asSndfile(void* handle) { return static_cast<SNDFILE*>(handle); }

int sndfileFormat(const OutputFormat& format) {
    int container = SF_FORMAT_WAV;
    if (format.container == Container::aiff) container = SF_FORMAT_AIFF;
    if (format.container == Container::flac) container = SF_FORMAT_FLAC;
    int encoding = SF_FORMAT_FLOAT;
    if (format.encoding == SampleEncoding::pcm16) encoding = SF_FORMAT_PCM_16;
    if (format.encoding == SampleEncoding::pcm24) encoding = SF_FORMAT_PCM_24;
    return container | encoding;
}

}  // namespace

SoundFile::SoundFile(void* sndfileHandle, SoundFileShape shape)
    : handle(sndfileHandle), fileShape(shape) {}

SoundFile::~SoundFile() { close(); }

std::unique_ptr<SoundFile> SoundFile::openForReading(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        error = "cannot read " + path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(new SoundFile(
        file, {info.channels, info.samplerate, static_cast<std::int64_t>(info.frames)}));
}

std::unique_ptr<SoundFile> SoundFile::create(const std::string& path, const OutputFormat& format,
                                             int channels, int sampleRate, std::string& error) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = sndfileFormat(format);
    if (sf_format_check(&info) == 0) {
        error = "cannot write " + describe(format) + " at " + std::to_string(sampleRate) +
                " Hz with " + std::to_string(channels) + " channels";
        return nullptr;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    if (format.encoding != SampleEncoding::float32)
        sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return std::unique_ptr<SoundFile>(new SoundFile(file, {channels, sampleRate, 0}));
}

std::int64_t SoundFile::read(float* interleaved, std::int64_t frames) {
    return sf_readf_float(asSndfile(handle), interleaved, frames);
}

bool SoundFile::write(const float* interleaved, std::int64_t frames) {
    return sf_writef_float(asSndfile(handle), interleaved, frames) == frames;
}

bool SoundFile::seek(std::int64_t frame) {
    return sf_seek(asSndfile(handle), frame, SEEK_SET) == frame;
}

bool SoundFile::close() {
    if (handle == nullptr) return true;
    const int result = sf_close(asSndfile(handle));
    handle = nullptr;
    return result == 0;
}

std::string SoundFile::lastError() const {
    return sf_strerror(handle != nullptr ? asSndfile(handle) : nullptr);
}

}  // namespace host
