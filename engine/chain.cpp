#include "engine/chain.h"

#include <bit>

#include "engine/force_inline.h"
#include "engine/kernels.h"
#include "engine/program_slots.h"
#include "engine/relaxed.h"
#include "engine/resonant_filter.h"
#include "engine/stereo_kernels.h"

// Every value is still read for every sample; what is derived from a value is
// recomputed only when its bits change. The loop keeps all it carries from one
// sample to the next in locals: the output buffers are floats, and a store
// through them could, as far as the compiler knows, change any float of
// ChainState, so state kept there would be reloaded after every store.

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

CRUMBLER_FORCE_INLINE bool sameBits(const float& value, std::uint32_t bits) {
    return bitsOf(loadRelaxed(value)) == bits;
}

CRUMBLER_FORCE_INLINE bool isZero(float value) { return (bitsOf(value) & kMagnitudeBits) == 0; }

// Both filters' coefficients in the lanes the chain runs them in (input left,
// input right, output left, output right), with the bits of the values they
// came from.
struct Coefficients {
    FilterCoefficients input;
    FilterCoefficients output;
    FilterLanes cutoffCoef;
    FilterLanes feedback;
};

FilterCoefficients filterCoefficients(float cutoff, float rezo) {
    const float c = cutoffCoefficient(cutoff);
    return {bitsOf(cutoff), bitsOf(rezo), c, feedbackAmount(rezo, c)};
}

Coefficients withLanes(const FilterCoefficients& input, const FilterCoefficients& output) {
    return {input, output, filterLanes(stereoBoth(input.cutoffCoef), stereoBoth(output.cutoffCoef)),
            filterLanes(stereoBoth(input.feedback), stereoBoth(output.feedback))};
}

// Out of the loop's way: settings change seldom, samples never stop. The
// result is small enough to come back in registers, so the loop's copy of
// the coefficients stays in registers too.
[[gnu::noinline, gnu::cold]] FilterCoefficients freshCoefficients(float cutoff, float rezo) {
    return filterCoefficients(cutoff, rezo);
}

// Each value is compared where it lies, and read once more only when one of
// them has changed.
CRUMBLER_FORCE_INLINE void refreshCoefficients(const float* program, Coefficients& k) {
    if (sameBits(program[kSlotCutoff1], k.input.cutoffBits) &&
        sameBits(program[kSlotRezo1], k.input.rezoBits) &&
        sameBits(program[kSlotCutoff2], k.output.cutoffBits) &&
        sameBits(program[kSlotRezo2], k.output.rezoBits)) [[likely]]
        return;
    k = withLanes(
        freshCoefficients(loadRelaxed(program[kSlotCutoff1]), loadRelaxed(program[kSlotRezo1])),
        freshCoefficients(loadRelaxed(program[kSlotCutoff2]), loadRelaxed(program[kSlotRezo2])));
}

// A value derived from one setting, with the bits of the setting.
struct CachedValue {
    std::uint32_t sourceBits;
    float value;
};

template <float (*derive)(float)>
CRUMBLER_FORCE_INLINE float cached(CachedValue& cache, float source) {
    if (bitsOf(source) != cache.sourceBits) [[unlikely]]
        cache = {bitsOf(source), derive(source)};
    return cache.value;
}

float levelsOf(float bits) { return quantiserLevels(bits); }

// A weight w and 1 - w in both lanes, with the bits of w and whether w is not
// 0 or less (NaN is not).
struct Weights {
    std::uint32_t bits;
    bool notAtMostZero;
    Stereo weight;
    Stereo complement;
};

Weights weightsOf(float w) {
    return {bitsOf(w), !(w <= 0.0f), stereoBoth(w), stereoBoth(1.0f - w)};
}

// A cache that no value matches yet: its bits are the complement of those
// the value has now, so the first sample derives it as any later change does.
Weights unmatchedWeights(const float& value) {
    return {~bitsOf(loadRelaxed(value)), false, stereoBoth(0.0f), stereoBoth(0.0f)};
}

CRUMBLER_FORCE_INLINE const Weights& cachedWeights(Weights& cache, const float& value) {
    if (!sameBits(value, cache.bits)) [[unlikely]]
        cache = weightsOf(loadRelaxed(value));
    return cache;
}

enum class InterpolationMode { kLinear, kBSpline, kSine };

InterpolationMode modeOf(float ipolType) {
    if (ipolType < 0.5f) return InterpolationMode::kLinear;
    if (ipolType < 1.0f) return InterpolationMode::kBSpline;
    return InterpolationMode::kSine;
}

struct CachedMode {
    std::uint32_t bits;
    InterpolationMode mode;
};

CachedMode unmatchedMode(const float& value) {
    return {~bitsOf(loadRelaxed(value)), InterpolationMode::kLinear};
}

