/*
 * Runs the stereo effect one frame at a time: input filter, quantiser, sample-and-hold with
 * interpolation, output filter, clip and mix. processChain works out its coefficients again for
 * each frame and sends both channels through stepFilter. What must survive from frame to frame,
 * and from call to call, is in ChainState: two filter stages per channel, a four-frame history of
 * captured samples and the hold counter that decides when the next capture is due.
 * runFilterChannel offers a single filter step through the same helpers.
 */
#include "engine/reference_chain.h"

#include <cmath>

#include "engine/kernels.h"
#include "engine/program_slots.h"
#include "engine/relaxed.h"

namespace engine::reference {

namespace {

// A cutoff of 0 to 1 becomes 0.01 to 0.99, so the 1 - c that feedback divides by never reaches
// zero.
float cutoffCoef(float cutoff) { return cutoff * 0.98f + 0.01f; }

// With rezo 0.5 and c 0.5 this is 0.5 / 0.5 + 0.4995 = 1.4995. Regrouping the sums could change
// the rounding and so the output bits.
float feedback(float rezo, float c) { return rezo / (1.0f - c) + (rezo * 0.997f + 0.001f); }

// From a zero state, x = 1 and c = 0.5 give stage1 0.5 and stage2 0.25, whatever finite fb is,
// since the stages do not differ yet.
float stepFilter(ResonantFilter& filter, int channel, float c, float fb, float x) {
    float& stage1 = filter.stage1[channel];
    float& stage2 = filter.stage2[channel];
    stage1 = ((stage1 - stage2) * fb + (x - stage1)) * c + stage1;
    // Uses the stage1 just computed, while the line before used the old stage2; the order is part
    // of the sound.
    stage2 = (stage1 - stage2) * c + stage2;
    return stage2;
}

// Steps toward minus infinity: -0.3 at 4 levels is -1.2, then -2, then -0.5, where cutTowardZero
// gives -0.25. The product is rounded to float before it is widened.
float roundDown(float y, float levels) {
    return static_cast<float>(std::floor(static_cast<double>(y * levels))) / levels;
}

// Cut toward zero into a signed 32-bit integer; what cannot be represented
// becomes -2^31, as on x86.
float cutTowardZero(float y, float levels) {
    const float scaled = y * levels;
    std::int32_t whole = INT32_MIN;
    // The upper bound is strict because 2^31 is a float but no int32. NaN fails the test too, so
    // the undefined cast is never reached.
    if (scaled >= -2147483648.0f && scaled < 2147483648.0f)
        whole = static_cast<std::int32_t>(scaled);
    return static_cast<float>(whole) / levels;
}

void clearIfNonFinite(ResonantFilter& filter) {
    for (int channel = 0; channel < 2; ++channel) {
        // One bad stage clears both, as each feeds the other on the next step; the other channel
        // keeps its state.
        if (!std::isfinite(filter.stage1[channel]) || !std::isfinite(filter.stage2[channel])) {
            filter.stage1[channel] = 0.0f;
            filter.stage2[channel] = 0.0f;
        }
    }
}

}  // namespace

float runFilterChannel(ResonantFilter& filter, int channel, float cutoff, float rezo, float x) {
    const float c = cutoffCoef(cutoff);
    return stepFilter(filter, channel, c, feedback(rezo, c), x);
}

// Both inputs of a frame are read before either output is written, so a buffer may serve as input
// and output at once.
void processChain(ChainState& state, const float* program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames) {
    if (frames <= 0) return;
    for (std::int32_t i = 0; i < frames; ++i) {
        // 1. Coefficients and levels.
        const float cutoff1 = loadRelaxed(program[kSlotCutoff1]);
        const float rezo1 = loadRelaxed(program[kSlotRezo1]);
        const float c1 = cutoffCoef(cutoff1);
        const float fb1 = feedback(rezo1, c1);
        const float cutoff2 = loadRelaxed(program[kSlotCutoff2]);
        const float rezo2 = loadRelaxed(program[kSlotRezo2]);
        const float c2 = cutoffCoef(cutoff2);
        const float fb2 = feedback(rezo2, c2);
        // Bits of 0 to 1 give 2 to 80 levels, 0.5 giving 41.
        const float levels = loadRelaxed(program[kSlotBits]) * 78.0f + 2.0f;

        // 2. Input and offset.
        const float dryL = inputs[0][i];
        const float dryR = inputs[1][i];
        float xL = dryL;
        float xR = dryR;
        addDenormalNoise(&xL);
        addDenormalNoise(&xR);

        // 3. Input filter.
        const float lowL = stepFilter(state.inputFilter, 0, c1, fb1, xL);
        const float lowR = stepFilter(state.inputFilter, 1, c1, fb1, xR);
        float yL = lowL;
        float yR = lowR;
        // Any nonzero type selects high-pass here, whereas the output filter needs exactly 1.
        if (loadRelaxed(program[kSlotFiltTyp1]) != 0.0f) {
            yL = xL - lowL;
            yR = xR - lowR;
        }

        // 4. Quantiser.
        if (loadRelaxed(program[kSlotBits]) != 1.0f) {
            if (loadRelaxed(program[kSlotRedType]) == 1.0f) {
                yL = roundDown(yL, levels);
                yR = roundDown(yR, levels);
            } else {
                yL = cutTowardZero(yL, levels);
                yR = cutTowardZero(yR, levels);
            }
        }

        // 5. Hold length.
        const float freq = loadRelaxed(program[kSlotFreq]);
        // Whole frames per captured sample: freq 1 gives 1, 0.5 gives 25 (from 25.5) and 0 gives
        // 50.
        const float holdLength =
            static_cast<float>(std::floor(static_cast<double>((1.0f - freq) * 49.0f + 1.0f)));

        // 6. Capture.
        if (state.holdCounter == 0.0f) {
            // The oldest frame drops out and the newest lands in history[3], before step 7 reads
            // it.
            for (int frame = 0; frame < 3; ++frame) {
                state.history[frame][0] = state.history[frame + 1][0];
                state.history[frame][1] = state.history[frame + 1][1];
            }
            state.history[3][0] = yL;
            state.history[3][1] = yR;
        }

        // 7. Hold and interpolation.
        const auto& history = state.history;
        float stageL = 0.0f;
        float stageR = 0.0f;
        if (holdLength <= 1.0f) {
            stageL = yL;
            stageR = yR;
        } else if (loadRelaxed(program[kSlotInterpol]) <= 0.0f) {
            stageL = history[3][0];
            stageR = history[3][1];
        } else {
            // For a hold of 4 frames t runs 0.25, 0.5, 0.75, 1, so the last held frame reaches the
            // end of the curve.
            const float t = (state.holdCounter + 1.0f) / holdLength;
            float interpolated[2];
            for (int ch = 0; ch < 2; ++ch) {
                const float mode = loadRelaxed(program[kSlotIPolType]);
                if (mode < 0.5f) {
                    interpolated[ch] = interpolateLinear(t, history[2][ch], history[3][ch]);
                } else if (mode < 1.0f) {
                    interpolated[ch] = interpolateBSpline(t, history[0][ch], history[1][ch],
                                                          history[2][ch], history[3][ch]);
                } else {
                    const float h = history[3][ch];
                    const float p = history[2][ch];
                    // A quarter sine, reaching 1 at t = 1.
                    const float shape =
                        static_cast<float>(std::sin(static_cast<double>(t * 1.5707964f)));
                    interpolated[ch] = h + shape * (h - p);
                }
            }
            const float interpolL = loadRelaxed(program[kSlotInterpol]);
            // At 0.25 the result is a quarter interpolated and three quarters held sample.
            stageL = interpolated[0] * interpolL + (1.0f - interpolL) * history[3][0];
            const float interpolR = loadRelaxed(program[kSlotInterpol]);
            stageR = interpolated[1] * interpolR + (1.0f - interpolR) * history[3][1];
        }

        // 8. Counter.
        state.holdCounter = state.holdCounter + 1.0f;
        // Tested with >= because freq may shorten the hold midway and leave the counter already
        // past the new length.
        if (state.holdCounter >= holdLength) state.holdCounter = 0.0f;

        // 9. Output filter.
        const float outLowL = stepFilter(state.outputFilter, 0, c2, fb2, stageL);
        const float outLowR = stepFilter(state.outputFilter, 1, c2, fb2, stageR);
        float wL = outLowL;
        float wR = outLowR;
        if (loadRelaxed(program[kSlotFiltTyp2]) == 1.0f) {
            wL = stageL - outLowL;
            wR = stageR - outLowR;
        }

        // 10. Clip.
        if (wL > 1.0f) wL = 1.0f;
        if (wR > 1.0f) wR = 1.0f;
        if (wL < -1.0f) wL = -1.0f;
        if (wR < -1.0f) wR = -1.0f;

        // 11. Mix, against the input without its offset.
        const float mixL = loadRelaxed(program[kSlotMix]);
        outputs[0][i] = (1.0f - mixL) * dryL + mixL * wL;
        const float mixR = loadRelaxed(program[kSlotMix]);
        outputs[1][i] = (1.0f - mixR) * dryR + mixR * wR;

        // 12. A filter channel whose state is no longer finite starts again.
        clearIfNonFinite(state.inputFilter);
        clearIfNonFinite(state.outputFilter);
    }
}

}  // namespace engine::reference
