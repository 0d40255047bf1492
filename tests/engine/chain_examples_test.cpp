// The chain's worked examples, run through the product form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/chain.h"
#include "engine/kernels.h"
#include "engine/reference_chain.h"
#include "tests/engine/chain_fixture.h"

namespace {

using namespace engine;
using namespace chain_test;

// Freq giving hold length n: (1 - Freq) * 49 + 1 lands inside [n, n + 1).
float freqForHoldLength(int n) { return 1.0f - (static_cast<float>(n) - 0.5f) / 49.0f; }

// Puts the same values on both channels, so one list of expected samples serves for left and
// right.
StereoSignal constantPairs(const std::vector<float>& values) {
    return StereoSignal{values, values};
}

// Takes the state from the caller, so that a test can change the program between two runs and
// carry on in the middle of a hold period.
StereoSignal run(const Program& program, const StereoSignal& input, ChainState& state) {
    return render(processChain, state, program, input, input.frames());
}

StereoSignal run(const Program& program, const StereoSignal& input) {
    ChainState state;
    return run(program, input, state);
}

// The tolerance is relative, about six significant digits, so an expected 0 must be met exactly. A
// size mismatch leaves only this function, not the calling test.
void expectSignificant(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 6e-6f * std::fabs(expected[i])) << "sample " << i;
}

struct HoldRow {
    const char* name;
    float ipolType;
    float interpol;
    std::vector<float> stage;
};

