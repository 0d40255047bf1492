// The chain's state: what it remembers from one sample to the next, and from
// one block to the next. Zero after construction; nothing but the chain itself
// changes it afterwards.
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

// sin(t * pi/2) for the fraction t last seen at each count of the hold
// counter; within a hold period a count always gives the same t.
struct SineStep {
    std::uint32_t fractionBits = 0;
    float shape = 0.0f;
};

constexpr int kSineSteps = 64;

enum class InterpolationMode : std::uint8_t { kLinear, kBSpline, kSine };

// Everything the chain derives from a program's twelve values, so that a
// sample does no work for values that did not move. Values the chain computes
// with are laid out in lanes of four, loaded whole: the filters' coefficients
// as input left, input right, output left, output right, the rest the same
// value in every lane.
struct Settings {
    alignas(16) float cutoffCoef[4] = {};
    alignas(16) float feedback[4] = {};
    alignas(16) float levels[4] = {};
    alignas(16) float interpolWeight[4] = {};
    alignas(16) float interpolComplement[4] = {};
    alignas(16) float mixWeight[4] = {};
    alignas(16) float mixComplement[4] = {};
    float holdLength = 0.0f;
    std::int32_t returnCount = 1;  // the hold counter's count at which it returns to 0
    bool inputHighPass = false;    // FiltTyp1 not 0
    bool quantises = false;        // Bits not exactly 1
    bool roundsDown = false;       // RedType exactly 1
    bool passesOn = false;         // a hold length of 1 or less
    bool interpolates = false;     // Interpol not 0 or less (NaN is not)
    bool outputHighPass = false;   // FiltTyp2 exactly 1
    InterpolationMode mode = InterpolationMode::kLinear;
};

// The settings with what they were derived from: the program's address and
// its count of changes at the time. A null program matches none.
struct DerivedValues {
    const float* program = nullptr;
    std::uint32_t changes = 0;
    Settings settings;
    SineStep sineSteps[kSineSteps];
};

// Where the chain last found the anti-denormal noise position of the thread
// it ran on (engine/kernels.h): the thread, the lanes' generation then, and
// the lane; thread 0 is none.
struct NoiseLaneMemo {
    std::uintptr_t thread = 0;
    std::uint32_t generation = 0;
    std::int32_t lane = 0;
};

struct ChainState {
    // The last four captures, oldest first; [frame][channel].
    float history[kHistoryFrames][kNumChannels] = {};
    // Samples since the last capture, a whole number kept as a float.
    float holdCounter = 0.0f;
    ResonantFilter inputFilter;
    ResonantFilter outputFilter;
    DerivedValues derived;
    NoiseLaneMemo noiseLane;
};

}  // namespace engine
