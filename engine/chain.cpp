#include "engine/chain.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <span>

#include "engine/force_inline.h"
#include "engine/kernels.h"
#include "engine/program_slots.h"
#include "engine/relaxed.h"
#include "engine/resonant_filter.h"
#include "engine/stereo_kernels.h"

// What the chain derives from the program's values it derives when they
// change, out of the loop's way; a sample only looks at the program's count of
// changes, and reads the settings where they lie in ChainState. What it
// carries from one sample to the next it keeps in locals: the output buffers
// are floats, and a store through them could, as far as the compiler knows,
// change any float of ChainState, so state kept there would be reloaded, and
// wait for its own store, after every store.

namespace engine {

namespace {

CRUMBLER_FORCE_INLINE std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Exact comparisons on the bits: 1 has one encoding, and everything but the
// two zeros (NaN included) is not equal to 0.
constexpr std::uint32_t kOneBits = 0x3F800000u;
constexpr std::uint32_t kMagnitudeBits = 0x7FFFFFFFu;

bool isExactlyOne(float value) { return bitsOf(value) == kOneBits; }
bool isNotZero(float value) { return (bitsOf(value) & kMagnitudeBits) != 0; }

InterpolationMode modeOf(float ipolType) {
    if (ipolType < 0.5f) return InterpolationMode::kLinear;
    if (ipolType < 1.0f) return InterpolationMode::kBSpline;
    return InterpolationMode::kSine;
}

// The hold counter is a float in the plain form, a whole number here that
// counts as that float does: up to 2^24, where adding 1 no longer changes it.
constexpr std::int32_t kLargestCount = 1 << 24;

// The count at which the counter returns to 0: the hold length, or a count
// it never reaches when the length lies beyond kLargestCount or is not a
// number. A length of 1 or less, where no count is kept, gives 1.
std::int32_t returnCountFor(float holdLength) {
    if (!(holdLength <= static_cast<float>(kLargestCount))) return kLargestCount + 1;
    if (!(holdLength > 1.0f)) return 1;
    return static_cast<std::int32_t>(holdLength);
}

void fill(float (&lanes)[4], float value) { storeLanes(lanes, value, value); }

void fillFilters(float (&lanes)[4], float input, float output) { storeLanes(lanes, input, output); }

// The values are read after the count, so every write the count shows is
// seen; a write the count does not show yet is seen again at its next move.
// Each is read once, in slot order, and all is derived anew: work without
// branches, cheaper than finding out which values moved.
void derive(DerivedValues& derived, ProgramSource program) {
    derived.changes = program.changes->load(std::memory_order_acquire);
    derived.program = program.values;
    // Each value goes straight into a register: copied through an array on
    // the stack, it would be loaded back by vector loads that cannot take it
    // from the stores, and wait for everything before them to finish.
    const auto value = [&](ProgramSlot slot) { return loadRelaxed(program.values[slot]); };
    const float cutoff1 = value(kSlotCutoff1);
    const float filtTyp1 = value(kSlotFiltTyp1);
    const float rezo1 = value(kSlotRezo1);
    const float bits = value(kSlotBits);
    const float redType = value(kSlotRedType);
    const float freq = value(kSlotFreq);
    const float cutoff2 = value(kSlotCutoff2);
    const float filtTyp2 = value(kSlotFiltTyp2);
    const float rezo2 = value(kSlotRezo2);
    const float interpol = value(kSlotInterpol);
    const float ipolType = value(kSlotIPolType);
    const float mix = value(kSlotMix);
    Settings& s = derived.settings;
    const float c1 = cutoffCoefficient(cutoff1);
    const float c2 = cutoffCoefficient(cutoff2);
    fillFilters(s.cutoffCoef, c1, c2);
    fillFilters(s.feedback, feedbackAmount(rezo1, c1), feedbackAmount(rezo2, c2));
    s.inputHighPass = isNotZero(filtTyp1);
    s.quantises = !isExactlyOne(bits);
    fill(s.levels, quantiserLevels(bits));
    s.roundsDown = isExactlyOne(redType);
    s.holdLength = holdLengthFor(freq);
    s.returnCount = returnCountFor(s.holdLength);
    s.passesOn = s.holdLength <= 1.0f;
    s.outputHighPass = isExactlyOne(filtTyp2);
    s.interpolates = !(interpol <= 0.0f);
    fill(s.interpolWeight, interpol);
    fill(s.interpolComplement, 1.0f - interpol);
    s.mode = modeOf(ipolType);
    fill(s.mixWeight, mix);
    fill(s.mixComplement, 1.0f - mix);
}

// Out of the loop's way: settings change seldom, samples never stop.
[[gnu::noinline, gnu::cold]] std::uint32_t deriveAnew(DerivedValues& derived,
                                                      ProgramSource program) {
    derive(derived, program);
    return derived.changes;
}

// changes is the count the settings were derived at.
CRUMBLER_FORCE_INLINE void followChanges(ProgramSource program, DerivedValues& derived,
                                         std::uint32_t& changes) {
    if (program.changes->load(std::memory_order_acquire) != changes) [[unlikely]]
        changes = deriveAnew(derived, program);
}

// Within a hold period each count of the counter meets the same fraction, so
// the sine is computed once per count and hold length, not once per sample.
CRUMBLER_FORCE_INLINE float cachedSineShape(SineStep (&steps)[kSineSteps], std::int32_t count,
                                            float t) {
    if (count >= kSineSteps) return sineShape(t);
    SineStep& step = steps[count];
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

// The reducer's memory for the length of a block.
struct HoldStage {
    // history frames 0 to 3, oldest first
    Stereo oldest, older, previous, newest;
    std::int32_t count;  // the hold counter as a whole number
    SplineSegment spline;
    bool splineReady;
};

HoldStage loadHoldStage(const ChainState& state) {
    HoldStage hold{};
    hold.oldest = loadPair(state.history[0]);
    hold.older = loadPair(state.history[1]);
    hold.previous = loadPair(state.history[2]);
    hold.newest = loadPair(state.history[3]);
    hold.count = static_cast<std::int32_t>(state.holdCounter);
    hold.splineReady = false;
    return hold;
}

void storeHoldStage(ChainState& state, const HoldStage& hold) {
    storePair(state.history[0], hold.oldest);
    storePair(state.history[1], hold.older);
    storePair(state.history[2], hold.previous);
    storePair(state.history[3], hold.newest);
    state.holdCounter = static_cast<float>(hold.count);
}

CRUMBLER_FORCE_INLINE Stereo interpolate(const Settings& s, SineStep (&sineSteps)[kSineSteps],
                                         HoldStage& hold, float t) {
    const Stereo fraction = stereoBoth(t);
    if (s.mode == InterpolationMode::kLinear)
        return interpolateLinear(fraction, hold.previous, hold.newest);
    if (s.mode == InterpolationMode::kBSpline) {
        if (!hold.splineReady) {
            hold.spline = splineSegment(hold.oldest, hold.older, hold.previous, hold.newest);
            hold.splineReady = true;
        }
        const SplineSegment& c = hold.spline;
        return ((c.c3 * fraction + c.c2) * fraction + c.c1) * fraction + c.c0;
    }
    return hold.newest +
           stereoBoth(cachedSineShape(sineSteps, hold.count, t)) * (hold.newest - hold.previous);
}

// The input filter's high-pass choice and the quantiser: the value a capture
// or a hold length of 1 takes. Only such values are ever heard, so the
// quantiser runs on those samples alone.
template <class Floor>
CRUMBLER_FORCE_INLINE Stereo quantisedInput(const Settings& s, Stereo x, Stereo low) {
    const Stereo filtered = s.inputHighPass ? x - low : low;
    if (!s.quantises) return filtered;
    if (s.roundsDown) return Floor::of(filtered * lanesOf(s.levels)) / lanesOf(s.levels);
    return truncatedToInt32(filtered * lanesOf(s.levels)) / lanesOf(s.levels);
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
template <class Floor>
CRUMBLER_FORCE_INLINE Stereo passOn(const Settings& s, HoldStage& hold, Stereo x, Stereo low) {
    const Stereo quantised = quantisedInput<Floor>(s, x, low);
    if (hold.count == 0) capture(hold, quantised);
    hold.count = 0;
    return quantised;
}

// The hold stage at a longer hold length (or a length that is not a number):
// captures on the first sample of a period, holds or interpolates, counts.
template <class Floor>
CRUMBLER_FORCE_INLINE Stereo holdOrInterpolate(const Settings& s, SineStep (&sineSteps)[kSineSteps],
                                               HoldStage& hold, Stereo x, Stereo low) {
    if (hold.count == 0) capture(hold, quantisedInput<Floor>(s, x, low));
    Stereo staged = hold.newest;
    const std::int32_t nextCount = std::min(hold.count + 1, kLargestCount);
    if (s.interpolates) {
        const float t = static_cast<float>(nextCount) / s.holdLength;
        const Stereo interpolated = interpolate(s, sineSteps, hold, t);
        staged =
            interpolated * lanesOf(s.interpolWeight) + lanesOf(s.interpolComplement) * hold.newest;
    }
    hold.count = nextCount >= s.returnCount ? 0 : nextCount;
    return staged;
}

// A hold length of 1, the default, passes every value straight on; the
// branch between the two kinds of hold stage goes the same way for as long
// as Freq stays put.
template <class Floor>
CRUMBLER_FORCE_INLINE Stereo holdStage(const Settings& s, SineStep (&sineSteps)[kSineSteps],
                                       HoldStage& hold, Stereo x, Stereo low) {
    if (s.passesOn) return passOn<Floor>(s, hold, x, low);
    return holdOrInterpolate<Floor>(s, sineSteps, hold, x, low);
}

// The output filter's high-pass choice, the clip and the mix.
CRUMBLER_FORCE_INLINE Stereo clipAndMix(const Settings& s, Stereo staged, Stereo low, Stereo dry) {
    const Stereo wet = clipToUnit(s.outputHighPass ? staged - low : low);
    return lanesOf(s.mixComplement) * dry + lanesOf(s.mixWeight) * wet;
}

// The second stage follows the first within the same step, so a first stage
// that is no longer finite always shows in the second.
CRUMBLER_FORCE_INLINE void recoverIfNonFinite(FilterPairState& filters) {
    if (anyNonFinite(filters.stage2)) [[unlikely]]
        filters = clearedOfNonFinite(filters);
}

CRUMBLER_FORCE_INLINE void recoverIfNonFinite(StereoFilter& filter) {
    if (anyNonFinite(filter.stage2)) [[unlikely]]
        filter = clearedOfNonFinite(filter);
}

// A sample between the two filters: the hold stage's output and the dry
// input that the mix takes.
struct Pending {
    Stereo staged;
    Stereo dry;
};

// What every step works on, for the length of a block: the settings are
// read where they lie, as the count they were derived at says.
struct Pipeline {
    ProgramSource program;
    DerivedValues& derived;
    std::uint32_t changes;
    HoldStage hold;
};

// Both filters' coefficients side by side, and each filter's alone.
FilterLanes bothFilters(const float (&lanes)[4]) { return filterLanes(&lanes[0]); }
Stereo inputLanes(const float (&lanes)[4]) { return loadPair(&lanes[0]); }
Stereo outputLanes(const float (&lanes)[4]) { return loadPair(&lanes[2]); }

// The pipeline's steps: a sample enters the input half (offset, input
// filter, hold stage) and leaves, kLag samples later, through the output half
// (output filter, clip, mix). While it runs full, one step does both halves
// at once, in one set of lanes. A block's first kLag samples have no sample
// to leave before them, and its last kLag none to enter behind them: there
// each half runs alone, in lanes of its own, so that the last samples of a
// block leaving and the first ones of the next entering never wait for each
// other.

// A sample enters; none leaves.
template <class Floor>
CRUMBLER_FORCE_INLINE Pending enteringStep(Pipeline& p, StereoFilter& input, Stereo dry,
                                           std::uint64_t noise) {
    followChanges(p.program, p.derived, p.changes);
    const Settings& s = p.derived.settings;
    const Stereo x = dry + stereoFromBits(noise);
    const Stereo low = runFilter(input, x, inputLanes(s.cutoffCoef), inputLanes(s.feedback));
    recoverIfNonFinite(input);
    return {holdStage<Floor>(s, p.derived.sineSteps, p.hold, x, low), dry};
}

// A sample leaves, and its output is returned; none enters.
CRUMBLER_FORCE_INLINE Stereo leavingStep(Pipeline& p, StereoFilter& output,
                                         const Pending& leaving) {
    followChanges(p.program, p.derived, p.changes);
    const Settings& s = p.derived.settings;
    const Stereo low =
        runFilter(output, leaving.staged, outputLanes(s.cutoffCoef), outputLanes(s.feedback));
    recoverIfNonFinite(output);
    return clipAndMix(s, leaving.staged, low, leaving.dry);
}

// A sample enters as the pending one leaves; mixed receives the leaving
// one's output, and the entering one is returned, pending.
template <class Floor>
CRUMBLER_FORCE_INLINE Pending fullStep(Pipeline& p, FilterPairState& filters, Stereo dry,
                                       std::uint64_t noise, const Pending& leaving, Stereo& mixed) {
    followChanges(p.program, p.derived, p.changes);
    const Settings& s = p.derived.settings;
    const Stereo x = dry + stereoFromBits(noise);
    const FilterLanes low = runFilters(filters, filterLanes(x, leaving.staged),
                                       bothFilters(s.cutoffCoef), bothFilters(s.feedback));
    mixed = clipAndMix(s, leaving.staged, outputHalf(low), leaving.dry);
    recoverIfNonFinite(filters);
    return {holdStage<Floor>(s, p.derived.sineSteps, p.hold, x, inputHalf(low)), dry};
}

CRUMBLER_FORCE_INLINE void write(float* left, float* right, std::int32_t i, Stereo value) {
    left[i] = leftOf(value);
    right[i] = rightOf(value);
}

// The output filter's lag behind the input filter, in samples: long enough
// for a capture that is quantised or starts a B-spline segment, and the
// shorter one where captures pass on the filter's output in a few
// operations: at the edges of a block each extra sample of lag costs a step
// of each filter alone.
constexpr std::int32_t kLongLag = 4;
constexpr std::int32_t kShortLag = 2;

bool needsLongLag(const Settings& s) {
    return s.quantises || (!s.passesOn && s.interpolates && s.mode == InterpolationMode::kBSpline);
}

// The two filters run side by side in one set of lanes, the output filter
// kLag samples behind the input filter: while sample n enters the input
// filter, the hold stage's output of sample n - kLag enters the output filter.
// A capture's value thus has kLag samples' time to pass the quantiser and the
// interpolation before the filters need it, so the filters' chain of
// dependent operations seldom waits for it. The count of changes is looked at
// for every sample, the output filter's settings for sample n - kLag being
// those of sample n, so a change still takes effect within the sample or at
// the next one. The bits are those of running the steps in their order,
// sample after sample, whatever the lag.
template <std::int32_t kLag, class Floor>
[[gnu::noinline]] void processBlock(ChainState& state, ProgramSource program,
                                    const float* const* inputs, float* const* outputs,
                                    std::int32_t frames) {
    const float* left = inputs[kLeft];
    const float* right = inputs[kRight];
    float* outLeft = outputs[kLeft];
    float* outRight = outputs[kRight];
    DerivedValues& derived = state.derived;
    Pipeline p{program, derived, derived.changes, loadHoldStage(state)};
    StereoFilter input = loadFilter(state.inputFilter);
    StereoFilter output = loadFilter(state.outputFilter);
    DenormalNoiseCursor noise(state.noiseLane);

    // Filling the pipeline: the first samples enter.
    Pending pending[kLag] = {};
    const std::int32_t filled = frames < kLag ? frames : kLag;
#pragma GCC unroll 8
    for (std::int32_t i = 0; i < kLag; ++i) {
        if (i == filled) break;
        pending[i] = enteringStep<Floor>(p, input, stereo(left[i], right[i]), noise.takePair());
    }
    // Running full: sample i enters as sample i - kLag leaves.
    if (frames > kLag) {
        FilterPairState filters{filterLanes(input.stage1, output.stage1),
                                filterLanes(input.stage2, output.stage2)};
        for (std::int32_t i = kLag; i < frames; ++i) {
            // Frame i is read before frame i - kLag is written, so every
            // frame's inputs are read before its outputs: the host may pass
            // one buffer as input and output, or one buffer for both inputs.
            Stereo mixed;
            const Pending entered = fullStep<Floor>(p, filters, stereo(left[i], right[i]),
                                                    noise.takePair(), pending[0], mixed);
            write(outLeft, outRight, i - kLag, mixed);
#pragma GCC unroll 8
            for (int j = 0; j + 1 < kLag; ++j) pending[j] = pending[j + 1];
            pending[kLag - 1] = entered;
        }
        input = {inputHalf(filters.stage1), inputHalf(filters.stage2)};
        output = {outputHalf(filters.stage1), outputHalf(filters.stage2)};
    }
    noise.handBack();
    storeFilter(state.inputFilter, input);
    storeHoldStage(state, p.hold);
    // Draining it: the last samples leave.
    const std::int32_t firstLeaving = frames - filled;
#pragma GCC unroll 8
    for (std::int32_t i = 0; i < kLag; ++i) {
        if (i == filled) break;
        write(outLeft, outRight, firstLeaving + i, leavingStep(p, output, pending[i]));
    }
    storeFilter(state.outputFilter, output);
}

// How the quantiser rounds down: with the lanes' own exact floor, or, in the
// form for processors that have it, with the SSE4.1 instruction, which
// shortens the path from a capture to the output filter by a fifth.
struct LanesFloor {
    CRUMBLER_FORCE_INLINE static Stereo of(Stereo s) { return floorOf(s); }
};

// The settings as the block starts decide the lag it runs at.
template <class Floor>
CRUMBLER_FORCE_INLINE void processWith(ChainState& state, ProgramSource program,
                                       const float* const* inputs, float* const* outputs,
                                       std::int32_t frames) {
    if (frames <= 0) return;
    DerivedValues& derived = state.derived;
    if (derived.program != program.values ||
        derived.changes != program.changes->load(std::memory_order_acquire)) [[unlikely]]
        derive(derived, program);
    if (needsLongLag(derived.settings))
        processBlock<kLongLag, Floor>(state, program, inputs, outputs, frames);
    else
        processBlock<kShortLag, Floor>(state, program, inputs, outputs, frames);
}

void processWithLanesFloor(ChainState& state, ProgramSource program, const float* const* inputs,
                           float* const* outputs, std::int32_t frames) {
    processWith<LanesFloor>(state, program, inputs, outputs, frames);
}

#if defined(CRUMBLER_SSE41_FLOOR)
struct InstructionFloor {
    CRUMBLER_FORCE_INLINE static Stereo of(Stereo s) { return floorBySse41(s); }
};

void processWithInstructionFloor(ChainState& state, ProgramSource program,
                                 const float* const* inputs, float* const* outputs,
                                 std::int32_t frames) {
    processWith<InstructionFloor>(state, program, inputs, outputs, frames);
}

constexpr ChainForm kForms[] = {{"sse4.1 floor", &processWithInstructionFloor},
                                {"lanes", &processWithLanesFloor}};

std::span<const ChainForm> formsOfThisProcessor() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse4.1")) return kForms;
    return std::span<const ChainForm>(kForms).subspan(1);
}
#else
constexpr ChainForm kForms[] = {{"lanes", &processWithLanesFloor}};

std::span<const ChainForm> formsOfThisProcessor() { return kForms; }
#endif

// Found at the first block: no lock, and two threads that find it at once
// find the same.
std::atomic<ChainProcess> fastestForm{nullptr};

}  // namespace

std::span<const ChainForm> chainForms() { return formsOfThisProcessor(); }

void processChain(ChainState& state, ProgramSource program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames) {
    ChainProcess form = fastestForm.load(std::memory_order_relaxed);
    if (form == nullptr) [[unlikely]] {
        form = formsOfThisProcessor().front().process;
        fastestForm.store(form, std::memory_order_relaxed);
    }
    form(state, program, inputs, outputs, frames);
}

void processChain(ChainState& state, const float* program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames) {
    // A count other than the one the settings were derived at: the values
    // are read when the block starts.
    const std::atomic<std::uint32_t> moved{state.derived.changes + 1};
    processChain(state, {program, &moved}, inputs, outputs, frames);
}

}  // namespace engine
