// Both text forms of every parameter, and their independence from the
// process's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <limits>
#include <string>

#include "parameters/parameter_parse.h"
#include "parameters/parameter_text.h"
#include "parameters/parameters.h"

namespace {

struct TextCase {
    int index;
    float value;
    const char* longForm;
    const char* shortForm;
};

const TextCase kTextCases[] = {
    {kCutoff1, 0.0f, "0", "0"},          {kCutoff1, 0.994f, "99", "99"},
    {kCutoff1, 0.996f, "100", "100"},    {kCutoff1, 1.0f, "100", "100"},
    {kRezo2, 0.5f, "50", "50"},          {kBits, 1.0f, "Off", "Off"},
    {kBits, 0.0f, "2.0", "2.0"},         {kBits, 0.5f, "17.0", "17.0"},
    {kBits, 0.99f, "31.7", "31.7"},      {kFreq, 1.0f, "Off", "Off"},
    {kFreq, 0.0f, "882", "882"},         {kFreq, 0.5f, "1729", "1729"},
    {kFreq, 0.99f, "29597", "29597"},    {kMix, 0.0f, "100:0", "100:0"},
    {kMix, 1.0f, "0:100", "0:100"},      {kMix, 0.3f, "70:30", "70:30"},
    {kMix, 0.999f, "1:99", "1:99"},      {kFiltTyp1, 0.0f, "LP", "LP"},
    {kFiltTyp2, 1.0f, "HP", "HP"},       {kFiltTyp2, 0.5f, "HP", "HP"},
    {kInterpol, 0.0f, "Off", "Off"},     {kInterpol, 0.004f, "0", "0"},
    {kInterpol, 0.25f, "25", "25"},      {kIPolType, 0.0f, "Lin", "Lin"},
    {kIPolType, 0.49f, "Lin", "Lin"},    {kIPolType, 0.5f, "Spline", "Spl"},
    {kIPolType, 0.99f, "Spline", "Spl"}, {kIPolType, 1.0f, "Sin", "Sin"},
    {kRedType, 0.0f, "Redu", "RE"},      {kRedType, 1.0f, "Hard", "HD"},
};

std::string format(int index, float value, bool shortForm, float sampleRate = 44100.0f) {
    char text[64];
    std::memset(text, '#', sizeof text);
    text[sizeof text - 1] = '\0';
    parameters::formatText(index, value, sampleRate, text, shortForm);
    return text;
}

TEST(ParameterText, LongAndShortFormsOfEveryRule) {
    for (const TextCase& c : kTextCases) {
        EXPECT_EQ(format(c.index, c.value, false), c.longForm) << c.index << " " << c.value;
        EXPECT_EQ(format(c.index, c.value, true), c.shortForm) << c.index << " " << c.value;
    }
}

TEST(ParameterText, FreqFollowsTheSampleRate) {
    EXPECT_EQ(format(kFreq, 0.0f, false, 48000.0f), "960");
    EXPECT_EQ(format(kFreq, 1.0f, false, 48000.0f), "Off");
    // A rate whose quotient has more than six digits is cut after the sixth.
    EXPECT_EQ(format(kFreq, 0.99f, false, 1.0e7f), "671141");
}

TEST(ParameterText, IndexOutsideTheTableLeavesTheTextAsItWas) {
    for (int index : {-1, 12, 1000}) {
        char text[16] = "unchanged";
        parameters::formatText(index, 0.5f, 44100.0f, text, false);
        EXPECT_STREQ(text, "unchanged");
    }
}

// Hosts send anything; the texts must stay within eight characters.
TEST(ParameterText, ValuesFarOutsideTheRangeStayWithinTheLimit) {
    const float extremes[] = {-1.0e30f,
                              -1000.0f,
                              -0.5f,
                              1.5f,
                              1000.0f,
                              3.0e38f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    for (int index = 0; index < kNumParams; ++index) {
        for (float value : extremes) {
            for (bool shortForm : {false, true}) {
                EXPECT_LE(format(index, value, shortForm).size(), 8u)
                    << index << " " << value << " " << shortForm;
            }
        }
    }
}

TEST(ParameterText, DecimalPointDoesNotFollowTheLocale) {
    // The same locale as Linux and as Windows name it.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "German_Germany.1252") == nullptr)
        GTEST_SKIP() << "no German locale";
    EXPECT_EQ(format(kBits, 0.5f, false), "17.0");
    EXPECT_EQ(format(kBits, 0.99f, true), "31.7");
    float value = 0.0f;
    EXPECT_TRUE(parameters::parseText(kBits, "17.0", 44100.0f, value));
    EXPECT_FLOAT_EQ(value, 0.5f);
    std::setlocale(LC_ALL, "C");
}

}  // namespace
