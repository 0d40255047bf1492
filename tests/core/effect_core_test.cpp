// What every edition relies on the core for: values stored quantised in the
// current program, programs remembered and applied, and the listener told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "core/effect_core.h"
#include "core/parameter_listener.h"
#include "engine/kernels.h"
#include "engine/reference_chain.h"
#include "parameters/parameter_model.h"

namespace {

struct Recorder final : core::ParameterListener {
    void parameterStored(int index, float value) override { stored.emplace_back(index, value); }
    std::vector<std::pair<int, float>> stored;
};

TEST(EffectCore, StoresQuantisedValuesInTheCurrentProgramAndTellsTheListener) {
    core::EffectCore effect;
    Recorder recorder;
    effect.setListener(&recorder);
    EXPECT_EQ(effect.setParameter(kIPolType, 0.7f), 0.5f);
    EXPECT_EQ(effect.setParameter(kFiltTyp1, 1.9f), 1.0f);
    EXPECT_EQ(effect.setParameter(kBits, 1.5f), 1.5f);  // nothing is clamped
    EXPECT_EQ(effect.setParameter(kNumParams, 0.5f), 0.0f);
    EXPECT_EQ(effect.parameter(kIPolType), 0.5f);
    EXPECT_EQ(effect.programValue(0, kFiltTyp1), 1.0f);
    EXPECT_EQ(effect.programValue(1, kFiltTyp1), 0.0f);
    EXPECT_EQ(recorder.stored, (std::vector<std::pair<int, float>>{
                                   {kIPolType, 0.5f}, {kFiltTyp1, 1.0f}, {kBits, 1.5f}}));
}

TEST(EffectCore, ProgramsRememberTheirValuesAndApplyThemInSlotOrder) {
    core::EffectCore effect;
    effect.setParameter(kMix, 0.25f);
    ASSERT_TRUE(effect.selectProgram(3));
    EXPECT_EQ(effect.parameter(kMix), 1.0f);
    effect.setParameter(kMix, 0.75f);

    Recorder recorder;
    effect.setListener(&recorder);
    ASSERT_TRUE(effect.selectProgram(0));
    EXPECT_EQ(effect.currentProgram(), 0);
    EXPECT_EQ(effect.parameter(kMix), 0.25f);
    ASSERT_EQ(recorder.stored.size(), static_cast<std::size_t>(kNumParams));
    for (int slot = 0; slot < kNumParams; ++slot)
        EXPECT_EQ(recorder.stored[static_cast<std::size_t>(slot)].first,
                  parameters::kParameterAtSlot[slot]);
    EXPECT_EQ(effect.programValue(3, kMix), 0.75f);

    EXPECT_FALSE(effect.selectProgram(-1));
    EXPECT_FALSE(effect.selectProgram(kNumPrograms));
    EXPECT_EQ(effect.currentProgram(), 0);
}

TEST(EffectCore, NamesAreCutAtTwentyFourCharacters) {
    core::EffectCore effect;
    EXPECT_STREQ(effect.programName(5), "Default");
    effect.setProgramName(5, "A name far longer than twenty-four");
    EXPECT_STREQ(effect.programName(5), "A name far longer than t");
    EXPECT_STREQ(effect.programName(kNumPrograms), "");
}

TEST(EffectCore, ARightInputMissingTakesTheLeftAndMissingBuffersProcessNothing) {
    core::EffectCore left;
    core::EffectCore both;
    left.setParameter(kBits, 0.1f);
    both.setParameter(kBits, 0.1f);
    std::vector<float> in(64);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.1f * static_cast<float>(i));
    std::vector<float> outLeft[2] = {std::vector<float>(64), std::vector<float>(64)};
    std::vector<float> outBoth[2] = {std::vector<float>(64), std::vector<float>(64)};
    const float* leftOnly[2] = {in.data(), nullptr};
    const float* twice[2] = {in.data(), in.data()};
    float* out1[2] = {outLeft[0].data(), outLeft[1].data()};
    float* out2[2] = {outBoth[0].data(), outBoth[1].data()};
    left.process(leftOnly, out1, 64);
    both.process(twice, out2, 64);
    EXPECT_EQ(outLeft[0], outBoth[0]);
    EXPECT_EQ(outLeft[1], outBoth[1]);

    std::vector<float> untouched(64, 7.0f);
    float* noRight[2] = {untouched.data(), nullptr};
    const float* noInput[2] = {nullptr, nullptr};
    left.process(twice, noRight, 64);
    left.process(noInput, out1, 64);
    EXPECT_EQ(untouched, std::vector<float>(64, 7.0f));
    EXPECT_EQ(outLeft[0], outBoth[0]);
}

// Twelve values by parameter index: a busy program with one value of its own.
struct Values {
    float of[kNumParams];
};

Values busyWith(int index, float value) {
    Values values{};
    std::copy(std::begin(parameters::kDefaultValues), std::end(parameters::kDefaultValues),
              values.of);
    values.of[kBits] = 0.4f;
    values.of[kFreq] = 0.8f;
    values.of[kInterpol] = 0.6f;
    values.of[kIPolType] = 0.5f;
    values.of[index] = value;
    return values;
}

// The chain learns of every change to what it reads through the core: each
// takes effect from the first sample of the next block, as it does in the
// plain form, which reads the current program's values at every sample.
TEST(EffectCore, EveryChangeBetweenBlocksReachesTheChain) {
    core::EffectCore effect;
    const Values replaced = busyWith(kRezo2, 0.7f);
    const Values other = busyWith(kMix, 0.3f);
    const Values restored = busyWith(kCutoff2, 0.2f);
    const std::function<void()> steps[] = {
        [] {},
        [&] { effect.setParameter(kCutoff1, 0.4f); },
        [&] { effect.setParameter(kCutoff1, 0.4f); },  // the value it has
        [&] { effect.storeProgram(effect.currentProgram(), "Replaced", replaced.of); },
        [&] {
            effect.storeProgram(5, "Other", other.of);
            effect.selectProgram(5);
        },
        [&] { effect.restore(5, restored.of); },
        [&] { effect.selectProgram(0); },
    };
    constexpr int kFrames = 100;
    std::vector<float> in[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
    for (int i = 0; i < kFrames; ++i) {
        in[0][static_cast<std::size_t>(i)] = 0.7f * std::sin(0.05f * static_cast<float>(i));
        in[1][static_cast<std::size_t>(i)] = 0.5f * std::cos(0.08f * static_cast<float>(i));
    }
    std::vector<float> out[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
    std::vector<float> plainOut[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
    const float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
    float* plainOutputs[2] = {plainOut[0].data(), plainOut[1].data()};
    engine::ChainState plain;
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        steps[step]();
        float program[engine::kNumSlots];
        for (int index = 0; index < kNumParams; ++index)
            program[parameters::kDescriptors[index].slot] =
                effect.programValue(effect.currentProgram(), index);
        const engine::KernelState noise = engine::captureKernelState();
        effect.process(inputs, outputs, kFrames);
        engine::restoreKernelState(noise);
        engine::reference::processChain(plain, program, inputs, plainOutputs, kFrames);
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(std::memcmp(out[side].data(), plainOut[side].data(), sizeof(float) * kFrames),
                      0)
                << "step " << step;
    }
}

}  // namespace