// With hold length 3 only 0.1 and 0.4 are captured, and t runs 1/3, 2/3, 1 in each period. Linear
// rises from the previous capture, at first 0: 0.0333, 0.0667, 0.1. The B-spline weights the
// newest capture by t^3 / 6, so the first period ends at 0.1 / 6 = 0.0167. Sine adds the last
// difference times sin(t * 90 degrees) to the newest capture: 0.4 + 0.3 * 0.5 = 0.55. Interpol
// blends this with the plain held value.
TEST(ChainExamplesTest, HoldLengthThreeFromConstruction) {
    const HoldRow rows[] = {
        {"linear, Interpol 0", 0.0f, 0.0f, {0.1f, 0.1f, 0.1f, 0.4f, 0.4f, 0.4f}},
        {"B-spline, Interpol 0", 0.5f, 0.0f, {0.1f, 0.1f, 0.1f, 0.4f, 0.4f, 0.4f}},
        {"sine, Interpol 0", 1.0f, 0.0f, {0.1f, 0.1f, 0.1f, 0.4f, 0.4f, 0.4f}},
        {"linear, Interpol 1", 0.0f, 1.0f, {0.0333333f, 0.0666667f, 0.1f, 0.2f, 0.3f, 0.4f}},
        {"linear, Interpol 0.5", 0.0f, 0.5f, {0.0666667f, 0.0833333f, 0.1f, 0.3f, 0.35f, 0.4f}},
        {"B-spline, Interpol 1",
         0.5f,
         1.0f,
         {0.000617284f, 0.00493827f, 0.0166667f, 0.0395062f, 0.0771605f, 0.133333f}},
        {"sine, Interpol 1", 1.0f, 1.0f, {0.15f, 0.186603f, 0.2f, 0.55f, 0.659808f, 0.7f}},
    };
    const StereoSignal input = constantPairs({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    for (const HoldRow& row : rows) {
        SCOPED_TRACE(row.name);
        Program program = transparentProgram();
        program[kSlotFreq] = freqForHoldLength(3);
        program[kSlotIPolType] = row.ipolType;
        program[kSlotInterpol] = row.interpol;
        const StereoSignal output = run(program, input);
        expectSignificant(output.left, row.stage);
        expectSignificant(output.right, row.stage);
    }
}

TEST(ChainExamplesTest, HoldLengthFourRisesFromThePreviousCaptureToTheNewest) {
    Program program = transparentProgram();
    program[kSlotFreq] = freqForHoldLength(4);
    program[kSlotInterpol] = 1.0f;
    const StereoSignal output =
        run(program, constantPairs({0.2f, 0.2f, 0.2f, 0.2f, 0.6f, 0.6f, 0.6f, 0.6f}));
    // The first period rises from the zero of a new state, so only the second is checked: from 0.2
    // to 0.6 in quarters, giving 0.3, 0.4, 0.5 and 0.6.
    const std::vector<float> lastPeriod(output.left.begin() + 4, output.left.end());
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(lastPeriod[i], 0.2f + 0.4f * 0.25f * static_cast<float>(i + 1)) << i;
    // Compared exactly, so the expected value is built with the same difference, product and sum;
    // the rounding may leave it a little off the literal 0.6f.
    EXPECT_EQ(lastPeriod[3], (0.6f - 0.2f) * 1.0f + 0.2f);
}

// A hold length that drops under the count reached gives a fraction over 1
// once; the next sample captures.
TEST(ChainExamplesTest, ShorteningTheHoldMidPeriodExtrapolatesOnceThenCaptures) {
    Program program = transparentProgram();
    program[kSlotFreq] = freqForHoldLength(4);
    program[kSlotInterpol] = 1.0f;
    ChainState state;
    run(program, constantPairs({0.2f, 0.2f, 0.2f, 0.2f, 0.6f, 0.6f, 0.6f}), state);
    // Seven samples are one full period of four and three samples of the next, which began by
    // capturing 0.6 with 0.2 before it. The next sample raises the count to 4, already past the
    // new hold length of 2.
    ASSERT_EQ(state.holdCounter, 3.0f);
    program[kSlotFreq] = freqForHoldLength(2);
    const StereoSignal output = run(program, constantPairs({0.6f, 0.9f}), state);
    EXPECT_FLOAT_EQ(output.left[0], 0.2f + 0.4f * 2.0f);  // t = 4 / 2
    EXPECT_FLOAT_EQ(output.left[1], 0.6f + 0.3f * 0.5f);  // captured 0.9, t = 1 / 2
}

TEST(ChainExamplesTest, HoldLengthFiftyCapturesEveryFiftiethSample) {
    Program program = transparentProgram();
    program[kSlotFreq] = 0.0f;
    std::vector<float> ramp(160);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i + 1) / 200.0f;
    const StereoSignal output = run(program, constantPairs(ramp));
    // Interpol is 0 here, so the output is the bare capture: i / 50 * 50 is the index where the
    // period began, 50 for i = 73. The 160 samples cover three full periods and the start of a
    // fourth.
    for (std::size_t i = 0; i < ramp.size(); ++i) EXPECT_EQ(output.left[i], ramp[i / 50 * 50]) << i;
}

TEST(ChainExamplesTest, HoldLengthSpansOneToFifty) {
    EXPECT_EQ(holdLengthFor(1.0f), 1.0f);
    // The step lies between these two values: 0.0204 * 49 + 1 = 1.9996 is cut to 1, while 0.0205 *
    // 49 + 1 = 2.0045 is cut to 2.
    EXPECT_EQ(holdLengthFor(0.9796f), 1.0f);
    EXPECT_EQ(holdLengthFor(0.9795f), 2.0f);
    EXPECT_EQ(holdLengthFor(0.0f), 50.0f);
    EXPECT_EQ(holdLengthFor(freqForHoldLength(3)), 3.0f);
}

struct QuantiseCase {
    float bits;
    float redType;
    float input;
    float expected;
};

TEST(ChainExamplesTest, QuantiserCutsTowardZeroOrRoundsDown) {
    // The expected values follow from the steps per unit, 2 at Bits 0 and 25.4 at Bits 0.3. There
    // 0.1 is 2.54 steps and is cut to 2, while -0.1 with RedType 1 goes down to -3. Bits 1 leaves
    // the sample alone, but just below it there are slightly fewer than 80 steps, so 0.5 falls
    // short of 40 and gives 39.
    const QuantiseCase cases[] = {
        {0.0f, 0.0f, 0.4f, 0.0f},
        {0.0f, 0.0f, -0.4f, 0.0f},
        {0.0f, 1.0f, 0.4f, 0.0f},
        {0.0f, 1.0f, -0.4f, -0.5f},
        {0.0f, 0.0f, 0.75f, 0.5f},
        {0.0f, 1.0f, -0.75f, -1.0f},
        {0.3f, 0.0f, 0.1f, 2.0f / 25.4f},
        {0.3f, 1.0f, -0.1f, -3.0f / 25.4f},
        {1.0f, 0.0f, 0.123f, 0.123f},
        {1.0f, 1.0f, -0.123f, -0.123f},
        {std::nextafter(1.0f, 0.0f), 0.0f, 0.5f, 39.0f / 80.0f},
        // An input beyond what a 32-bit integer holds cuts to -2^31 steps,
        // as the processor's conversion does.
        {0.0f, 0.0f, 3e9f, -1.0f},
    };
    for (const QuantiseCase& c : cases) {
        Program program = transparentProgram();
        program[kSlotBits] = c.bits;
        program[kSlotRedType] = c.redType;
        const StereoSignal output = run(program, constantPairs({c.input}));
        EXPECT_NEAR(output.left[0], c.expected, 1e-6f)
            << "Bits " << c.bits << " RedType " << c.redType << " input " << c.input;
    }
}

TEST(ChainExamplesTest, WetPathIsClippedButTheDryPartIsNot) {
    Program program = defaultProgram();
    EXPECT_EQ(run(program, constantPairs({2.0f, 2.0f, -2.0f})).left,
              (std::vector<float>{1.0f, 1.0f, -1.0f}));
    program[kSlotMix] = 0.5f;
    // The wet half is clipped to 1 and the dry half is not: 0.5 * 1 + 0.5 * 2 = 1.5.
    EXPECT_EQ(run(program, constantPairs({2.0f})).left[0], 1.5f);
}

TEST(ChainExamplesTest, DefaultProgramIsTheInputThroughTwoLowPassFilters) {
    const StereoSignal input = testSignal(2000);
    const StereoSignal output = run(defaultProgram(), input);
    // Each filter needs its own state, as the second runs on the output of the first. The
    // comparison works because the other stages of the default program pass the signal on, and the
    // left test signal stays within 0.75, clear of the clipping.
    ResonantFilter first;
    ResonantFilter second;
    for (std::size_t i = 0; i < input.frames(); ++i) {
        const float once = reference::runFilterChannel(first, kLeft, 1.0f, 0.0f, input.left[i]);
        const float twice = reference::runFilterChannel(second, kLeft, 1.0f, 0.0f, once);
        ASSERT_NEAR(output.left[i], twice, 1e-7f) << i;
    }
}

TEST(ChainExamplesTest, MixZeroReturnsTheInputExactlyWhateverTheWetPathDoes) {
    Program program = transparentProgram();
    program[kSlotCutoff1] = 0.3f;
    program[kSlotRezo1] = 0.9f;
    program[kSlotBits] = 0.1f;
    program[kSlotFreq] = 0.4f;
    program[kSlotInterpol] = 0.7f;
    program[kSlotIPolType] = 1.0f;
    program[kSlotRezo2] = 1.0f;
    program[kSlotMix] = 0.0f;
    StereoSignal input = testSignal(5000);
    // Both values lie outside [-1, 1], so they would come back changed if the dry signal were
    // clipped or if any of the wet signal were mixed in.
    input.left[100] = 3.5f;
    input.right[200] = -7.0f;
    const StereoSignal output = run(program, input);
    for (std::size_t i = 0; i < input.frames(); ++i) {
        ASSERT_EQ(output.left[i], input.left[i]) << i;
        ASSERT_EQ(output.right[i], input.right[i]) << i;
    }
}

TEST(ChainExamplesTest, NoFramesChangesNothing) {
    ChainState state;
    // A first render moves the state away from its initial values, so that a call which wrongly
    // reset it would show up too.
    render(processChain, state, defaultProgram(), testSignal(300), 300);
    const ChainState before = state;
    const std::int32_t noiseBefore = captureKernelState().noiseIndex;
    float left[1] = {0.5f};
    float right[1] = {0.25f};
    const float* inputs[2] = {left, right};
    float* outputs[2] = {left, right};
    // Negative counts must act like zero. INT32_MIN is included because it has no positive
    // counterpart and would become a huge count if converted to unsigned.
    for (const std::int32_t frames : {0, -1, INT32_MIN}) {
        processChain(state, defaultProgram().data(), inputs, outputs, frames);
        EXPECT_EQ(std::memcmp(&state, &before, sizeof state), 0) << frames;
        EXPECT_EQ(left[0], 0.5f);
        EXPECT_EQ(right[0], 0.25f);
        // The noise belongs to the process and not to the state, so the comparison of states would
        // miss a call that moved it on.
        EXPECT_EQ(captureKernelState().noiseIndex, noiseBefore);
    }
}

}  // namespace
