// The resonant filter: two one-pole low-pass stages in series, the
// difference between them fed back into the first. Both channels at once.
#pragma once

#include "engine/chain_state.h"
#include "engine/stereo.h"

namespace engine {

struct StereoFilter {
    Stereo stage1;
    Stereo stage2;
};

inline StereoFilter loadFilter(const ResonantFilter& filter) {
    return {loadPair(filter.stage1), loadPair(filter.stage2)};
}

inline void storeFilter(ResonantFilter& filter, StereoFilter lanes) {
    storePair(filter.stage1, lanes.stage1);
    storePair(filter.stage2, lanes.stage2);
}

// Advances the state by one sample of x and returns the low-pass output; the
// high-pass output is x minus it.
inline Stereo runFilter(StereoFilter& filter, Stereo x, Stereo cutoffCoef, Stereo feedback) {
    filter.stage1 =
        ((filter.stage1 - filter.stage2) * feedback + (x - filter.stage1)) * cutoffCoef +
        filter.stage1;
    filter.stage2 = (filter.stage1 - filter.stage2) * cutoffCoef + filter.stage2;
    return filter.stage2;
}

// A channel whose state is no longer finite would stay so for good; it starts
// again from zero instead.
inline StereoFilter clearedOfNonFinite(StereoFilter filter) {
    return {whereBothFinite(filter.stage1, filter.stage1, filter.stage2),
            whereBothFinite(filter.stage2, filter.stage1, filter.stage2)};
}

// Both filters' states side by side, as filterLanes(input, output).
struct FilterPairState {
    FilterLanes stage1;
    FilterLanes stage2;
};

inline FilterPairState loadFilters(const ResonantFilter& input, const ResonantFilter& output) {
    const StereoFilter in = loadFilter(input);
    const StereoFilter out = loadFilter(output);
    return {filterLanes(in.stage1, out.stage1), filterLanes(in.stage2, out.stage2)};
}

inline void storeFilters(ResonantFilter& input, ResonantFilter& output, FilterPairState both) {
    storeFilter(input, {inputHalf(both.stage1), inputHalf(both.stage2)});
    storeFilter(output, {outputHalf(both.stage1), outputHalf(both.stage2)});
}

// runFilter on both filters at once, each with its own coefficients.
inline FilterLanes runFilters(FilterPairState& filters, FilterLanes x, FilterLanes cutoffCoef,
                              FilterLanes feedback) {
    filters.stage1 =
        ((filters.stage1 - filters.stage2) * feedback + (x - filters.stage1)) * cutoffCoef +
        filters.stage1;
    filters.stage2 = (filters.stage1 - filters.stage2) * cutoffCoef + filters.stage2;
    return filters.stage2;
}

// A channel whose state is no longer finite would stay so for good; it starts
// again from zero instead.
inline FilterPairState clearedOfNonFinite(FilterPairState filters) {
    return {whereBothFinite(filters.stage1, filters.stage1, filters.stage2),
            whereBothFinite(filters.stage2, filters.stage1, filters.stage2)};
}

}  // namespace engine
