#include "host/plot/sonogram.h"

#include <algorithm>
#include <cmath>

namespace host {

Sonogram::Sonogram(std::int64_t frames, std::size_t columns, std::size_t frameSize,
                   std::size_t channels)
    : totalFrames(frames),
      columnCount(columns),
      channelCount(std::max<std::size_t>(channels, 1)),
      bins(frameSize / 2 + 1),
      fft(frameSize),
      recent(channelCount, std::vector<float>(frameSize, 0.0f)),
      frame(frameSize),
      levels(columns * bins, kFloorDb) {}

// A column's frame is centred on the middle of its share of the signal.
std::int64_t Sonogram::endOfColumn(std::size_t column) const {
    const double centre = (static_cast<double>(column) + 0.5) * static_cast<double>(totalFrames) /
                          static_cast<double>(columnCount);
    return static_cast<std::int64_t>(centre) + static_cast<std::int64_t>(fft.size() / 2);
}

void Sonogram::add(const float* interleaved, std::size_t frames) {
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t c = 0; c < channelCount; ++c) {
            const float value = interleaved[f * channelCount + c];
            recent[c][ringPosition] = std::isfinite(value) ? value : 0.0f;
        }
        ringPosition = (ringPosition + 1) % fft.size();
        ++seen;
        while (nextColumn < columnCount && endOfColumn(nextColumn) <= seen) analyseColumn();
    }
}

void Sonogram::finish() {
    const std::vector<float> silence(channelCount, 0.0f);
    while (nextColumn < columnCount) add(silence.data(), 1);
}

void Sonogram::analyseColumn() {
    std::vector<double> power(bins, 0.0);
    for (const std::vector<float>& ring : recent) {
        // Oldest sample first.
        std::rotate_copy(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(ringPosition),
                         ring.end(), frame.begin());
        fft.transform(frame.data());
        for (std::size_t k = 0; k < bins; ++k) power[k] += fft.power()[k];
    }
    const double scale = 1.0 / (static_cast<double>(channelCount) * fft.fullScalePower());
    for (std::size_t k = 0; k < bins; ++k) {
        const double relative = power[k] * scale;
        levels[nextColumn * bins + k] =
            relative > 0.0 ? std::max(kFloorDb, static_cast<float>(10.0 * std::log10(relative)))
                           : kFloorDb;
    }
    ++nextColumn;
}

}  // namespace host
