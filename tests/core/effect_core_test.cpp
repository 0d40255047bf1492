// What every edition relies on the core for: values stored quantised in the
// current program, programs remembered and applied, and the listener told.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/effect_core.h"
#include "core/parameter_listener.h"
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

}  // namespace
