// The chain's state: what it remembers from one sample to the next. Zero
// after construction; nothing but the chain itself changes it afterwards.
#pragma once

#include <cstdint>

#include "engine/derived_values.h"

namespace engine {

enum Channel : int { kLeft = 0, kRight = 1, kNumChannels = 2 };

// Two one-pole stages per channel; stage2 is the low-pass output.
struct ResonantFilter {
    float stage1[kNumChannels] = {};
    float stage2[kNumChannels] = {};
};

constexpr int kHistoryFrames = 4;
constexpr int kNewestFrame = kHistoryFrames - 1;

// Values derived from the settings, each kept with the bits of the setting it
// came from so that it is recomputed only when that setting changes. They
// start out matching settings of 0.
struct FilterCoefficients {
    std::uint32_t cutoffBits = 0;
    std::uint32_t rezoBits = 0;
    float cutoffCoef = cutoffCoefficient(0.0f);
    float feedback = feedbackAmount(0.0f, cutoffCoefficient(0.0f));
};

// sin(t * pi/2) for the fraction t last seen at each count of the hold
// counter; within a hold period a count always gives the same t.
struct SineStep {
    std::uint32_t fractionBits = 0;
    float shape = 0.0f;
};

constexpr int kSineSteps = 64;

struct DerivedValues {
    FilterCoefficients input;
    FilterCoefficients output;
    std::uint32_t bitsBits = 0;
    float levels = quantiserLevels(0.0f);
    std::uint32_t freqBits = 0;
    float holdLength = holdLengthFor(0.0f);
    SineStep sineSteps[kSineSteps];
};

struct ChainState {
    // The last four captures, oldest first; [frame][channel].
    float history[kHistoryFrames][kNumChannels] = {};
    // Samples since the last capture, a whole number kept as a float.
    float holdCounter = 0.0f;
    ResonantFilter inputFilter;
    ResonantFilter outputFilter;
    DerivedValues derived;
};

}  // namespace engine
