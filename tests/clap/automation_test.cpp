// The CLAP edition renders the VST 2.4 edition's bits: at every setting of
// the render table through the command-line host's bridge, and with
// parameter events at every offset of a block against a VST 2.4 host that
// processes up to the event's sample, sets the parameter and processes on.
//
// Each module keeps a process-wide anti-denormal table that every new
// instance reseeds and every sample advances: each comparison makes one new
// instance of each and runs both over the same number of samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "harness/clap_plugin.h"
#include "harness/loaded_plugin.h"
#include "host/raw/raw_render.h"
#include "parameters/parameters.h"

namespace {

bool sameBytes(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// CLAP's ranges hold the values a VST 2.4 host may send; only the settings
// beyond 0..1, which VST 2.4 stores as they are, have no CLAP value.
bool withinRange(const host::RenderSetting& setting) {
    return std::all_of(std::begin(setting.values), std::end(setting.values),
                       [](float value) { return value >= 0.0f && value <= 1.0f; });
}

TEST(ClapAutomation, RendersTheVstEditionsBytesAtEverySettingInRange) {
    int compared = 0;
    for (const host::RenderSetting& setting : host::renderSettings()) {
        if (!withinRange(setting)) continue;
        std::string error;
        std::unique_ptr<host::HostedEffect> vst = testing_support::startedEffect();
        std::unique_ptr<host::HostedEffect> clap =
            host::HostedEffect::create(testing_support::builtClapPlugin(), error);
        ASSERT_NE(clap, nullptr) << error;
        clap->start();
        const std::vector<float> expected = host::renderSetting(*vst, setting, error);
        ASSERT_FALSE(expected.empty()) << error;
        EXPECT_TRUE(sameBytes(host::renderSetting(*clap, setting, error), expected))
            << setting.name;
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

constexpr std::uint32_t kBlock = 64;
constexpr int kBlocks = 4;  // the changes come in the third

struct Change {
    int index;
    float value;  // normalized, as VST 2.4 takes it
    std::uint32_t offset;
};

// A busy setting for every filter, quantiser and interpolator path.
constexpr float kStart[kNumParams] = {0.6f, 0.7f, 0.4f, 0.7f, 0.8f, 0.5f,
                                      0.9f, 0.0f, 1.0f, 0.5f, 0.5f, 0.0f};

std::vector<Change> changesAt(std::uint32_t offset) {
    std::vector<Change> changes = {{kCutoff1, 0.2f, offset},
                                   {kFiltTyp1, 1.0f, offset},
                                   {kBits, 0.15f, offset},
                                   {kIPolType, 1.0f, offset}};
    // A second change later in the same block, where there is room.
    if (offset + 17 < kBlock) changes.push_back({kMix, 0.35f, offset + 17});
    return changes;
}

std::vector<float> signal(std::size_t frames, float scale) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = scale * static_cast<float>(static_cast<int>((i * 37) % 101) - 50) / 50.0f;
    return samples;
}

std::vector<float> renderVst(const std::vector<Change>& changes) {
    std::unique_ptr<host::HostedEffect> vst = testing_support::startedEffect();
    for (int index = 0; index < kNumParams; ++index) vst->setParameter(index, kStart[index]);
    std::vector<float> left = signal(kBlock * kBlocks, 0.8f),
                       right = signal(kBlock * kBlocks, -0.6f);
    std::vector<float> outLeft(left.size()), outRight(left.size());
    std::uint32_t done = 0;
    const auto run = [&](std::uint32_t until) {
        if (until == done) return;
        float* in[2] = {&left[done], &right[done]};
        float* out[2] = {&outLeft[done], &outRight[done]};
        vst->processReplacing(in, out, static_cast<vst::Int32>(until - done));
        done = until;
    };
    for (const Change& change : changes) {
        run(2 * kBlock + change.offset);
        vst->setParameter(change.index, change.value);
    }
    run(kBlock * kBlocks);
    outLeft.insert(outLeft.end(), outRight.begin(), outRight.end());
    return outLeft;
}

std::vector<float> renderClap(const std::vector<Change>& changes, bool inPlace = false) {
    std::unique_ptr<host::ClapInstance> clap = testing_support::activeClapInstance(kBlock);
    for (int index = 0; index < kNumParams; ++index)
        clap->queueValue(static_cast<clap::Id>(index),
                         static_cast<double>(kStart[index]) *
                             clap->parameters()[static_cast<std::size_t>(index)].maxValue);
    std::vector<float> left = signal(kBlock * kBlocks, 0.8f),
                       right = signal(kBlock * kBlocks, -0.6f);
    std::vector<float> outLeft(left.size()), outRight(left.size());
    for (std::uint32_t block = 0; block < kBlocks; ++block) {
        if (block == 2)
            for (const Change& change : changes)
                clap->queueValue(
                    static_cast<clap::Id>(change.index),
                    static_cast<double>(change.value) *
                        clap->parameters()[static_cast<std::size_t>(change.index)].maxValue,
                    change.offset);
        float* in[2] = {&left[block * kBlock], &right[block * kBlock]};
        float* out[2] = {&outLeft[block * kBlock], &outRight[block * kBlock]};
        EXPECT_EQ(clap->process(in, inPlace ? in : out, kBlock), clap::kProcessContinue);
    }
    if (inPlace) {
        left.insert(left.end(), right.begin(), right.end());
        return left;
    }
    outLeft.insert(outLeft.end(), outRight.begin(), outRight.end());
    return outLeft;
}

TEST(ClapAutomation, EventsAtEveryOffsetOfABlockRenderAsVstAutomationAtTheSameSample) {
    for (std::uint32_t offset = 0; offset < kBlock; ++offset) {
        const std::vector<Change> changes = changesAt(offset);
        EXPECT_TRUE(sameBytes(renderClap(changes), renderVst(changes))) << "offset " << offset;
    }
}

// The outputs the inputs' buffers, as CLAP allows for the in-place pair.
TEST(ClapAutomation, InPlaceBuffersRenderTheSameBytes) {
    const std::vector<Change> changes = changesAt(5);
    EXPECT_TRUE(sameBytes(renderClap(changes, true), renderVst(changes)));
}

}  // namespace
