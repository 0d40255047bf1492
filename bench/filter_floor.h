// The floor no exact form of the chain can beat: both filters' state updates
// alone, in series, with the heavy setting's coefficients, over one block of
// a stereo signal. Their chain of dependent float operations is what every
// frame of the product has to wait for; everything else can run beside it.
#pragma once

#include <cstddef>

#include "bench/stereo_signal.h"
#include "engine/chain_state.h"
#include "engine/derived_values.h"
#include "engine/resonant_filter.h"

class FilterFloor {
public:
    FilterFloor()
        : cutoff1(engine::stereoBoth(engine::cutoffCoefficient(0.3f))),
          feedback1(
              engine::stereoBoth(engine::feedbackAmount(0.5f, engine::cutoffCoefficient(0.3f)))),
          cutoff2(engine::stereoBoth(engine::cutoffCoefficient(0.7f))),
          feedback2(
              engine::stereoBoth(engine::feedbackAmount(0.5f, engine::cutoffCoefficient(0.7f)))) {}

    // The first frames of signal, filtered into its outputs.
    void process(StereoSignal& signal, std::size_t frames) {
        // In locals: a store through the output buffers could, as far as the
        // compiler knows, change the members.
        const engine::Stereo c1 = cutoff1, f1 = feedback1, c2 = cutoff2, f2 = feedback2;
        engine::StereoFilter a = engine::loadFilter(first);
        engine::StereoFilter b = engine::loadFilter(second);
        for (std::size_t i = 0; i < frames; ++i) {
            const engine::Stereo x = engine::stereo(signal.left[i], signal.right[i]);
            const engine::Stereo y = engine::runFilter(b, engine::runFilter(a, x, c1, f1), c2, f2);
            signal.outLeft[i] = engine::leftOf(y);
            signal.outRight[i] = engine::rightOf(y);
        }
        engine::storeFilter(first, a);
        engine::storeFilter(second, b);
    }

private:
    engine::Stereo cutoff1, feedback1, cutoff2, feedback2;
    engine::ResonantFilter first;
    engine::ResonantFilter second;
};