CRUMBLER_FORCE_INLINE InterpolationMode cachedMode(CachedMode& cache, const float& value) {
    if (!sameBits(value, cache.bits)) [[unlikely]] {
        const float ipolType = loadRelaxed(value);
        cache = {bitsOf(ipolType), modeOf(ipolType)};
    }
    return cache.mode;
}

// Within a hold period each count of the counter meets the same fraction, so
// the sine is computed once per count and hold length, not once per sample.
CRUMBLER_FORCE_INLINE float cachedSineShape(SineStep (&steps)[kSineSteps], float holdCounter,
                                            float t) {
    if (!(holdCounter < static_cast<float>(kSineSteps))) return sineShape(t);
    SineStep& step = steps[static_cast<int>(holdCounter)];
    if (bitsOf(t) != step.fractionBits) [[unlikely]]
        step = {bitsOf(t), sineShape(t)};
    return step.shape;
}

// The B-spline's polynomial depends on the history alone, so it is formed
// once per capture, when first needed.
struct SplineSegment {
    Stereo c3, c2, c1, c0;
};

SplineSegment splineSegment(Stereo a, Stereo b, Stereo c, Stereo d) {
    return {narrowed(widened(d - a) * (1.0 / 6.0) + widened(b - c) * 0.5),
            narrowed(widened(a + c) * 0.5 - widened(b)), narrowed(widened(c - a) * 0.5),
            narrowed(widened(a + c) * (1.0 / 6.0) + widened(b) * (2.0 / 3.0))};
}

// The reducer's memory and the values it derives, for the length of a block.
struct HoldStage {
    // history frames 0 to 3, oldest first
    Stereo oldest, older, previous, newest;
    float counter;
    CachedValue levels;
    CachedValue holdLength;
    Weights interpol;
    CachedMode mode;
    SplineSegment spline;
    bool splineReady;
};

HoldStage loadHoldStage(const ChainState& state, const float* program) {
    const auto frame = [&](int index) {
        return stereo(state.history[index][kLeft], state.history[index][kRight]);
    };
    HoldStage hold{};
    hold.oldest = frame(0);
    hold.older = frame(1);
    hold.previous = frame(2);
    hold.newest = frame(3);
    hold.counter = state.holdCounter;
    hold.levels = {state.derived.bitsBits, state.derived.levels};
    hold.holdLength = {state.derived.freqBits, state.derived.holdLength};
    hold.interpol = unmatchedWeights(program[kSlotInterpol]);
    hold.mode = unmatchedMode(program[kSlotIPolType]);
    hold.splineReady = false;
    return hold;
}

void storeHoldStage(ChainState& state, const HoldStage& hold) {
    const Stereo frames[kHistoryFrames] = {hold.oldest, hold.older, hold.previous, hold.newest};
    for (int frame = 0; frame < kHistoryFrames; ++frame) {
        state.history[frame][kLeft] = leftOf(frames[frame]);
        state.history[frame][kRight] = rightOf(frames[frame]);
    }
    state.holdCounter = hold.counter;
    state.derived.bitsBits = hold.levels.sourceBits;
    state.derived.levels = hold.levels.value;
    state.derived.freqBits = hold.holdLength.sourceBits;
    state.derived.holdLength = hold.holdLength.value;
}

CRUMBLER_FORCE_INLINE Stereo quantise(const float* program, Stereo y, float levels) {
    if (isExactlyOne(program[kSlotBits])) return y;
    const Stereo steps = stereoBoth(levels);
    if (isExactlyOne(program[kSlotRedType])) return floorOf(y * steps) / steps;
    return truncatedToInt32(y * steps) / steps;
}

CRUMBLER_FORCE_INLINE Stereo interpolate(const float* program, SineStep (&sineSteps)[kSineSteps],
                                         HoldStage& hold, float t) {
    const InterpolationMode mode = cachedMode(hold.mode, program[kSlotIPolType]);
    const Stereo fraction = stereoBoth(t);
    if (mode == InterpolationMode::kLinear)
        return interpolateLinear(fraction, hold.previous, hold.newest);
    if (mode == InterpolationMode::kBSpline) {
        if (!hold.splineReady) {
            hold.spline = splineSegment(hold.oldest, hold.older, hold.previous, hold.newest);
            hold.splineReady = true;
        }
        const SplineSegment& s = hold.spline;
        return ((s.c3 * fraction + s.c2) * fraction + s.c1) * fraction + s.c0;
    }
    return hold.newest +
           stereoBoth(cachedSineShape(sineSteps, hold.counter, t)) * (hold.newest - hold.previous);
}

