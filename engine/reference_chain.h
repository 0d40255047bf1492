// The chain in its plain form: every step of the chain in the order,
// precision and comparisons in which it is defined, one channel after the
// other, nothing kept between samples but the state, nothing derived ahead.
// This is the chain as it reads; engine/chain.h is the form the product runs,
// and it must give the same bits as this one for every setting, signal and
// split into blocks (tests/engine/chain_equivalence_test.cpp and the golden
// renders hold it to that). Read this one first.
#pragma once

#include <cstdint>

#include "engine/chain_state.h"

namespace engine::reference {

// [audio] As engine::processChain: frames stereo frames of inputs into
// outputs, program's values in slot order read afresh at every step.
void processChain(ChainState& state, const float* program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames);

// One channel of a filter for one sample; returns the new second stage.
float runFilterChannel(ResonantFilter& filter, int channel, float cutoff, float rezo, float x);

}  // namespace engine::reference
