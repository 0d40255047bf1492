#include "host/plot/frequency_analysis.h"

#include <cmath>

namespace host {

namespace {

constexpr std::size_t kSmallestFrame = 256;
constexpr std::size_t kLargestFrame = 16384;
constexpr double kSilenceDb = -400.0;

}  // namespace

AveragedSpectrum::AveragedSpectrum(std::size_t frameSize)
    : fft(frameSize), power(frameSize / 2 + 1, 0.0) {}

AveragedSpectrum::~AveragedSpectrum() = default;

void AveragedSpectrum::add(std::size_t channel, const float* samples, std::size_t count) {
    if (channel >= channels.size()) channels.resize(channel + 1);
    Channel& state = channels[channel];
    const std::size_t size = fft.size(), hop = size / 2;
    for (std::size_t i = 0; i < count; ++i) {
        state.pending.push_back(samples[i]);
        if (state.pending.size() == size) {
            analyse(state.pending.data());
            state.analysed = true;
            state.pending.erase(state.pending.begin(),
                                state.pending.begin() + static_cast<std::ptrdiff_t>(hop));
        }
    }
}

void AveragedSpectrum::finish() {
    for (Channel& state : channels) {
        if (state.analysed || state.pending.empty()) continue;
        state.pending.resize(fft.size(), 0.0f);
        analyse(state.pending.data());
        state.analysed = true;
    }
}

void AveragedSpectrum::analyse(const float* frame) {
    fft.transform(frame);
    ++framesAnalysed;
    const double weight = 1.0 / static_cast<double>(framesAnalysed);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] += (fft.power()[k] - power[k]) * weight;
}

double AveragedSpectrum::levelDb(std::size_t bin) const {
    const double relative = power[bin] / fft.fullScalePower();
    return relative > 0.0 ? 10.0 * std::log10(relative) : kSilenceDb;
}

std::size_t AveragedSpectrum::frameSizeFor(long long frames) {
    std::size_t frameSize = kSmallestFrame;
    while (frameSize * 2 <= kLargestFrame && static_cast<long long>(frameSize * 2) * 4 <= frames)
        frameSize *= 2;
    return frameSize;
}

}  // namespace host
