#include "engine/chain.h"

#include <bit>

#include "engine/kernels.h"
#include "engine/program_slots.h"
#include "engine/relaxed.h"
#include "engine/resonant_filter.h"
#include "engine/stereo_kernels.h"

namespace engine {

namespace {

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

const FilterCoefficients& cachedCoefficients(FilterCoefficients& cached, float cutoff, float rezo) {
    if (bitsOf(cutoff) != cached.cutoffBits || bitsOf(rezo) != cached.rezoBits) {
        cached.cutoffBits = bitsOf(cutoff);
        cached.rezoBits = bitsOf(rezo);
        cached.cutoffCoef = cutoffCoefficient(cutoff);
        cached.feedback = feedbackAmount(rezo, cached.cutoffCoef);
    }
    return cached;
}

float cachedLevels(DerivedValues& derived, float bits) {
    if (bitsOf(bits) != derived.bitsBits) {
        derived.bitsBits = bitsOf(bits);
        derived.levels = quantiserLevels(bits);
    }
    return derived.levels;
}

float cachedHoldLength(DerivedValues& derived, float freq) {
    if (bitsOf(freq) != derived.freqBits) {
        derived.freqBits = bitsOf(freq);
        derived.holdLength = holdLengthFor(freq);
    }
    return derived.holdLength;
}

// Within a hold period each count of the counter meets the same fraction, so
// the sine is computed once per count and hold length, not once per sample.
float cachedSineShape(DerivedValues& derived, float holdCounter, float t) {
    if (!(holdCounter < static_cast<float>(kSineSteps))) return sineShape(t);
    SineStep& step = derived.sineSteps[static_cast<int>(holdCounter)];
    if (bitsOf(t) != step.fractionBits) {
        step.fractionBits = bitsOf(t);
        step.shape = sineShape(t);
    }
    return step.shape;
}

// The history as four stereo values, oldest first.
struct History {
    Stereo frames[kHistoryFrames];
};

History loadHistory(const ChainState& state) {
    History history;
    for (int frame = 0; frame < kHistoryFrames; ++frame)
        history.frames[frame] = stereo(state.history[frame][kLeft], state.history[frame][kRight]);
    return history;
}

void storeHistory(ChainState& state, const History& history) {
    for (int frame = 0; frame < kHistoryFrames; ++frame) {
        state.history[frame][kLeft] = leftOf(history.frames[frame]);
        state.history[frame][kRight] = rightOf(history.frames[frame]);
    }
}

Stereo quantise(const float* program, Stereo y, float levels) {
    if (loadRelaxed(program[kSlotBits]) == 1.0f) return y;
    const Stereo steps = stereoBoth(levels);
    if (loadRelaxed(program[kSlotRedType]) == 1.0f) return floorOf(y * steps) / steps;
    return truncatedToInt32(y * steps) / steps;
}

// The hold stage's output: the quantised value, the held one, or a mix of the
// held one and the interpolated one.
Stereo holdStage(const float* program, DerivedValues& derived, const History& history,
                 Stereo quantised, float holdCounter, float holdLength) {
    if (holdLength <= 1.0f) return quantised;
    const Stereo held = history.frames[kNewestFrame];
    const float interpol = loadRelaxed(program[kSlotInterpol]);
    if (interpol <= 0.0f) return held;

    const float t = (holdCounter + 1.0f) / holdLength;
    const Stereo previous = history.frames[kNewestFrame - 1];
    const float mode = loadRelaxed(program[kSlotIPolType]);
    Stereo interpolated;
    if (mode < 0.5f) {
        interpolated = interpolateLinear(stereoBoth(t), previous, held);
    } else if (mode < 1.0f) {
        interpolated = interpolateBSpline(stereoBoth(t), history.frames[0], history.frames[1],
                                          history.frames[2], history.frames[3]);
    } else {
        interpolated = held + stereoBoth(cachedSineShape(derived, holdCounter, t)) * (held - previous);
    }
    const Stereo share = stereoBoth(interpol);
    return interpolated * share + stereoBoth(1.0f - interpol) * held;
}

}  // namespace

void processChain(ChainState& state, const float* program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames) {
    if (frames <= 0) return;
    const float* inputLeft = inputs[kLeft];
    const float* inputRight = inputs[kRight];
    float* outputLeft = outputs[kLeft];
    float* outputRight = outputs[kRight];
    DerivedValues& derived = state.derived;

    StereoFilter inputFilter = loadFilter(state.inputFilter);
    StereoFilter outputFilter = loadFilter(state.outputFilter);
    History history = loadHistory(state);
    float holdCounter = state.holdCounter;

    for (std::int32_t i = 0; i < frames; ++i) {
        const FilterCoefficients& input = cachedCoefficients(
            derived.input, loadRelaxed(program[kSlotCutoff1]), loadRelaxed(program[kSlotRezo1]));
        const FilterCoefficients& output = cachedCoefficients(
            derived.output, loadRelaxed(program[kSlotCutoff2]), loadRelaxed(program[kSlotRezo2]));
        const float levels = cachedLevels(derived, loadRelaxed(program[kSlotBits]));

        // Both inputs are read before either output is written: the host may
        // pass one buffer as input and output, or one buffer for both inputs.
        const float dryLeft = inputLeft[i];
        const float dryRight = inputRight[i];
        float offsetLeft = dryLeft;
        float offsetRight = dryRight;
        addDenormalNoise(&offsetLeft);
        addDenormalNoise(&offsetRight);
        const Stereo x = stereo(offsetLeft, offsetRight);

        const Stereo inputLow = runFilter(inputFilter, x, stereoBoth(input.cutoffCoef),
                                          stereoBoth(input.feedback));
        const Stereo filtered =
            loadRelaxed(program[kSlotFiltTyp1]) != 0.0f ? x - inputLow : inputLow;

        const Stereo quantised = quantise(program, filtered, levels);

        const float holdLength = cachedHoldLength(derived, loadRelaxed(program[kSlotFreq]));
        if (holdCounter == 0.0f) {
            history.frames[0] = history.frames[1];
            history.frames[1] = history.frames[2];
            history.frames[2] = history.frames[3];
            history.frames[3] = quantised;
        }
        const Stereo staged =
            holdStage(program, derived, history, quantised, holdCounter, holdLength);
        holdCounter = holdCounter + 1.0f;
        if (holdCounter >= holdLength) holdCounter = 0.0f;

        const Stereo outputLow = runFilter(outputFilter, staged, stereoBoth(output.cutoffCoef),
                                           stereoBoth(output.feedback));
        const Stereo wet = clipToUnit(
            loadRelaxed(program[kSlotFiltTyp2]) == 1.0f ? staged - outputLow : outputLow);

        const float mix = loadRelaxed(program[kSlotMix]);
        const Stereo mixed =
            stereoBoth(1.0f - mix) * stereo(dryLeft, dryRight) + stereoBoth(mix) * wet;
        outputLeft[i] = leftOf(mixed);
        outputRight[i] = rightOf(mixed);

        if (anyNonFinite(inputFilter.stage1, inputFilter.stage2, outputFilter.stage1,
                         outputFilter.stage2)) {
            storeFilter(state.inputFilter, inputFilter);
            storeFilter(state.outputFilter, outputFilter);
            clearNonFiniteChannels(state.inputFilter);
            clearNonFiniteChannels(state.outputFilter);
            inputFilter = loadFilter(state.inputFilter);
            outputFilter = loadFilter(state.outputFilter);
        }
    }

    storeFilter(state.inputFilter, inputFilter);
    storeFilter(state.outputFilter, outputFilter);
    storeHistory(state, history);
    state.holdCounter = holdCounter;
}

}  // namespace engine
