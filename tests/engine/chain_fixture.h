// Programs, signals and renders shared by the chain's tests.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/chain.h"
#include "engine/chain_state.h"
#include "engine/program_slots.h"

namespace chain_test {

using Program = std::array<float, engine::kNumSlots>;

// Both filters open low-pass, no quantising, hold length 1, fully wet.
Program defaultProgram();

// A Cutoff whose coefficient is exactly 0: the filter's state stays at zero,
// so its high-pass output is its input, bit for bit.
float transparentCutoff();

// Both filters transparent (see above), so the chain's output is the hold
// stage's output as long as it stays inside [-1, 1].
Program transparentProgram();

struct StereoSignal {
    std::vector<float> left;
    std::vector<float> right;
    std::size_t frames() const { return left.size(); }
};

// Sines, a step and a little noise from a fixed seed: the same every run.
StereoSignal testSignal(std::size_t frames);

using ChainFunction = void (*)(engine::ChainState&, const float*, const float* const*,
                               float* const*, std::int32_t);

// Runs the signal through form in blocks of blockSize frames, out of place.
StereoSignal render(ChainFunction form, engine::ChainState& state, const Program& program,
                    const StereoSignal& input, std::size_t blockSize);

// The same through one of the product's forms, reading the program as the
// core hands it over.
StereoSignal render(const engine::ChainForm& form, engine::ChainState& state,
                    engine::ProgramSource program, const StereoSignal& input,
                    std::size_t blockSize);

// Bits of two floats equal; any two NaNs count as equal, since which payload
// survives an operation on two NaNs depends on the order of its operands.
bool sameBits(float a, float b);
bool sameBits(const StereoSignal& a, const StereoSignal& b);

// Starts the process-wide noise as a freshly loaded library does after its
// first effect was constructed.
void resetNoiseAsAtFirstEffect();

}  // namespace chain_test
