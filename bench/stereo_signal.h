// The signal every benchmark processes: two channels of sines that keep the
// filters and the quantiser busy, with output buffers beside them.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

struct StereoSignal {
    explicit StereoSignal(std::size_t frames)
        : left(frames), right(frames), outLeft(frames), outRight(frames) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double n = static_cast<double>(i);
            left[i] = static_cast<float>(0.6 * std::sin(n * 0.013) + 0.2 * std::sin(n * 0.31));
            right[i] = static_cast<float>(0.5 * std::sin(n * 0.0171 + 1.0));
        }
    }
    std::vector<float> left, right, outLeft, outRight;
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
};
