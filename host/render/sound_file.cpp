#include "host/render/sound_file.h"

#include <sndfile.h>

#include "host/render/wav_writer.h"

namespace host {

namespace {

SNDFILE* asSndfile(void* handle) { return static_cast<SNDFILE*>(handle); }

int sndfileEncoding(SampleEncoding encoding) {
    if (encoding == SampleEncoding::pcm16) return SF_FORMAT_PCM_16;
    if (encoding == SampleEncoding::pcm24) return SF_FORMAT_PCM_24;
    return SF_FORMAT_FLOAT;
}

int sndfileFormat(const OutputFormat& format) {
    int container = SF_FORMAT_WAV;
    if (format.container == Container::aiff) container = SF_FORMAT_AIFF;
    if (format.container == Container::flac) container = SF_FORMAT_FLAC;
    return container | sndfileEncoding(format.encoding);
}

int bitsPerSample(SampleEncoding encoding) {
    if (encoding == SampleEncoding::pcm16) return 16;
    if (encoding == SampleEncoding::pcm24) return 24;
    return 32;
}

WavShape wavShape(SampleEncoding encoding, int channels, int sampleRate) {
    return {encoding == SampleEncoding::float32, bitsPerSample(encoding), channels, sampleRate};
}

}  // namespace

SoundFile::SoundFile(void* sndfileHandle, SoundFileShape shape, std::unique_ptr<WavWriter> wavFile)
    : handle(sndfileHandle), fileShape(shape), wav(std::move(wavFile)) {}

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
    std::unique_ptr<WavWriter> wav;
    SNDFILE* file = nullptr;
    if (format.container == Container::wav) {
        wav = WavWriter::create(path, wavShape(format.encoding, channels, sampleRate), error);
        if (!wav) return nullptr;
        info.format = SF_FORMAT_RAW | SF_ENDIAN_LITTLE | sndfileEncoding(format.encoding);
        file = sf_open_virtual(wav->samplesIo(), SFM_WRITE, &info, wav->samplesIoContext());
    } else {
        file = sf_open(path.c_str(), SFM_WRITE, &info);
    }
    if (file == nullptr) {
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // The peak chunk of float files carries the time of writing.
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    if (format.encoding != SampleEncoding::float32)
        sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return std::unique_ptr<SoundFile>(
        new SoundFile(file, {channels, sampleRate, 0}, std::move(wav)));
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
    const bool closed = sf_close(asSndfile(handle)) == 0;
    handle = nullptr;
    const bool finished = !wav || wav->finish();
    return closed && finished;
}

std::string SoundFile::lastError() const {
    if (wav && wav->isFull()) return "a WAV file holds at most 4 GiB of samples";
    return sf_strerror(handle != nullptr ? asSndfile(handle) : nullptr);
}

}  // namespace host
