/*
 * Pins the noise table, the random generators, the interpolators and the arc tangent to known
 * values, and checks that PluginTools gives the same results. The noise table, its seed and read
 * position and the random seed are shared by the whole process. captureKernelState() reads them
 * and restoreKernelState() puts them back, which the fixture does around each of its tests. The
 * interpolator and arc tangent tests outside the fixture depend on their arguments alone.
 */
#include "engine/kernels.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "tests/support/test_thread.h"
#include "tools/plugin_tools.h"

namespace {

using namespace engine;

// Comparing bits tells 0 from -0 and lets a NaN equal itself, which comparing floats does not.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// The generator that fills the table, written out independently.
std::vector<std::uint32_t> expectedTable(std::uint32_t& seed, bool positiveOnly) {
    // The seed is passed by reference and left where the table ends, so a second call gives the
    // table of the next seeding.
    std::vector<std::uint32_t> entries;
    for (int i = 0; i < kNoiseTableSize; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        seed = seed * 1234567u + 890123u;
        // The fixed bits set the exponent to 2^-67. The mask lets through the top seven fraction
        // bits, and the sign bit if negative entries are allowed, so magnitudes run from 6.776e-21
        // to just under 1.350e-20.
        entries.push_back(0x1E000000u | (seed & (positiveOnly ? 0x7F0000u : 0x807F0000u)));
    }
    return entries;
}

std::vector<std::uint32_t> tableBits() {
    const KernelState state = captureKernelState();
    std::vector<std::uint32_t> entries;
    for (float entry : state.noiseTable) entries.push_back(bitsOf(entry));
    return entries;
}

class KernelsTest : public ::testing::Test {
protected:
    // Tests elsewhere in the process may have moved the shared state, so it is reset before as
    // well as after.
    void SetUp() override { restoreKernelState(kKernelStateAtLoad); }
    void TearDown() override { restoreKernelState(kKernelStateAtLoad); }
};

TEST_F(KernelsTest, FirstSeedingOfTheProcessGivesTheKnownBitPatterns) {
    seedDenormalNoise(true);
    const auto entries = tableBits();
    // From seed 1: 1234567 + 890123 = 2124690 = 0x206B92, of which the mask keeps 0x200000.
    EXPECT_EQ(entries[0], 0x1E200000u);
    EXPECT_EQ(entries[1], 0x1E560000u);
    EXPECT_EQ(entries[2], 0x1E530000u);
    EXPECT_EQ(entries[3], 0x1E260000u);
}

// The sign mode masks only the stored entry, never the seed, so alternating the modes does not
// disturb the sequence.
TEST_F(KernelsTest, EverySeedingContinuesTheGeneratorInEitherSignMode) {
    std::uint32_t seed = 1;
    for (const bool positiveOnly : {true, false, true, false}) {
        seedDenormalNoise(positiveOnly);
        EXPECT_EQ(tableBits(), expectedTable(seed, positiveOnly))
            << "positiveOnly " << positiveOnly;
    }
    EXPECT_EQ(captureKernelState().noiseSeed, seed);
}

TEST_F(KernelsTest, NoiseIsAddedFromTheTableAsARing) {
    seedDenormalNoise(true);
    const KernelState state = captureKernelState();
    // Two full rounds and one call more: the last reads entry 0 again and leaves the position at
    // 1, which the check after the loop needs.
    for (int call = 0; call < 2 * kNoiseTableSize + 1; ++call) {
        float sample = 0.0f;
        addDenormalNoise(&sample);
        EXPECT_TRUE(bitsOf(sample) == bitsOf(state.noiseTable[call % kNoiseTableSize])) << call;
        EXPECT_GE(sample, 6.776e-21f);
        EXPECT_LE(sample, 1.350e-20f);
    }
    float sample = 0.25f;
    addDenormalNoise(&sample);
    // Floats near 0.25 are about 3e-8 apart, so the noise is lost in rounding and the sample stays
    // 0.25.
    EXPECT_EQ(sample, 0.25f + state.noiseTable[1]);
}

TEST_F(KernelsTest, RandomGeneratorsShareOneStateAndStartFromOne) {
    // The seed goes from 1 to 16807, and 16807 / 2^31 = 7.826369e-6.
    EXPECT_FLOAT_EQ(randomMultiplicative(), 7.826369e-6f);
    EXPECT_FLOAT_EQ(randomMultiplicative(), 0.1315378f);
    EXPECT_EQ(captureKernelState().randomSeed, 16807u * 16807u);

    restoreKernelState(kKernelStateAtLoad);
    // The seed becomes 214013 + 2531011 = 2745024, and 2745024 / 2^30 - 1 = -0.9974435. The next
    // seed is negative when read as signed, which takes the second result below -1.
    EXPECT_FLOAT_EQ(randomCongruential(1.0f), -0.9974435f);
    EXPECT_FLOAT_EQ(randomCongruential(1.0f), -1.8728050f);

    restoreKernelState(kKernelStateAtLoad);
    randomMultiplicative();
    // The second generator continues from the 16807 the first one left. Its argument does not
    // enter the seed.
    const std::uint32_t expected = 16807u * 214013u + 2531011u;
    randomCongruential(0.5f);
    EXPECT_EQ(captureKernelState().randomSeed, expected);
}

TEST(InterpolatorTest, LinearEndsAndExtrapolation) {
    EXPECT_EQ(interpolateLinear(0.0f, 0.3f, 0.7f), 0.3f);
    // Written with the kernel's own steps, because (0.7f - 0.3f) + 0.3f need not round to 0.7f.
    EXPECT_EQ(interpolateLinear(1.0f, 0.3f, 0.7f), (0.7f - 0.3f) + 0.3f);
    EXPECT_FLOAT_EQ(interpolateLinear(2.0f, 0.3f, 0.7f), 1.1f);
    EXPECT_NEAR(interpolateLinear(-1.0f, 0.3f, 0.7f), -0.1f, 1e-7f);
}

TEST(InterpolatorTest, BSplineKeepsConstantsAndSmoothsAPulse) {
    for (const float k : {0.0f, 1.0f, -0.37f, 123.5f})
        for (const float t : {0.0f, 0.25f, 0.5f, 1.0f})
            EXPECT_EQ(interpolateBSpline(t, k, k, k, k), k);
    // Only the second point is 1, so the result is that point's weight: 2/3 at its own end, 1/6 at
    // the far end.
    EXPECT_FLOAT_EQ(interpolateBSpline(0.0f, 0.0f, 1.0f, 0.0f, 0.0f), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(interpolateBSpline(1.0f, 0.0f, 1.0f, 0.0f, 0.0f), 1.0f / 6.0f);
    // The coefficients are formed in double: a single-precision c0 would
    // round (a + c) / 6 + b * 2/3 differently here.
    EXPECT_EQ(interpolateBSpline(0.0f, 0.1f, 0.7f, 0.3f, 0.9f),
              static_cast<float>(static_cast<double>(0.1f + 0.3f) * (1.0 / 6.0) +
                                 static_cast<double>(0.7f) * (2.0 / 3.0)));
}

TEST(InterpolatorTest, QuinticPassesThroughItsInnerPoints) {
    for (const float a : {-1.0f, 0.0f, 2.5f})
        for (const float d : {-3.0f, 0.5f}) {
            // Exact at 0 for any outer points; at 1 the terms have to add up, so rounding is
            // allowed for.
            EXPECT_EQ(interpolateQuintic(0.0f, a, 0.2f, 0.8f, d), 0.2f);
            EXPECT_FLOAT_EQ(interpolateQuintic(1.0f, a, 0.2f, 0.8f, d), 0.8f);
        }
}

TEST(FastArcTangentTest, MatchesTheArcTangentOnTheUnitRangeAndIsOdd) {
    EXPECT_EQ(fastArcTangent(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(fastArcTangent(1.0f), 0.7853984f);
    // Outside the unit range the formula drifts: the true arc tangent of 2 is about 1.1071.
    EXPECT_NEAR(fastArcTangent(2.0f), 1.1114f, 1e-4f);
    for (int i = -1000; i <= 1000; ++i) {
        const float x = static_cast<float>(i) / 1000.0f;
        EXPECT_EQ(fastArcTangent(-x), -fastArcTangent(x));
        // The formula's own error, plus the rounding of its single-precision steps.
        EXPECT_NEAR(fastArcTangent(x), std::atan(static_cast<double>(x)), 2.7e-7 + 1.2e-7) << x;
    }
}

TEST_F(KernelsTest, TheToolboxOperationsAreTheKernels) {
    PluginTools tools;
    // Includes positions on both sides of 0 to 1, where the interpolators extrapolate.
    for (const float t : {-0.5f, 0.0f, 0.3f, 1.0f, 1.7f}) {
        EXPECT_EQ(bitsOf(tools.interpolateLinear(t, 0.1f, -0.9f)),
                  bitsOf(interpolateLinear(t, 0.1f, -0.9f)));
        EXPECT_EQ(bitsOf(tools.interpolateBSpline(t, 0.1f, -0.9f, 0.4f, 0.3f)),
                  bitsOf(interpolateBSpline(t, 0.1f, -0.9f, 0.4f, 0.3f)));
        EXPECT_EQ(bitsOf(tools.interpolateQuintic(t, 0.1f, -0.9f, 0.4f, 0.3f)),
                  bitsOf(interpolateQuintic(t, 0.1f, -0.9f, 0.4f, 0.3f)));
        EXPECT_EQ(bitsOf(tools.fastArcTangent(t)), bitsOf(fastArcTangent(t)));
    }
    // From here on the toolbox must work on the shared state itself, since the results are read
    // back through captureKernelState().
    tools.seedDenormalNoise(true);
    EXPECT_EQ(tableBits()[0], 0x1E200000u);
    float sample = 0.0f;
    tools.addDenormalNoise(&sample);
    EXPECT_EQ(bitsOf(sample), 0x1E200000u);
    EXPECT_EQ(captureKernelState().noiseIndex, 1);
    EXPECT_FLOAT_EQ(tools.randomMultiplicative(), 7.826369e-6f);
    // The draw above moved the random seed that both generators use.
    restoreKernelState(kKernelStateAtLoad);
    EXPECT_FLOAT_EQ(tools.randomCongruential(1.0f), -0.9974435f);
}

// A suite name of its own, with the same resetting of the shared state.
class KernelsConcurrencyTest : public KernelsTest {};

// Instances on several threads share the one read position while new
// instances reseed the table; every sample still gets a valid entry.
TEST_F(KernelsConcurrencyTest, EveryReadStaysInsideTheTable) {
    // Seeded before any thread starts, or early reads could find the table that SetUp() restored.
    seedDenormalNoise(true);
    std::vector<testing_support::TestThread> threads;
    std::vector<int> invalid(4, 0);
    for (int worker = 0; worker < 4; ++worker) {
        threads.emplace_back([worker, &invalid] {
            for (int i = 0; i < 200000; ++i) {
                float sample = 0.0f;
                addDenormalNoise(&sample);
                // Written as a negation so that a NaN counts as invalid too. Each worker counts in
                // its own element, so the counters need no lock.
                if (!(sample >= 6.776e-21f && sample <= 1.350e-20f)) ++invalid[worker];
            }
        });
    }
    threads.emplace_back([] {
        for (int i = 0; i < 2000; ++i) seedDenormalNoise(true);
    });
    for (auto& thread : threads) thread.join();
    for (int worker = 0; worker < 4; ++worker) EXPECT_EQ(invalid[worker], 0) << worker;
    const std::int32_t index = captureKernelState().noiseIndex;
    EXPECT_GE(index, 0);
    EXPECT_LT(index, kNoiseTableSize);
}

}  // namespace
