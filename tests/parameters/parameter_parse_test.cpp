// Texts typed into a host's generic view: every text the effect shows reads
// back to a value that shows the same text, and what is no value is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "parameters/parameter_parse.h"
#include "parameters/parameter_text.h"
#include "parameters/parameters.h"

namespace {

std::string shown(int index, float value, float rate) {
    char text[64] = {};
    parameters::formatText(index, value, rate, text, false);
    return text;
}

TEST(ParameterParse, EveryTextShownReadsBackToAValueShowingIt) {
    for (const float rate : {44100.0f, 48000.0f, 96000.0f}) {
        for (int index = 0; index < kNumParams; ++index) {
            for (int step = 0; step <= 1000; ++step) {
                const float value = static_cast<float>(step) / 1000.0f;
                const std::string text = shown(index, value, rate);
                float parsed = -1.0f;
                ASSERT_TRUE(parameters::parseText(index, text.c_str(), rate, parsed))
                    << index << " '" << text << "'";
                EXPECT_GE(parsed, 0.0f);
                EXPECT_LE(parsed, 1.0f);
                EXPECT_EQ(shown(index, parsed, rate), text)
                    << index << " " << value << " at " << rate << " read back as " << parsed;
            }
        }
    }
}

TEST(ParameterParse, ReadsWhatPeopleTypeAndRefusesTheRest) {
    struct Case {
        int index;
        const char* text;
        bool read;
        float value;
    };
    const Case cases[] = {
        {kCutoff1, " 85 % ", true, 0.85f}, {kCutoff1, "150", true, 1.0f},
        {kCutoff1, "-3", true, 0.0f},      {kCutoff1, "+50", true, 0.5f},
        {kRezo2, "abc", false, 0.0f},      {kRezo2, "50x", false, 0.0f},
        {kRezo2, "", false, 0.0f},         {kRezo2, "nan", false, 0.0f},
        {kRezo2, "inf", false, 0.0f},      {kBits, "off", true, 1.0f},
        {kBits, "2.0 bits", true, 0.0f},   {kFreq, "OFF", true, 1.0f},
        {kFreq, "0", true, 0.0f},          {kMix, "0:100", true, 1.0f},
        {kMix, "100:0", true, 0.005f},     {kMix, "a:50", false, 0.0f},
        {kFiltTyp1, "hp", true, 1.0f},     {kFiltTyp2, "LP", true, 0.0f},
        {kFiltTyp2, "BP", false, 0.0f},    {kInterpol, "Off", true, 0.0f},
        {kIPolType, "spl", true, 0.5f},    {kIPolType, "Spline", true, 0.5f},
        {kIPolType, "SIN", true, 1.0f},    {kRedType, "HD", true, 1.0f},
        {kRedType, "Redu", true, 0.0f},    {kNumParams, "1", false, 0.0f},
    };
    for (const Case& c : cases) {
        float value = -7.0f;
        EXPECT_EQ(parameters::parseText(c.index, c.text, 44100.0f, value), c.read)
            << c.index << " '" << c.text << "'";
        EXPECT_FLOAT_EQ(value, c.read ? c.value : -7.0f) << c.index << " '" << c.text << "'";
    }
    float untouched = -7.0f;
    EXPECT_FALSE(parameters::parseText(kCutoff1, nullptr, 44100.0f, untouched));
}

}  // namespace
