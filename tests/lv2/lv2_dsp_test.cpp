// The DSP library through its exported descriptor, as an LV2 host calls it,
// against the VST 2.4 edition reached through its own entry: the same
// settings give the same bytes, however the host splits, places and connects
// its buffers.
//
// Both libraries keep a process-wide anti-denormal table that every new
// instance reseeds and every sample advances. Each comparison therefore makes
// one instance of each and runs both over the same number of samples, so
// that the two tables stay in step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/raw/raw_render.h"
#include "lv2/crumbler_lv2.h"
#include "harness/lv2_instance.h"
#include "harness/loaded_plugin.h"

namespace {

using testing_support::Lv2Instance;

struct CallPattern {
    const char* name;
    std::vector<std::uint32_t> runs;  // frames of each run, repeated to the end
    bool inPlace;                     // outputs connected to the inputs' buffers
    bool controlsAfterActivate;       // controls connected anew once active
};

const CallPattern kPatterns[] = {
    {"one run", {6000}, false, false},
    {"single frames", {1}, false, false},
    {"empty runs between", {0, 37, 0, 512, 1, 0}, false, false},
    {"in place", {64}, true, false},
    {"controls connected after activate", {300}, false, true},
};

// Switch values between their steps: stored as the VST 2.4 edition stores
// them, they select low-pass and cutting toward zero.
const host::RenderSetting kBetweenSteps = {
    "between-steps", {0.3f, 0.5f, 0.3f, 0.6f, 0.4f, 0.6f, 1.0f, 0.7f, 0.99f, 0.8f, 0.49f, 0.999f}};

std::vector<float> renderLv2(Lv2Instance& lv2, const CallPattern& pattern) {
    const std::vector<float>& input = host::renderInput();
    const std::size_t frames = input.size() / 2;
    std::vector<float> inLeft(frames), inRight(frames), outLeft(frames), outRight(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        inLeft[i] = input[2 * i];
        inRight[i] = input[2 * i + 1];
    }
    lv2.activate();
    float lateControls[kNumParams];
    if (pattern.controlsAfterActivate) {
        std::copy(std::begin(lv2.controls), std::end(lv2.controls), lateControls);
        std::fill(std::begin(lv2.controls), std::end(lv2.controls), 0.5f);
        for (std::uint32_t port = 0; port < crumbler_lv2::kNumControlPorts; ++port)
            lv2.connect(crumbler_lv2::kFirstControlPort + port, &lateControls[port]);
    }
    std::size_t done = 0;
    for (std::size_t run = 0; done < frames; ++run) {
        const std::size_t count =
            std::min<std::size_t>(pattern.runs[run % pattern.runs.size()], frames - done);
        if (pattern.inPlace) {
            std::copy_n(inLeft.begin() + static_cast<std::ptrdiff_t>(done), count,
                        outLeft.begin() + static_cast<std::ptrdiff_t>(done));
            std::copy_n(inRight.begin() + static_cast<std::ptrdiff_t>(done), count,
                        outRight.begin() + static_cast<std::ptrdiff_t>(done));
            lv2.connectAudio(&outLeft[done], &outRight[done], &outLeft[done], &outRight[done]);
        } else {
            lv2.connectAudio(&inLeft[done], &inRight[done], &outLeft[done], &outRight[done]);
        }
        lv2.run(static_cast<std::uint32_t>(count));
        done += count;
    }
    std::vector<float> output(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        output[2 * i] = outLeft[i];
        output[2 * i + 1] = outRight[i];
    }
    return output;
}

bool sameBytes(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(Lv2Dsp, DescribesTheEffectAtIndexZeroOnly) {
    const LV2_Descriptor* descriptor = testing_support::lv2Descriptor(0);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_STREQ(descriptor->URI, crumbler_lv2::kPluginUri);
    EXPECT_EQ(descriptor->extension_data(LV2_CORE_PREFIX "anything"), nullptr);
    EXPECT_EQ(testing_support::lv2Descriptor(1), nullptr);
}

TEST(Lv2Dsp, RendersTheVstEditionsBytesHoweverTheHostCallsIt) {
    std::vector<host::RenderSetting> settings(host::renderSettings().begin(),
                                              host::renderSettings().end());
    settings.push_back(kBetweenSteps);
    for (const host::RenderSetting& setting : settings) {
        for (const CallPattern& pattern : kPatterns) {
            std::unique_ptr<host::HostedEffect> vst = testing_support::startedEffect();
            Lv2Instance lv2;
            ASSERT_TRUE(lv2.valid());
            std::copy(std::begin(setting.values), std::end(setting.values), lv2.controls);
            std::string error;
            const std::vector<float> expected = host::renderSetting(*vst, setting, error);
            ASSERT_FALSE(expected.empty()) << error;
            EXPECT_TRUE(sameBytes(renderLv2(lv2, pattern), expected))
                << setting.name << ", " << pattern.name;
        }
    }
}

// A host moves controls between runs: each move takes effect from the next
// run's first frame, as a value the VST 2.4 edition is given between two
// blocks; a control that did not move changes nothing.
TEST(Lv2Dsp, ControlsMovedBetweenRunsTakeEffectAtTheNextRun) {
    struct Move {
        int index;
        float value;
    };
    const std::vector<std::vector<Move>> movesBeforeRun = {
        {}, {{kCutoff1, 0.6f}}, {{kCutoff1, 0.6f}}, {{kBits, 0.2f}, {kFreq, 0.9f}}, {{kMix, 0.5f}}};
    constexpr std::size_t kRunFrames = 400;
    const std::vector<float>& input = host::renderInput();
    std::vector<float> in[2] = {std::vector<float>(kRunFrames), std::vector<float>(kRunFrames)};
    for (std::size_t i = 0; i < kRunFrames; ++i) {
        in[0][i] = input[2 * i];
        in[1][i] = input[2 * i + 1];
    }
    std::unique_ptr<host::HostedEffect> vst = testing_support::startedEffect();
    Lv2Instance lv2;
    ASSERT_TRUE(lv2.valid());
    for (int index = 0; index < kNumParams; ++index) {
        vst->setParameter(index, kBetweenSteps.values[index]);
        lv2.controls[index] = kBetweenSteps.values[index];
    }
    std::vector<float> vstOut(2 * kRunFrames), lv2Out(2 * kRunFrames);
    float* vstInputs[2] = {in[0].data(), in[1].data()};
    float* vstOutputs[2] = {vstOut.data(), vstOut.data() + kRunFrames};
    lv2.connectAudio(in[0].data(), in[1].data(), lv2Out.data(), lv2Out.data() + kRunFrames);
    lv2.activate();
    for (std::size_t run = 0; run < movesBeforeRun.size(); ++run) {
        for (const Move& move : movesBeforeRun[run]) {
            vst->setParameter(move.index, move.value);
            lv2.controls[move.index] = move.value;
        }
        vst->processReplacing(vstInputs, vstOutputs, static_cast<vst::Int32>(kRunFrames));
        lv2.run(static_cast<std::uint32_t>(kRunFrames));
        EXPECT_TRUE(sameBytes(lv2Out, vstOut)) << "run " << run;
    }
}

// In silence only the anti-denormal offsets reach the output: the LV2
// instance must seed and read the table as a VST 2.4 instance does.
TEST(Lv2Dsp, SilenceCarriesTheVstEditionsAntiDenormalOffsets) {
    constexpr std::size_t kFrames = 300;
    std::unique_ptr<host::HostedEffect> vst = testing_support::startedEffect();
    Lv2Instance lv2;
    ASSERT_TRUE(lv2.valid());
    const std::vector<float> silence(kFrames, 0.0f);
    std::vector<float> vstOut(2 * kFrames), lv2Out(2 * kFrames);
    float* vstInputs[2] = {const_cast<float*>(silence.data()), const_cast<float*>(silence.data())};
    float* vstOutputs[2] = {vstOut.data(), vstOut.data() + kFrames};
    vst->processReplacing(vstInputs, vstOutputs, static_cast<vst::Int32>(kFrames));
    lv2.connectAudio(silence.data(), silence.data(), lv2Out.data(), lv2Out.data() + kFrames);
    lv2.activate();
    lv2.run(kFrames);
    EXPECT_TRUE(sameBytes(lv2Out, vstOut));
    EXPECT_GT(*std::max_element(lv2Out.begin(), lv2Out.end()), 0.0f);
}

// The LV2 core asks an instance activated again to forget its past: the
// same input then gives the same output as the first time. (Without the
// quantiser, the anti-denormal offsets vanish in every sum, so the shared
// table's position does not matter here.)
TEST(Lv2Dsp, ActivatedAgainItStartsFromSilence) {
    Lv2Instance lv2;
    ASSERT_TRUE(lv2.valid());
    lv2.controls[kRezo1] = 0.9f;
    lv2.controls[kFreq] = 0.7f;
    lv2.controls[kInterpol] = 1.0f;
    lv2.controls[kIPolType] = 0.5f;
    const CallPattern blocks = {"blocks", {256}, false, false};
    const std::vector<float> first = renderLv2(lv2, blocks);
    lv2.deactivate();
    const std::vector<float> second = renderLv2(lv2, blocks);
    EXPECT_TRUE(sameBytes(first, second));
}

}  // namespace
