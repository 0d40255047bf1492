#include "tests/host/sound_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace render_testing {

std::vector<float> Audio::channel(int index) const {
    std::vector<float> values;
    for (std::size_t f = 0; f < frames(); ++f)
        values.push_back(
            samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(index)]);
    return values;
}

Audio testSignal(int channels, int sampleRate, std::size_t frames) {
    Audio audio{channels, sampleRate, 0, {}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.3f, 0.3f);
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / sampleRate;
        for (int c = 0; c < channels; ++c) {
            float value = static_cast<float>(0.5 * std::sin(2.0 * M_PI * (110.0 + 55.0 * c) * t));
            value += noise(random);
            if (f % 2000 < 20) value = c == 0 ? 1.0f : -1.0f;
            audio.samples.push_back(value);
        }
    }
    return audio;
}

void writeAudio(const std::filesystem::path& path, const Audio& audio, int format) {
    SF_INFO info{};
    info.channels = audio.channels;
    info.samplerate = audio.sampleRate;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) throw std::runtime_error("cannot write " + path.string());
    sf_writef_float(file, audio.samples.data(), static_cast<sf_count_t>(audio.frames()));
    sf_close(file);
}

Audio readAudio(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        ADD_FAILURE() << "cannot read " << path << ": " << sf_strerror(nullptr);
        return {};
    }
    Audio audio{info.channels, info.samplerate, info.format, {}};
    audio.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, audio.samples.data(), info.frames);
    sf_close(file);
    return audio;
}

ScratchFolder::ScratchFolder() {
    char name[] = "/tmp/crumbler-render-XXXXXX";
    if (::mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = name;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace render_testing
