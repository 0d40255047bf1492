// The twelve parameters through the params extension: their descriptions,
// their texts both ways, and what a host's bad values and ids do (nothing
// harmful: NaN and unknown ids are refused, everything else clamped).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "harness/clap_plugin.h"
#include "parameters/parameter_model.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ClapParameters, TwelveAutomatableParametersWithTheVstIdsAndSteppedSwitches) {
    auto instance = testing_support::clapInstance();
    ASSERT_EQ(instance->parameters().size(), static_cast<std::size_t>(kNumParams));
    for (int index = 0; index < kNumParams; ++index) {
        const clap::ParamInfo& info = instance->parameters()[static_cast<std::size_t>(index)];
        SCOPED_TRACE(info.name);
        EXPECT_EQ(info.id, static_cast<clap::Id>(index));
        EXPECT_STREQ(info.name, parameters::kDescriptors[index].name);
        EXPECT_NE(info.flags & clap::kParamIsAutomatable, 0u);
        const parameters::Quantisation steps = parameters::kDescriptors[index].quantisation;
        const bool stepped = steps != parameters::Quantisation::none;
        EXPECT_EQ((info.flags & clap::kParamIsStepped) != 0, stepped);
        EXPECT_EQ(info.minValue, 0.0);
        EXPECT_EQ(info.maxValue, steps == parameters::Quantisation::halfSteps ? 2.0 : 1.0);
        EXPECT_EQ(info.defaultValue,
                  static_cast<double>(parameters::kDefaultValues[index]) * info.maxValue);
    }
    clap::ParamInfo info{};
    EXPECT_FALSE(instance->params()->getInfo(&instance->plugin(), kNumParams, &info));
    EXPECT_FALSE(instance->params()->getInfo(&instance->plugin(), 0, nullptr));
}

// Every text the plug-in shows reads back as a value that shows the same
// text, with or without the unit.
TEST(ClapParameters, EveryTextReadsBackAsTheValueThatShowsIt) {
    auto instance = testing_support::activeClapInstance();
    for (const clap::ParamInfo& info : instance->parameters()) {
        for (int step = 0; step <= 20; ++step) {
            const double value = info.minValue + (info.maxValue - info.minValue) * step / 20.0;
            const std::optional<std::string> text = instance->text(info.id, value);
            ASSERT_TRUE(text) << info.name;
            const std::optional<double> read = instance->valueOfText(info.id, *text);
            ASSERT_TRUE(read) << info.name << " '" << *text << "'";
            EXPECT_EQ(instance->text(info.id, *read), text) << info.name;
            const std::string bare = text->substr(0, text->find(' '));
            EXPECT_EQ(instance->text(info.id, instance->valueOfText(info.id, bare).value_or(-1)),
                      text)
                << info.name << " '" << bare << "'";
        }
    }
    EXPECT_EQ(instance->text(kBits, 0.5), "17.0 Bits");
    EXPECT_EQ(instance->text(kFreq, 0.0), "882 Hz");
    EXPECT_EQ(instance->text(kIPolType, 1.0), "Spline");
    EXPECT_EQ(instance->text(kFiltTyp1, 1.0), "HP");
    EXPECT_FALSE(instance->valueOfText(kCutoff1, "loud"));
    EXPECT_FALSE(instance->valueOfText(kNumParams, "50 %"));
}

TEST(ClapParameters, BadValuesAndIdsAreRefusedOrClampedWithoutHarm) {
    auto instance = testing_support::clapInstance();
    const struct {
        clap::Id id;
        double sent;
        double stored;  // what get_value answers afterwards
    } cases[] = {
        {kCutoff1, 0.25, 0.25},        {kCutoff1, kNaN, 0.25}, {kRezo1, kInfinity, 1.0},
        {kRezo1, -kInfinity, 0.0},     {kMix, 7.0, 1.0},       {kMix, -0.5, 0.0},
        {kIPolType, 1.7, 1.0},         {kIPolType, 9.0, 2.0},  {kFiltTyp1, 0.99, 0.0},
        {kRedType, kInfinity, 1.0},    {kRedType, kNaN, 1.0},  {kNumParams, 0.5, kNaN},
        {clap::kInvalidId, 0.5, kNaN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "id " << c.id << " value " << c.sent);
        instance->queueValue(c.id, c.sent);
        instance->flush();
        const std::optional<double> now = instance->value(c.id);
        if (std::isnan(c.stored))
            EXPECT_FALSE(now);
        else
            EXPECT_EQ(now, c.stored);
    }
    // Texts of bad values: NaN is no value; the others show as the clamped one.
    EXPECT_FALSE(instance->text(kCutoff1, kNaN));
    EXPECT_EQ(instance->text(kCutoff1, kInfinity), instance->text(kCutoff1, 1.0));
    EXPECT_EQ(instance->text(kCutoff1, -3.0), instance->text(kCutoff1, 0.0));
    EXPECT_FALSE(instance->text(kNumParams, 0.5));
    char tiny[4] = "xyz";
    EXPECT_FALSE(instance->params()->valueToText(&instance->plugin(), kCutoff1, 0.5, tiny, 0));
    EXPECT_TRUE(instance->params()->valueToText(&instance->plugin(), kCutoff1, 0.5, tiny, 3));
    EXPECT_STREQ(tiny, "50");
    double ignored = 0.0;
    EXPECT_FALSE(instance->params()->textToValue(&instance->plugin(), kCutoff1, nullptr, &ignored));
    EXPECT_FALSE(instance->params()->getValue(&instance->plugin(), kCutoff1, nullptr));
}

// Events that are not parameter values, or not of the core space, pass by.
TEST(ClapParameters, OnlyValueEventsOfTheCoreSpaceChangeValues) {
    auto instance = testing_support::clapInstance();
    instance->queueValue(kBits, 0.5);
    instance->flush();
    clap::EventParamValue other{};
    other.header = {sizeof other, 0, 7, clap::kEventParamValue, 0};  // another space
    other.paramId = kBits;
    other.value = 0.1;
    instance->queueEvent(other.header);
    other.header.spaceId = clap::kCoreEventSpace;
    other.header.type = clap::kEventParamMod;
    instance->queueEvent(other.header);
    other.header.type = clap::kEventParamValue;
    other.header.size = sizeof(clap::EventHeader);  // too short for a value
    instance->queueEvent(other.header);
    clap::EventParamGesture gesture{};
    gesture.header = {sizeof gesture, 0, clap::kCoreEventSpace, clap::kEventParamGestureBegin, 0};
    gesture.paramId = kBits;
    instance->queueEvent(gesture.header);
    instance->flush();
    EXPECT_EQ(instance->value(kBits), 0.5);
}

}  // namespace
