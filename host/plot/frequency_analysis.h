// The average magnitude spectrum of a signal: Hann-windowed frames with half
// overlap, power averaged over frames and channels, scaled so that a
// full-scale sine reads 0 dB at its frequency.
#pragma once

#include <cstddef>
#include <vector>

#include "host/plot/windowed_fft.h"

namespace host {

class AveragedSpectrum {
public:
    // frameSize a power of two.
    explicit AveragedSpectrum(std::size_t frameSize);
    ~AveragedSpectrum();
    AveragedSpectrum(const AveragedSpectrum&) = delete;
    AveragedSpectrum& operator=(const AveragedSpectrum&) = delete;

    // Feeds one channel's next samples; a channel's frames begin every half frame.
    void add(std::size_t channel, const float* samples, std::size_t count);
    // Also windows what is left of each channel, zero-padded, when a channel
    // never filled one frame.
    void finish();

    std::size_t frameSize() const { return fft.size(); }
    // Bins 0 to frameSize/2; bin k lies at k * rate / frameSize.
    const std::vector<double>& powerPerBin() const { return power; }
    // Level in dB of bin k, floored where the power is zero.
    double levelDb(std::size_t bin) const;

    // The largest power of two up to a quarter of the frames, so that even a
    // short file averages several frames, within a useful range.
    static std::size_t frameSizeFor(long long frames);

private:
    struct Channel {
        std::vector<float> pending;
        bool analysed = false;
    };
    void analyse(const float* frame);

    WindowedFft fft;
    std::vector<Channel> channels;
    std::vector<double> power;
    long long framesAnalysed = 0;
};

}  // namespace host
