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

#include <atomic>
#include <cstdint>
#include <span>

#include "engine/chain_state.h"
#include "engine/float_model.h"

namespace engine {

// A program as the chain reads it: kNumSlots values in slot order, and a
// count of the writes to them. Whoever writes a value advances the count
// afterwards (release), from any thread.
struct ProgramSource {
    const float* values;
    const std::atomic<std::uint32_t>* changes;
};

// [audio] Processes frames stereo frames. What the chain derives from the
// values it derives again when the block starts if they are another
// program's or the count has moved since, and at every sample at which it
// finds the count moved: other threads may write them while the block runs,
// and a change takes effect within the sample or at the next one. inputs and
// outputs may alias. Never allocates, locks or does I/O. frames <= 0 changes
// nothing.
void processChain(ChainState& state, ProgramSource program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames);

// The chain's forms for this processor, the one processChain runs first.
// Each gives the same bits; the tests hold every one to the plain form.
using ChainProcess = void (*)(ChainState& state, ProgramSource program, const float* const* inputs,
                              float* const* outputs, std::int32_t frames);
struct ChainForm {
    const char* name;
    ChainProcess process;
};
// [any]
std::span<const ChainForm> chainForms();

// [audio] The same for a program whose values nobody writes while the block
// runs but anybody may have written since the last one: they are read when
// the block starts.
void processChain(ChainState& state, const float* program, const float* const* inputs,
                  float* const* outputs, std::int32_t frames);

}  // namespace engine