// The input filter's high-pass choice and the quantiser: the value a capture
// or a hold length of 1 takes. Only such values are ever heard, so the
// quantiser runs on those samples alone.
CRUMBLER_FORCE_INLINE Stereo quantisedInput(const float* program, HoldStage& hold, Stereo x,
                                            Stereo low) {
    const Stereo filtered = isNotZero(program[kSlotFiltTyp1]) ? x - low : low;
    const float levels = cached<levelsOf>(hold.levels, loadRelaxed(program[kSlotBits]));
    return quantise(program, filtered, levels);
}

CRUMBLER_FORCE_INLINE void capture(HoldStage& hold, Stereo value) {
    hold.oldest = hold.older;
    hold.older = hold.previous;
    hold.previous = hold.newest;
    hold.newest = value;
    hold.splineReady = false;
}

// The hold stage at a hold length of 1 or less: the quantised value passes
// straight on. The counter, never negative, plus 1 reaches any such length,
// so it returns to 0 and every sample from the next on is a capture.
CRUMBLER_FORCE_INLINE Stereo passOn(const float* program, HoldStage& hold, Stereo x, Stereo low) {
    const Stereo quantised = quantisedInput(program, hold, x, low);
    if (isZero(hold.counter)) capture(hold, quantised);
    hold.counter = 0.0f;
    return quantised;
}

// The hold stage at a longer hold length (or a length that is not a number):
// captures on the first sample of a period, holds or interpolates, counts.
CRUMBLER_FORCE_INLINE Stereo holdOrInterpolate(const float* program,
                                               SineStep (&sineSteps)[kSineSteps], HoldStage& hold,
                                               float holdLength, Stereo x, Stereo low) {
    if (isZero(hold.counter)) capture(hold, quantisedInput(program, hold, x, low));
    Stereo staged = hold.newest;
    const Weights& interpol = cachedWeights(hold.interpol, program[kSlotInterpol]);
    const float nextCount = hold.counter + 1.0f;
    if (interpol.notAtMostZero) {
        const float t = nextCount / holdLength;
        const Stereo interpolated = interpolate(program, sineSteps, hold, t);
        staged = interpolated * interpol.weight + interpol.complement * hold.newest;
    }
    hold.counter = nextCount >= holdLength ? 0.0f : nextCount;
    return staged;
}

// The output filter's high-pass choice, the clip and the mix.
CRUMBLER_FORCE_INLINE Stereo clipAndMix(const float* program, Weights& mixCache, Stereo staged,
                                        Stereo low, Stereo dry) {
    const Stereo wet = clipToUnit(isExactlyOne(program[kSlotFiltTyp2]) ? staged - low : low);
    const Weights& mix = cachedWeights(mixCache, program[kSlotMix]);
    return mix.complement * dry + mix.weight * wet;
}

// The second stage follows the first within the same step, so a first stage
// that is no longer finite always shows in the second.
CRUMBLER_FORCE_INLINE void recoverIfNonFinite(FilterPairState& filters) {
    if (anyNonFinite(filters.stage2)) [[unlikely]]
        filters = clearedOfNonFinite(filters);
}

// The compiler hoists the address of each value the loop reads out of the
// loop and keeps every one in a register of its own, more than there are.
// Hiding the program's address from it at each frame makes the reads use one
// base register with constant offsets.
CRUMBLER_FORCE_INLINE const float* opaque(const float* program) {
#if defined(__GNUC__)
    asm("" : "+r"(program));
#endif
    return program;
}

// A hold length of 1, the default, passes every value straight on; the
// branch between the two kinds of hold stage goes the same way for as long
// as Freq stays put.
CRUMBLER_FORCE_INLINE Stereo holdStage(const float* program, SineStep (&sineSteps)[kSineSteps],
                                       HoldStage& hold, Stereo x, Stereo low) {
    const float holdLength =
        cached<holdLengthFor>(hold.holdLength, loadRelaxed(program[kSlotFreq]));
    if (holdLength <= 1.0f) return passOn(program, hold, x, low);
    return holdOrInterpolate(program, sineSteps, hold, holdLength, x, low);
}

// A sample between the two filters: the hold stage's output and the dry
// input that the mix takes.
struct Pending {
    Stereo staged;
    Stereo dry;
};

