// The built VST3 processor as hosts drive it: the buses it takes, the sample
// size it refuses, the calls that carry only parameter changes, the bypass
// and the silence flags.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "harness/loaded_vst3.h"
#include "hosting/vst3/parameter_changes.h"
#include "parameters/parameters.h"
#include "tests/vst3/automation_render.h"

namespace {

using vst3::SpeakerArrangement;

TEST(Vst3Processor, TakesStereoInAndOutAndRefusesEveryOtherArrangement) {
    std::unique_ptr<host::Vst3Instance> instance = testing_support::vst3Instance();
    constexpr SpeakerArrangement kStereo = vst3::kArrangementStereo;
    constexpr SpeakerArrangement kMono = vst3::kArrangementMono;
    constexpr SpeakerArrangement kFiveOne = 0x3F;
    struct Case {
        std::vector<SpeakerArrangement> ins, outs;
        vst3::TResult expected;
    };
    const Case cases[] = {
        {{kStereo}, {kStereo}, vst3::kResultTrue},
        {{kMono}, {kMono}, vst3::kResultFalse},
        {{kMono}, {kStereo}, vst3::kResultFalse},
        {{kStereo}, {kMono}, vst3::kResultFalse},
        {{kFiveOne}, {kFiveOne}, vst3::kResultFalse},
        {{}, {kStereo}, vst3::kResultFalse},
        {{kStereo, kStereo}, {kStereo}, vst3::kResultFalse},
    };
    for (const Case& c : cases) {
        std::vector<SpeakerArrangement> ins = c.ins, outs = c.outs;
        EXPECT_EQ(instance->processor()->setBusArrangements(
                      ins.data(), static_cast<vst3::Int32>(ins.size()), outs.data(),
                      static_cast<vst3::Int32>(outs.size())),
                  c.expected)
            << ins.size() << " in, " << outs.size() << " out";
        SpeakerArrangement kept = 0;
        ASSERT_EQ(instance->processor()->getBusArrangement(vst3::kOutput, 0, kept),
                  vst3::kResultOk);
        EXPECT_EQ(kept, kStereo);
    }
}

TEST(Vst3Processor, RefusesSixtyFourBitSamples) {
    std::unique_ptr<host::Vst3Instance> instance = testing_support::vst3Instance();
    vst3::IAudioProcessor& processor = *instance->processor();
    EXPECT_EQ(processor.canProcessSampleSize(vst3::kSample32), vst3::kResultTrue);
    EXPECT_EQ(processor.canProcessSampleSize(vst3::kSample64), vst3::kResultFalse);
    vst3::ProcessSetup wide{vst3::kRealtime, vst3::kSample64, 512, 48000.0};
    EXPECT_EQ(processor.setupProcessing(wide), vst3::kResultFalse);
    vst3::ProcessData data{};
    data.symbolicSampleSize = vst3::kSample64;
    EXPECT_EQ(processor.process(data), vst3::kResultFalse);
    // It reads nothing of the transport and delays nothing.
    auto requirements = host::queryOf<vst3::IProcessContextRequirements>(instance->component());
    ASSERT_TRUE(requirements);
    EXPECT_EQ(requirements->getProcessContextRequirements(), 0u);
    EXPECT_EQ(processor.getLatencySamples(), 0u);
}

// Hosts send changes alone in calls of 0 frames, without buffers, before
// the first block and while stopped: they hold from then on.
TEST(Vst3Processor, TakesTheChangesOfACallWithoutAudio) {
    std::unique_ptr<host::Vst3Instance> instance = testing_support::startedVst3Instance();
    host::ParameterChanges changes(4, 4);
    changes.add(kBits, 0, 0.25);
    changes.add(kBits, 7, 0.5);
    changes.add(vst3_test::kProgramId, 0, 3.0 / 31.0);
    changes.add(kMix, 3, 0.75);
    EXPECT_EQ(instance->process(nullptr, nullptr, 0, &changes), vst3::kResultOk);

    std::unique_ptr<host::Vst3Instance> restored = testing_support::vst3Instance();
    ASSERT_EQ(restored->restoreState(instance->componentState()), vst3::kResultOk);
    vst3::IEditController& controller = *restored->controller();
    EXPECT_EQ(controller.getParamNormalized(vst3_test::kProgramId), 3.0 / 31.0);
    EXPECT_EQ(controller.getParamNormalized(kBits), 0.5);
    EXPECT_EQ(controller.getParamNormalized(kMix), 0.75);
}

TEST(Vst3Processor, BypassedItPassesTheInputThroughFromTheSampleItWasSwitchedAt) {
    std::unique_ptr<host::Vst3Instance> instance = testing_support::startedVst3Instance();
    vst3_test::StereoRun run(1024);
    vst3_test::renderVst3(
        *instance, run,
        {{0, kBits, 0.1}, {300, vst3_test::kBypassId, 1.0}, {700, vst3_test::kBypassId, 0.0}},
        {512});
    for (std::size_t i = 300; i < 700; ++i) {
        ASSERT_EQ(std::memcmp(&run.outLeft[i], &run.left[i], sizeof(float)), 0) << i;
        ASSERT_EQ(std::memcmp(&run.outRight[i], &run.right[i], sizeof(float)), 0) << i;
    }
    // Crushed to a few bits around it.
    EXPECT_NE(run.outLeft[299], run.left[299]);
    EXPECT_NE(run.outLeft[700], run.left[700]);
}

// Bit c of the output's silence flags: channel c came out all zeros. A
// bypassed block passes the input's flags on.
TEST(Vst3Processor, MarksTheOutputChannelsThatCameOutSilent) {
    std::unique_ptr<host::Vst3Instance> instance = testing_support::startedVst3Instance();
    std::vector<float> left(256), right(256, 0.0f), outLeft(256), outRight(256);
    const float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    const auto silent = [](const std::vector<float>& samples) {
        for (const float sample : samples)
            if (sample != 0.0f) return false;
        return true;
    };
    struct Step {
        vst3::ParamID id;
        double value;
        float leftSample;  // one sample of the left input; the rest are zeros
        vst3::UInt64 inputFlags;
    };
    const Step steps[] = {
        {kMix, 0.0, 0.0f, 3},                  // dry silence
        {kMix, 0.0, 0.5f, 2},                  // dry, something on the left
        {kMix, 1.0, 0.0f, 3},                  // wet silence: the chain's own floor
        {vst3_test::kBypassId, 1.0, 0.0f, 3},  // the input's flags, whatever they say
        {vst3_test::kBypassId, 1.0, 0.5f, 2},
    };
    host::ParameterChanges changes(4, 4);
    for (const Step& step : steps) {
        changes.clear();
        changes.add(step.id, 0, step.value);
        left.assign(left.size(), 0.0f);
        left[17] = step.leftSample;
        outLeft.assign(outLeft.size(), 1.0f);
        outRight.assign(outRight.size(), 1.0f);
        instance->setInputSilence(step.inputFlags);
        ASSERT_EQ(instance->process(inputs, outputs, 256, &changes), vst3::kResultOk);
        const vst3::UInt64 expected =
            step.id == vst3_test::kBypassId
                ? step.inputFlags
                : (silent(outLeft) ? 1u : 0u) | (silent(outRight) ? 2u : 0u);
        EXPECT_EQ(instance->outputSilence(), expected) << step.id << " " << step.value;
        if (step.id == kMix && step.value == 0.0) {
            EXPECT_EQ(instance->outputSilence(), step.inputFlags) << "dry";
        }
    }
}

}  // namespace
