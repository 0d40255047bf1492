// The processing chain: anti-denormal offset, input filter, quantiser,
// sample-and-hold with interpolation, output filter, clip and dry/wet mix,
// sample by sample. Host-free: it sees only floats.
//
// This is the fast form the product runs. What it computes is the plain form
// in engine/reference_chain.h, which reads as the arithmetic does: the two
// must give the same bits for every setting, signal and split into blocks,
// and the tests hold them to it. Read that one to learn what the chain does,
// and this one (chain.cpp) for how it does it quickly.
#pragma once

#include <cstdint>

#include "engine/chain_state.h"
#include "engine/float_model.h"

namespace engine {

// [audio] Processes frames stereo frames. program holds kNumSlots values in
// slot order; each is read afresh (relaxed) at the step that uses it, so
// other threads may write them meanwhile. inputs and outputs may alias.
// Never allocates, locks or does I/O. frames <= 0 changes nothing.
void processChain(ChainState& state, const float* program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames);

}  // namespace engine
