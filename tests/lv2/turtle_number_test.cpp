// The numbers of the bundle's Turtle: hosts read a literal as a double and
// store it as a float, and a preset must give back the value the VST 2.4
// edition's bank holds, to the bit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "lv2/turtle/bundle_turtle.h"

namespace {

float asHostsReadIt(const std::string& text) {
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

TEST(Lv2Turtle, EveryNumberReadsBackAsItsFloatAndIsNoInteger) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<float> values = {0.0f, 0.5f, 1.0f, 0.85f, 0.99f, 0.03f, 1e-7f, 2.0f};
    for (int i = 0; i < 200000; ++i) values.push_back(unit(random));
    for (const float value : values) {
        const std::string text = crumbler_lv2::turtleNumber(value);
        const float back = asHostsReadIt(text);
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
        ASSERT_NE(text.find_first_of(".e"), std::string::npos) << text;
    }
}

}  // namespace
