// The linear interpolation kernel on both channels at once, operation for
// operation the scalar one of engine/kernels.h. (The chain keeps the B-spline's
// coefficients per capture instead.)
#pragma once

#include "engine/stereo.h"

namespace engine {

inline Stereo interpolateLinear(Stereo t, Stereo a, Stereo b) { return (b - a) * t + a; }

}  // namespace engine
