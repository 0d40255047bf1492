#include "engine/chain.h"

#include <bit>

#include "engine/force_inline.h"
#include "engine/kernels.h"
#include "engine/program_slots.h"
#include "engine/relaxed.h"
#include "engine/resonant_filter.h"
#include "engine/stereo_kernels.h"

// The two filters run side by side in one set of lanes, the output filter one
// sample behind the input filter: while sample n enters the input filter, the
// hold stage's output of sample n - 1 enters the output filter. Every value is
// still read for every sample, the output filter's values for sample n - 1
// while sample n is being read, so a change still takes effect within the
// sample or at the next one. The bits are those of running the steps in
// their order, sample after sample.

namespace engine {

namespace {

CRUMBLER_FORCE_INLINE std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Exact comparisons on the bits: 1 has one encoding, and everything but the
// two zeros (NaN included) is not equal to 0.
constexpr std::uint32_t kOneBits = 0x3F800000u;
constexpr std::uint32_t kMagnitudeBits = 0x7FFFFFFFu;

CRUMBLER_FORCE_INLINE bool isExactlyOne(const float& value) {
    return bitsOf(loadRelaxed(value)) == kOneBits;
}

CRUMBLER_FORCE_INLINE bool isNotZero(const float& value) {
    return (bitsOf(loadRelaxed(value)) & kMagnitudeBits) != 0;
}

CRUMBLER_FORCE_INLINE bool isZero(float value) { return (bitsOf(value) & kMagnitudeBits) == 0; }

CRUMBLER_FORCE_INLINE bool refresh(FilterCoefficients& cached, float cutoff, float rezo) {
    if (bitsOf(cutoff) == cached.cutoffBits && bitsOf(rezo) == cached.rezoBits) return false;
    cached.cutoffBits = bitsOf(cutoff);
    cached.rezoBits = bitsOf(rezo);
    cached.cutoffCoef = cutoffCoefficient(cutoff);
    cached.feedback = feedbackAmount(rezo, cached.cutoffCoef);
    return true;
}

// Reads Cutoff1 and Rezo1 for the sample entering the input filter and
// Cutoff2 and Rezo2 for the one entering the output filter.
CRUMBLER_FORCE_INLINE void refreshCoefficients(const float* program, DerivedValues& derived) {
    const bool input = refresh(derived.input, loadRelaxed(program[kSlotCutoff1]),
                               loadRelaxed(program[kSlotRezo1]));
    const bool output = refresh(derived.output, loadRelaxed(program[kSlotCutoff2]),
                                loadRelaxed(program[kSlotRezo2]));
    if (!input && !output) return;
    derived.cutoffCoefLanes[0] = derived.cutoffCoefLanes[1] = derived.input.cutoffCoef;
    derived.cutoffCoefLanes[2] = derived.cutoffCoefLanes[3] = derived.output.cutoffCoef;
    derived.feedbackLanes[0] = derived.feedbackLanes[1] = derived.input.feedback;
    derived.feedbackLanes[2] = derived.feedbackLanes[3] = derived.output.feedback;
}

CRUMBLER_FORCE_INLINE float cachedLevels(DerivedValues& derived, float bits) {
    if (bitsOf(bits) != derived.bitsBits) {
        derived.bitsBits = bitsOf(bits);
        derived.levels = quantiserLevels(bits);
    }
    return derived.levels;
}

CRUMBLER_FORCE_INLINE float cachedHoldLength(DerivedValues& derived, float freq) {
    if (bitsOf(freq) != derived.freqBits) {
        derived.freqBits = bitsOf(freq);
        derived.holdLength = holdLengthFor(freq);
    }
    return derived.holdLength;
}

// Within a hold period each count of the counter meets the same fraction, so
// the sine is computed once per count and hold length, not once per sample.
CRUMBLER_FORCE_INLINE float cachedSineShape(DerivedValues& derived, float holdCounter, float t) {
    if (!(holdCounter < static_cast<float>(kSineSteps))) return sineShape(t);
    SineStep& step = derived.sineSteps[static_cast<int>(holdCounter)];
    if (bitsOf(t) != step.fractionBits) {
        step.fractionBits = bitsOf(t);
        step.shape = sineShape(t);
    }
    return step.shape;
}

// The B-spline's polynomial depends on the history alone, so it is formed
// once per capture, when first needed.
struct SplineSegment {
    Stereo c3{}, c2{}, c1{}, c0{};
    bool ready = false;
};

// What the reducer remembers between samples, as lanes.
struct HoldState {
    Stereo frames[kHistoryFrames];
    float holdCounter;
    SplineSegment spline;
};

CRUMBLER_FORCE_INLINE Stereo quantise(const float* program, Stereo y, float levels) {
    if (isExactlyOne(program[kSlotBits])) return y;
    const Stereo steps = stereoBoth(levels);
    if (isExactlyOne(program[kSlotRedType])) return floorOf(y * steps) / steps;
    return truncatedToInt32(y * steps) / steps;
}

CRUMBLER_FORCE_INLINE Stereo interpolate(const float* program, DerivedValues& derived,
                                         HoldState& hold, float t) {
    const Stereo held = hold.frames[kNewestFrame];
    const Stereo previous = hold.frames[kNewestFrame - 1];
    const float mode = loadRelaxed(program[kSlotIPolType]);
    const Stereo fraction = stereoBoth(t);
    if (mode < 0.5f) return interpolateLinear(fraction, previous, held);
    if (mode < 1.0f) {
        SplineSegment& s = hold.spline;
        if (!s.ready) {
            const Stereo a = hold.frames[0];
            const Stereo b = hold.frames[1];
            const Stereo c = hold.frames[2];
            const Stereo d = hold.frames[3];
            s.c3 = narrowed(widened(d - a) * (1.0 / 6.0) + widened(b - c) * 0.5);
            s.c2 = narrowed(widened(a + c) * 0.5 - widened(b));
            s.c1 = narrowed(widened(c - a) * 0.5);
            s.c0 = narrowed(widened(a + c) * (1.0 / 6.0) + widened(b) * (2.0 / 3.0));
            s.ready = true;
        }
        return ((s.c3 * fraction + s.c2) * fraction + s.c1) * fraction + s.c0;
    }
    return held + stereoBoth(cachedSineShape(derived, hold.holdCounter, t)) * (held - previous);
}

CRUMBLER_FORCE_INLINE void advanceCounter(HoldState& hold, float holdLength) {
    hold.holdCounter = hold.holdCounter + 1.0f;
    if (hold.holdCounter >= holdLength) hold.holdCounter = 0.0f;
}

// The input half of a sample after its filter: high-pass choice, quantiser,
// capture, hold and interpolation; advances the hold counter. Only a value
// that is captured or passed straight on is ever heard, so the quantiser runs
// on those samples alone.
CRUMBLER_FORCE_INLINE Stereo afterInputFilter(const float* program, DerivedValues& derived,
                                              HoldState& hold, Stereo x, Stereo low) {
    const float holdLength = cachedHoldLength(derived, loadRelaxed(program[kSlotFreq]));
    const bool capture = isZero(hold.holdCounter);
    const bool passOn = holdLength <= 1.0f;
    if (capture || passOn) {
        const Stereo filtered = isNotZero(program[kSlotFiltTyp1]) ? x - low : low;
        const float levels = cachedLevels(derived, loadRelaxed(program[kSlotBits]));
        const Stereo quantised = quantise(program, filtered, levels);
        if (capture) {
            hold.frames[0] = hold.frames[1];
            hold.frames[1] = hold.frames[2];
            hold.frames[2] = hold.frames[3];
            hold.frames[3] = quantised;
            hold.spline.ready = false;
        }
        if (passOn) {
            advanceCounter(hold, holdLength);
            return quantised;
        }
    }
    const Stereo held = hold.frames[kNewestFrame];
    Stereo staged = held;
    const float interpol = loadRelaxed(program[kSlotInterpol]);
    if (!(interpol <= 0.0f)) {
        const float t = (hold.holdCounter + 1.0f) / holdLength;
        const Stereo interpolated = interpolate(program, derived, hold, t);
        staged = interpolated * stereoBoth(interpol) + stereoBoth(1.0f - interpol) * held;
    }
    advanceCounter(hold, holdLength);
    return staged;
}

// The output half of a sample after its filter: high-pass choice, clip, mix.
CRUMBLER_FORCE_INLINE Stereo afterOutputFilter(const float* program, Stereo staged, Stereo low,
                                               Stereo dry) {
    const Stereo wet = clipToUnit(isExactlyOne(program[kSlotFiltTyp2]) ? staged - low : low);
    const float mix = loadRelaxed(program[kSlotMix]);
    return stereoBoth(1.0f - mix) * dry + stereoBoth(mix) * wet;
}

// The second stage follows the first within the same step, so a first stage
// that is no longer finite always shows in the second.
CRUMBLER_FORCE_INLINE void recoverIfNonFinite(FilterPairState& filters) {
    if (!anyNonFinite(filters.stage2)) return;
    ResonantFilter input;
    ResonantFilter output;
    storeFilters(input, output, filters);
    clearNonFiniteChannels(input);
    clearNonFiniteChannels(output);
    filters = loadFilters(input, output);
}

// One sample entering the chain: its dry value and its value with the offset.
struct Entering {
    Stereo dry;
    Stereo x;
};

CRUMBLER_FORCE_INLINE Entering enter(const float* left, const float* right, std::int32_t i) {
    const Stereo dry = stereo(left[i], right[i]);
    return {dry, dry + stereoFromBits(takeDenormalNoisePair())};
}

CRUMBLER_FORCE_INLINE void write(float* left, float* right, std::int32_t i, Stereo value) {
    left[i] = leftOf(value);
    right[i] = rightOf(value);
}

CRUMBLER_FORCE_INLINE FilterLanes coefficientLanes(const float* lanes) {
    return filterLanes(lanes);
}

}  // namespace

void processChain(ChainState& state, const float* program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames) {
    if (frames <= 0) return;
    const float* left = inputs[kLeft];
    const float* right = inputs[kRight];
    float* outLeft = outputs[kLeft];
    float* outRight = outputs[kRight];
    DerivedValues& derived = state.derived;

    FilterPairState filters = loadFilters(state.inputFilter, state.outputFilter);
    HoldState hold;
    for (int frame = 0; frame < kHistoryFrames; ++frame)
        hold.frames[frame] = stereo(state.history[frame][kLeft], state.history[frame][kRight]);
    hold.holdCounter = state.holdCounter;

    // Sample 0 through the input half alone; the output filter's lanes are
    // put back as they were.
    refreshCoefficients(program, derived);
    Entering pending = enter(left, right, 0);
    Stereo pendingStaged;
    {
        const FilterPairState before = filters;
        const FilterLanes low = runFilters(filters, filterLanes(pending.x, stereoBoth(0.0f)),
                                           coefficientLanes(derived.cutoffCoefLanes),
                                           coefficientLanes(derived.feedbackLanes));
        filters.stage1 = filterLanes(inputHalf(filters.stage1), outputHalf(before.stage1));
        filters.stage2 = filterLanes(inputHalf(filters.stage2), outputHalf(before.stage2));
        recoverIfNonFinite(filters);
        pendingStaged = afterInputFilter(program, derived, hold, pending.x, inputHalf(low));
    }

    for (std::int32_t i = 1; i < frames; ++i) {
        refreshCoefficients(program, derived);
        // Both inputs of a frame are read before either output of it is
        // written: the host may pass one buffer as input and output.
        const Entering entering = enter(left, right, i);
        const FilterLanes low = runFilters(filters, filterLanes(entering.x, pendingStaged),
                                           coefficientLanes(derived.cutoffCoefLanes),
                                           coefficientLanes(derived.feedbackLanes));
        write(outLeft, outRight, i - 1,
              afterOutputFilter(program, pendingStaged, outputHalf(low), pending.dry));
        recoverIfNonFinite(filters);
        pendingStaged = afterInputFilter(program, derived, hold, entering.x, inputHalf(low));
        pending = entering;
    }

    // The last sample through the output half alone.
    {
        refreshCoefficients(program, derived);
        const FilterPairState before = filters;
        const FilterLanes low = runFilters(filters, filterLanes(stereoBoth(0.0f), pendingStaged),
                                           coefficientLanes(derived.cutoffCoefLanes),
                                           coefficientLanes(derived.feedbackLanes));
        filters.stage1 = filterLanes(inputHalf(before.stage1), outputHalf(filters.stage1));
        filters.stage2 = filterLanes(inputHalf(before.stage2), outputHalf(filters.stage2));
        write(outLeft, outRight, frames - 1,
              afterOutputFilter(program, pendingStaged, outputHalf(low), pending.dry));
        recoverIfNonFinite(filters);
    }

    storeFilters(state.inputFilter, state.outputFilter, filters);
    for (int frame = 0; frame < kHistoryFrames; ++frame) {
        state.history[frame][kLeft] = leftOf(hold.frames[frame]);
        state.history[frame][kRight] = rightOf(hold.frames[frame]);
    }
    state.holdCounter = hold.holdCounter;
}

}  // namespace engine
