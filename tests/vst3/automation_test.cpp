// Automation through the built VST3 module sounds as VST 2.4 automation at
// the same samples: every parameter change applied at its sample offset, the
// block split there, whatever the blocks' sizes, calls without audio and
// program changes included.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "harness/loaded_plugin.h"
#include "harness/loaded_vst3.h"
#include "parameters/parameters.h"
#include "tests/support/installed_bank.h"
#include "tests/vst3/automation_render.h"

namespace {

using vst3_test::Change;
using vst3_test::StereoRun;

constexpr std::size_t kFrames = 24000;

// A value on the parameter's grid, which VST 2.4 and VST3 store alike: any
// sixty-fourth for a continuous parameter, a step for a switch.
double valueFor(int index, std::uint32_t draw) {
    switch (index) {
        case kFiltTyp1:
        case kFiltTyp2:
        case kRedType: return static_cast<double>(draw % 2);
        case kIPolType: return static_cast<double>(draw % 3) * 0.5;
        default: return static_cast<double>(draw % 65) / 64.0;
    }
}

// Changes of every parameter at frames a host's automation gives: several in
// one block, several at one frame, at block starts and ends, now and then a
// program, alone at its frame (the interface orders no two parameters'
// changes at one offset, and a program sets all the others).
std::vector<Change> automation() {
    // A busy program to start from.
    std::vector<Change> changes = {{0, vst3_test::kProgramId, 20.0 / 31.0}};
    std::uint32_t draw = 777;
    std::int64_t frame = 1;
    while (frame < static_cast<std::int64_t>(kFrames)) {
        draw = draw * 1103515245u + 12345u;
        const int index = static_cast<int>((draw >> 16) % kNumParams);
        draw = draw * 1103515245u + 12345u;
        changes.push_back({frame, static_cast<vst3::ParamID>(index), valueFor(index, draw >> 16)});
        if ((draw >> 20) % 17 == 0) {
            changes.push_back(
                {++frame, vst3_test::kProgramId, static_cast<double>((draw >> 8) % 32) / 31.0});
            ++frame;
        }
        draw = draw * 1103515245u + 12345u;
        frame += (draw >> 16) % 3 == 0 ? 0 : static_cast<std::int64_t>((draw >> 16) % 301);
    }
    return changes;
}

TEST(Vst3Automation, SoundsAsVst2AutomationAtTheSameSamples) {
    // The VST 2.4 edition finds its factory programs installed; the VST3
    // edition carries them.
    const testing_support::InstalledBank factory(CRUMBLER_FACTORY_BANK);
    const std::vector<Change> changes = automation();
    StereoRun vst2(kFrames);
    {
        std::unique_ptr<host::HostedEffect> effect = testing_support::startedEffect();
        vst3_test::renderVst2(*effect, vst2, changes);
    }
    struct Blocks {
        const char* name;
        std::vector<std::int32_t> sizes;
    };
    const Blocks cases[] = {
        {"512", {512}},
        {"a host's cycles split by its automation", {1000, 24, 904, 0, 1, 63, 2048}},
        {"1 and calls without audio", {1, 0, 1, 1, 0, 0, 3}},
        {"4096", {4096}},
    };
    for (const Blocks& blocks : cases) {
        StereoRun vst3(kFrames);
        std::unique_ptr<host::Vst3Instance> instance = testing_support::startedVst3Instance();
        vst3_test::renderVst3(*instance, vst3, changes, blocks.sizes);
        EXPECT_EQ(vst3_test::firstDifference(vst2, vst3), -1) << "blocks " << blocks.name;
    }
}

}  // namespace
