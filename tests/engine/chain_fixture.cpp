#include "tests/engine/chain_fixture.h"

#include <bit>
#include <cmath>
#include <random>

#include "engine/kernels.h"

namespace chain_test {

using namespace engine;

Program defaultProgram() {
    Program program{};
    program[kSlotCutoff1] = 1.0f;
    program[kSlotBits] = 1.0f;
    program[kSlotFreq] = 1.0f;
    program[kSlotCutoff2] = 1.0f;
    program[kSlotMix] = 1.0f;
    return program;
}

float transparentCutoff() { return -0.01f / 0.98f; }

Program transparentProgram() {
    Program program = defaultProgram();
    program[kSlotCutoff1] = transparentCutoff();
    program[kSlotFiltTyp1] = 1.0f;
    program[kSlotCutoff2] = transparentCutoff();
    program[kSlotFiltTyp2] = 1.0f;
    return program;
}

StereoSignal testSignal(std::size_t frames) {
    StereoSignal signal{std::vector<float>(frames), std::vector<float>(frames)};
    std::mt19937 generator(12345);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    for (std::size_t i = 0; i < frames; ++i) {
        const double n = static_cast<double>(i);
        const float step = (i / 300) % 2 == 0 ? 0.4f : -0.4f;
        signal.left[i] = static_cast<float>(0.5 * std::sin(n * 0.031) + 0.2 * std::sin(n * 0.47)) +
                         noise(generator);
        signal.right[i] = step + static_cast<float>(0.3 * std::sin(n * 0.0071)) + noise(generator);
    }
    return signal;
}

namespace {

template <typename Process>
StereoSignal renderInBlocks(const StereoSignal& input, std::size_t blockSize,
                            const Process& process) {
    StereoSignal output{std::vector<float>(input.frames()), std::vector<float>(input.frames())};
    for (std::size_t start = 0; start < input.frames(); start += blockSize) {
        const std::size_t frames = std::min(blockSize, input.frames() - start);
        const float* inputs[2] = {input.left.data() + start, input.right.data() + start};
        float* outputs[2] = {output.left.data() + start, output.right.data() + start};
        process(inputs, outputs, static_cast<std::int32_t>(frames));
    }
    return output;
}

}  // namespace

StereoSignal render(ChainFunction form, ChainState& state, const Program& program,
                    const StereoSignal& input, std::size_t blockSize) {
    return renderInBlocks(
        input, blockSize,
        [&](const float* const* inputs, float* const* outputs, std::int32_t frames) {
            form(state, program.data(), inputs, outputs, frames);
        });
}

StereoSignal render(const ChainForm& form, ChainState& state, ProgramSource program,
                    const StereoSignal& input, std::size_t blockSize) {
    return renderInBlocks(
        input, blockSize,
        [&](const float* const* inputs, float* const* outputs, std::int32_t frames) {
            form.process(state, program, inputs, outputs, frames);
        });
}

bool sameBits(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameBits(const StereoSignal& a, const StereoSignal& b) {
    if (a.frames() != b.frames()) return false;
    for (std::size_t i = 0; i < a.frames(); ++i)
        if (!sameBits(a.left[i], b.left[i]) || !sameBits(a.right[i], b.right[i])) return false;
    return true;
}

void resetNoiseAsAtFirstEffect() {
    restoreKernelState(kKernelStateAtLoad);
    seedDenormalNoise(true);
}

}  // namespace chain_test