// One step of the pipeline, written once for its three uses: a sample
// enters the input half (offset, input filter, hold stage) while the sample
// two before it leaves through the output half (output filter, clip, mix).
// A block's first two samples have no sample two before them, and its last
// two have none entering behind them: the prologue and the epilogue are this
// step with one half idle, whose filter keeps its state. leaving is the
// pending sample that leaves, and mixed receives its output; the sample that
// enters is returned, pending.
template <bool entering, bool leaving>
CRUMBLER_FORCE_INLINE Pending pipelineStep(const float* program, Coefficients& k,
                                           FilterPairState& filters, HoldStage& hold,
                                           SineStep (&sineSteps)[kSineSteps], Weights& mix,
                                           Stereo dry, std::uint64_t noise,
                                           const Pending& leavingSample, Stereo& mixed) {
    refreshCoefficients(program, k);
    const Stereo zero = stereoBoth(0.0f);
    const Stereo x = entering ? dry + stereoFromBits(noise) : zero;
    const FilterPairState before = filters;
    const FilterLanes low = runFilters(
        filters, filterLanes(x, leaving ? leavingSample.staged : zero), k.cutoffCoef, k.feedback);
    if constexpr (!leaving) {
        filters.stage1 = filterLanes(inputHalf(filters.stage1), outputHalf(before.stage1));
        filters.stage2 = filterLanes(inputHalf(filters.stage2), outputHalf(before.stage2));
    }
    if constexpr (!entering) {
        filters.stage1 = filterLanes(inputHalf(before.stage1), outputHalf(filters.stage1));
        filters.stage2 = filterLanes(inputHalf(before.stage2), outputHalf(filters.stage2));
    }
    if constexpr (leaving)
        mixed = clipAndMix(program, mix, leavingSample.staged, outputHalf(low), leavingSample.dry);
    recoverIfNonFinite(filters);
    if constexpr (entering) return {holdStage(program, sineSteps, hold, x, inputHalf(low)), dry};
    return {zero, zero};
}

CRUMBLER_FORCE_INLINE void write(float* left, float* right, std::int32_t i, Stereo value) {
    left[i] = leftOf(value);
    right[i] = rightOf(value);
}

// The output filter's lag behind the input filter, in samples: the samples
// older and newer in processChain.
constexpr std::int32_t kLag = 2;

}  // namespace

// The two filters run side by side in one set of lanes, the output filter two
// samples behind the input filter: while sample n enters the input filter, the
// hold stage's output of sample n - 2 enters the output filter. A capture's
// value thus has two samples' time to pass the quantiser and the
// interpolation before the filters need it, so the filters' chain of
// dependent operations seldom waits for it. Every value is still read for
// every sample, the output filter's values for sample n - 2 while sample n is
// being read, so a change still takes effect within the sample or at the next
// one. The bits are those of running the steps in their order, sample after
// sample.
void processChain(ChainState& state, const float* program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames) {
    if (frames <= 0) return;
    const float* left = inputs[kLeft];
    const float* right = inputs[kRight];
    float* outLeft = outputs[kLeft];
    float* outRight = outputs[kRight];
    SineStep(&sineSteps)[kSineSteps] = state.derived.sineSteps;

    Coefficients k = withLanes(state.derived.input, state.derived.output);
    FilterPairState filters = loadFilters(state.inputFilter, state.outputFilter);
    HoldStage hold = loadHoldStage(state, program);
    Weights mix = unmatchedWeights(program[kSlotMix]);
    DenormalNoiseCursor noise;

    // Filling the pipeline: the first two samples enter.
    const Stereo zero = stereoBoth(0.0f);
    const Pending none{zero, zero};
    Stereo mixed = zero;
    Pending older =
        pipelineStep<true, false>(program, k, filters, hold, sineSteps, mix,
                                  stereo(left[0], right[0]), noise.takePair(), none, mixed);
    Pending newer = none;
    if (frames > 1)
        newer = pipelineStep<true, false>(program, k, filters, hold, sineSteps, mix,
                                          stereo(left[1], right[1]), noise.takePair(), none, mixed);
    // Running full: sample i enters as sample i - 2 leaves.
    for (std::int32_t i = kLag; i < frames; ++i) {
        // Frame i is read before frame i - 2 is written, so every frame's
        // inputs are read before its outputs: the host may pass one buffer
        // as input and output, or one buffer for both inputs.
        const Pending entered =
            pipelineStep<true, true>(opaque(program), k, filters, hold, sineSteps, mix,
                                     stereo(left[i], right[i]), noise.takePair(), older, mixed);
        write(outLeft, outRight, i - kLag, mixed);
        older = newer;
        newer = entered;
    }
    // Draining it: the last two samples (or the only one) leave.
    const std::int32_t firstLeft = frames > 1 ? frames - kLag : 0;
    pipelineStep<false, true>(program, k, filters, hold, sineSteps, mix, zero, 0, older, mixed);
    write(outLeft, outRight, firstLeft, mixed);
    if (frames > 1) {
        pipelineStep<false, true>(program, k, filters, hold, sineSteps, mix, zero, 0, newer, mixed);
        write(outLeft, outRight, firstLeft + 1, mixed);
    }

    noise.handBack();
    storeFilters(state.inputFilter, state.outputFilter, filters);
    storeHoldStage(state, hold);
    state.derived.input = k.input;
    state.derived.output = k.output;
}

}  // namespace engine
