// The sonogram of a signal, its spectrum over time, for a picture a column a
// moment: Hann-windowed frames centred on evenly spaced moments, their power
// averaged over the channels. Fed in order, a chunk at a time, so that a long
// file need not be held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/plot/windowed_fft.h"

namespace host {

class Sonogram {
public:
    // frames: the signal's length; columns: the moments, evenly spread over it.
    Sonogram(std::int64_t frames, std::size_t columns, std::size_t frameSize, std::size_t channels);

    // The next frames of all channels, interleaved; non-finite samples count as zero.
    void add(const float* interleaved, std::size_t frames);
    // Zero-pads the frames of the last moments.
    void finish();

    std::size_t frameSize() const { return fft.size(); }
    // Level in dB of bin k at column c, a full-scale sine reading 0 dB;
    // floored at kFloorDb.
    float levelDb(std::size_t column, std::size_t bin) const { return levels[column * bins + bin]; }
    std::size_t columns() const { return columnCount; }
    static constexpr float kFloorDb = -200.0f;

private:
    std::int64_t endOfColumn(std::size_t column) const;
    void analyseColumn();

    std::int64_t totalFrames;
    std::size_t columnCount, channelCount, bins;
    WindowedFft fft;
    std::vector<std::vector<float>> recent;  // per channel, a ring of the last frameSize samples
    std::size_t ringPosition = 0;
    std::int64_t seen = 0;
    std::size_t nextColumn = 0;
    std::vector<float> frame;
    std::vector<float> levels;
};

}  // namespace host
