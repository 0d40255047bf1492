// A short stereo test signal that shows what a lo-fi effect does: a slow sine
// sweep (aliasing images move against it), drum hits (transients and noise)
// and a decaying chord (smooth waveforms on which steps show).
#pragma once

#include <vector>

namespace host {

struct DemoSignal {
    std::vector<float> left, right;
};

// The same signal every time for the same length and rate.
DemoSignal makeDemoSignal(double seconds, int sampleRate);

}  // namespace host
