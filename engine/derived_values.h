// The values the chain derives from a program's settings. They depend on the
// settings alone, so the chain may keep them while the settings stay put.
#pragma once

#include <cmath>

namespace engine {

// c in [0.01, 0.99] for Cutoff in [0, 1].
constexpr float cutoffCoefficient(float cutoff) { return cutoff * 0.98f + 0.01f; }

// The division takes the raw Rezo, the added term the scaled one.
constexpr float feedbackAmount(float rezo, float cutoffCoef) {
    return rezo / (1.0f - cutoffCoef) + (rezo * 0.997f + 0.001f);
}

// Quantiser steps per unit, 2 to 80, deliberately not a whole number.
constexpr float quantiserLevels(float bits) { return bits * 78.0f + 2.0f; }

// Samples a captured value is held: 1 (Freq 1) to 50 (Freq 0).
inline float holdLengthFor(float freq) {
    return static_cast<float>(std::floor(static_cast<double>((1.0f - freq) * 49.0f + 1.0f)));
}

// The sine mode's shape at fraction t: the product in single precision, the
// sine in double.
inline float sineShape(float t) {
    return static_cast<float>(std::sin(static_cast<double>(t * 1.5707964f)));
}

}  // namespace engine
