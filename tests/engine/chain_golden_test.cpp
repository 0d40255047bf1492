// Golden renders: a fixed signal through named settings, kept as hashes of the
// output bits, so that any change to the chain's arithmetic shows. After a
// deliberate change, CRUMBLER_PRINT_GOLDEN=1 prints the new table.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/chain.h"
#include "engine/reference_chain.h"
#include "tests/engine/chain_fixture.h"

namespace {

using namespace engine;
using namespace chain_test;

// One recorded render. The name labels a failure or a printed row, and the hash is compared only
// when the table is not being printed.
struct Golden {
    const char* name;
    Program program;
    std::uint64_t hash;
};

// Slots that are not listed keep their default, so a change to defaultProgram() also moves the
// hashes of the rows built here. A slot listed twice takes its last value.
Program with(std::initializer_list<std::pair<ProgramSlot, float>> values) {
    Program program = defaultProgram();
    for (const auto& [slot, value] : values) program[slot] = value;
    return program;
}

// Must stay above kGoldens: objects in one file are initialised in order of definition, and
// heavyWith() copies this one while that table is being built.
const Program kHeavy = with({{kSlotCutoff1, 0.3f},
                             {kSlotFiltTyp1, 1.0f},
                             {kSlotRezo1, 0.5f},
                             {kSlotBits, 0.3f},
                             {kSlotRedType, 1.0f},
                             {kSlotFreq, 0.5f},
                             {kSlotInterpol, 0.7f},
                             {kSlotIPolType, 0.5f},
                             {kSlotCutoff2, 0.7f},
                             {kSlotRezo2, 0.5f},
                             {kSlotMix, 0.8f}});

Program heavyWith(ProgramSlot slot, float value) {
    Program program = kHeavy;
    program[slot] = value;
    return program;
}

const Golden kGoldens[] = {
    {"default", defaultProgram(), 0x92d0b3bab77e0db7ull},
    {"heavy B-spline", kHeavy, 0x08fc1a7cd905f14dull},
    {"heavy sine", heavyWith(kSlotIPolType, 1.0f), 0x17479fdfb3f06166ull},
    {"heavy linear, cut toward zero",
     with({{kSlotBits, 0.05f},
           {kSlotFreq, 0.9f},
           {kSlotInterpol, 1.0f},
           {kSlotCutoff2, 0.4f},
           {kSlotRezo2, 0.9f},
           {kSlotFiltTyp2, 1.0f}}),
     0x4ff879241a46abfbull},
    {"screaming resonance",
     with({{kSlotCutoff1, 0.9f},
           {kSlotRezo1, 1.0f},
           {kSlotCutoff2, 0.2f},
           {kSlotRezo2, 1.0f},
           {kSlotMix, 0.5f}}),
     0xbbe7cb55bbfd7ce9ull},
    {"beyond the ranges",
     with({{kSlotCutoff1, 1.1f},
           {kSlotRezo1, 1.2f},
           {kSlotBits, -0.2f},
           {kSlotFreq, -0.3f},
           {kSlotInterpol, 1.4f},
           {kSlotIPolType, 1.0f},
           {kSlotMix, 1.3f}}),
     0xbe186c448ea18a23ull},
};

// Each byte is mixed in by an exclusive or and then a multiplication modulo 2^64, so the result
// depends on the order of the bytes: left before right, frame after frame.
std::uint64_t hashOf(const StereoSignal& signal) {
    std::uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](float value) {
        // Every NaN counts as one pattern, because its sign and payload may differ between
        // machines. Other values go in by their bits, so 0 and -0 hash differently.
        const std::uint32_t bits =
            std::isnan(value) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(value);
        for (int byte = 0; byte < 4; ++byte) {
            // Shifting takes the lowest byte first whatever the machine's byte order.
            hash ^= (bits >> (8 * byte)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (std::size_t i = 0; i < signal.frames(); ++i) {
        add(signal.left[i]);
        add(signal.right[i]);
    }
    return hash;
}

std::uint64_t goldenRender(ChainFunction form, const Program& program) {
    // The noise belongs to the process and not to ChainState. Without this reset a render would
    // depend on those before it, and the two forms could not be compared.
    resetNoiseAsAtFirstEffect();
    ChainState state;
    return hashOf(render(form, state, program, testSignal(4096), 256));
}

TEST(ChainGoldenTest, NamedSettingsRenderAsRecorded) {
    // Only the variable's presence counts: even an empty value or 0 turns printing on.
    const bool print = std::getenv("CRUMBLER_PRINT_GOLDEN") != nullptr;
    for (const Golden& golden : kGoldens) {
        const std::uint64_t product = goldenRender(processChain, golden.program);
        // Checked in print mode too, so a new table taken from a product that differs from the
        // reference comes with a failure.
        EXPECT_EQ(goldenRender(reference::processChain, golden.program), product) << golden.name;
        if (print)
            std::printf("%-32s 0x%016llxull\n", golden.name,
                        static_cast<unsigned long long>(product));
        else
            EXPECT_EQ(product, golden.hash) << golden.name;
    }
}

}  // namespace
