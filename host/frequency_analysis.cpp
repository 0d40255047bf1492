#include "host/frequency_analysis.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {

namespace {

constexpr std::size_t kSmallestFrame = 256;
constexpr std::size_t kLargestFrame = 16384;
constexpr double kSilenceDb = -400.0;

}  // namespace

struct AveragedSpectrum::Transform {
    explicit Transform(std::size_t size)
        : input(fftwf_alloc_real(size)),
          output(fftwf_alloc_complex(size / 2 + 1)),
          plan(fftwf_plan_dft_r2c_1d(static_cast<int>(size), input, output, FFTW_ESTIMATE)) {}
    ~Transform() {
        fftwf_destroy_plan(plan);
        fftwf_free(output);
        fftwf_free(input);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    float* input;
    fftwf_complex* output;
    fftwf_plan plan;
};

AveragedSpectrum::AveragedSpectrum(std::size_t frameSize)
    : size(frameSize), window(frameSize), power(frameSize / 2 + 1, 0.0),
      transform(std::make_unique<Transform>(frameSize)) {
    // The periodic Hann window, whose overlapped halves sum to a constant.
    for (std::size_t n = 0; n < size; ++n)
        window[n] = static_cast<float>(
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(n) /
                                 static_cast<double>(size)));
}

AveragedSpectrum::~AveragedSpectrum() = default;

void AveragedSpectrum::add(std::size_t channel, const float* samples, std::size_t count) {
    if (channel >= channels.size()) channels.resize(channel + 1);
    Channel& state = channels[channel];
    const std::size_t hop = size / 2;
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
        state.pending.resize(size, 0.0f);
        analyse(state.pending.data());
        state.analysed = true;
    }
}

void AveragedSpectrum::analyse(const float* frame) {
    for (std::size_t n = 0; n < size; ++n) transform->input[n] = frame[n] * window[n];
    fftwf_execute(transform->plan);
    ++framesAnalysed;
    const double weight = 1.0 / static_cast<double>(framesAnalysed);
    for (std::size_t k = 0; k < power.size(); ++k) {
        const double re = transform->output[k][0];
        const double im = transform->output[k][1];
        power[k] += (re * re + im * im - power[k]) * weight;
    }
}

double AveragedSpectrum::levelDb(std::size_t bin) const {
    // A sine of amplitude A through a Hann window of N samples peaks at A * N / 4.
    const double fullScale = static_cast<double>(size) / 4.0;
    const double relative = power[bin] / (fullScale * fullScale);
    return relative > 0.0 ? 10.0 * std::log10(relative) : kSilenceDb;
}

std::size_t AveragedSpectrum::frameSizeFor(long long frames) {
    std::size_t frameSize = kSmallestFrame;
    while (frameSize * 2 <= kLargestFrame && static_cast<long long>(frameSize * 2) * 4 <= frames)
        frameSize *= 2;
    return frameSize;
}

}  // namespace host
