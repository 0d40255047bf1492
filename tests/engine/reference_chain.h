// The chain in its plain form: every step in the order, precision and
// comparisons in which the chain is defined, one channel after the other,
// nothing kept between samples but the state. The product must give the
// same bits.
#pragma once

#include <cstdint>

#include "engine/chain_state.h"

namespace reference {

void processChain(engine::ChainState& state, const float* program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames);

// One channel of a filter for one sample; returns the new second stage.
float runFilterChannel(engine::ResonantFilter& filter, int channel, float cutoff, float rezo,
                       float x);

}  // namespace reference
