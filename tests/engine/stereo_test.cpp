// The lane operations that stand in for library calls must give their bits
// for every float, not just the ones a signal usually reaches.
#include "engine/stereo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tests/engine/chain_fixture.h"

namespace {

using namespace engine;

float cutToInt32(float value) {
    if (value >= -2147483648.0f && value < 2147483648.0f)
        return static_cast<float>(static_cast<std::int32_t>(value));
    return -2147483648.0f;
}

std::vector<float> probeValues() {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.5f,
                                 -0.5f,
                                 1.0f,
                                 -1.0f,
                                 1.5f,
                                 -1.5f,
                                 4194304.5f,
                                 -4194304.5f,
                                 8388607.5f,
                                 -8388607.5f,
                                 8388608.0f,
                                 -8388609.0f,
                                 2147483520.0f,
                                 2147483648.0f,
                                 -2147483648.0f,
                                 -2147483904.0f,
                                 1e-40f,
                                 -1e-40f,
                                 3e38f,
                                 -3e38f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 random(7);
    for (int i = 0; i < 1000000; ++i)
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    std::uniform_real_distribution<float> nearby(-200.0f, 200.0f);
    for (int i = 0; i < 100000; ++i) values.push_back(nearby(random));
    return values;
}

TEST(StereoLanesTest, FloorAndCutMatchTheScalarRulesOnBothLanes) {
    for (const float value : probeValues()) {
        const Stereo pair = stereo(value, -value);
        const Stereo floored = floorOf(pair);
        const Stereo cut = truncatedToInt32(pair);
        ASSERT_TRUE(chain_test::sameBits(leftOf(floored), std::floor(value))) << value;
        ASSERT_TRUE(chain_test::sameBits(rightOf(floored), std::floor(-value))) << value;
        ASSERT_TRUE(chain_test::sameBits(leftOf(cut), cutToInt32(value))) << value;
        ASSERT_TRUE(chain_test::sameBits(rightOf(cut), cutToInt32(-value))) << value;
    }
}

#if defined(CRUMBLER_SSE41_FLOOR)
TEST(StereoLanesTest, TheSse41FloorMatchesTheScalarFloor) {
    if (!__builtin_cpu_supports("sse4.1")) GTEST_SKIP() << "no SSE4.1 on this processor";
    for (const float value : probeValues()) {
        const Stereo floored = floorBySse41(stereo(value, -value));
        ASSERT_TRUE(chain_test::sameBits(leftOf(floored), std::floor(value))) << value;
        ASSERT_TRUE(chain_test::sameBits(rightOf(floored), std::floor(-value))) << value;
    }
}
#endif

TEST(StereoLanesTest, ClipKeepsNaNAndLimitsTheRest) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(leftOf(clipToUnit(stereo(nan, 0.0f)))));
    EXPECT_EQ(leftOf(clipToUnit(stereo(3.0f, -3.0f))), 1.0f);
    EXPECT_EQ(rightOf(clipToUnit(stereo(3.0f, -3.0f))), -1.0f);
    EXPECT_EQ(rightOf(clipToUnit(stereo(0.0f, -0.25f))), -0.25f);
}

}  // namespace
