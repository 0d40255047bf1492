// The interpolation kernels on both channels at once, operation for operation
// the scalar kernels of engine/kernels.h.
#pragma once

#include "engine/stereo.h"

namespace engine {

inline Stereo interpolateLinear(Stereo t, Stereo a, Stereo b) { return (b - a) * t + a; }

inline Stereo interpolateBSpline(Stereo t, Stereo a, Stereo b, Stereo c, Stereo d) {
    const Stereo c3 = narrowed(widened(d - a) * (1.0 / 6.0) + widened(b - c) * 0.5);
    const Stereo c2 = narrowed(widened(a + c) * 0.5 - widened(b));
    const Stereo c1 = narrowed(widened(c - a) * 0.5);
    const Stereo c0 = narrowed(widened(a + c) * (1.0 / 6.0) + widened(b) * (2.0 / 3.0));
    return ((c3 * t + c2) * t + c1) * t + c0;
}

}  // namespace engine
