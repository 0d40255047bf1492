// The displays' texts: each shows its own parameter's short text.
#include <gtest/gtest.h>

#include <cstring>

#include "fake_host_editor.h"
#include "parameters/parameter_text.h"

namespace editor_test {
namespace {

TEST(EditorDisplays, EveryDisplayShowsItsParametersShortText) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    for (const float value : {0.0f, 0.013f, 0.25f, 0.5f, 0.77f, 1.0f}) {
        for (int index = 0; index < kNumParams; ++index) {
            effect.setParameter(index, value);
            char expected[64] = {};
            parameters::formatText(index, effect.getParameter(index), 44100.0f, expected, true);
            char shown[gui::kParamDisplayTextSize];
            effect.display(index).getText(shown);
            EXPECT_STREQ(shown, expected) << "parameter " << index << " at " << value;
            EXPECT_GT(std::strlen(shown), 0u);
        }
    }
}

TEST(EditorDisplays, FrequencyTextFollowsTheSampleRateWhenNextDrawn) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    effect.setParameter(kFreq, 0.5f);
    char before[gui::kParamDisplayTextSize];
    effect.display(kFreq).getText(before);
    effect.idle();
    effect.setSampleRate(96000.0f);
    effect.idle();
    EXPECT_TRUE(effect.window().lastPainted().empty());  // the rate alone redraws nothing
    char after[gui::kParamDisplayTextSize];
    effect.display(kFreq).getText(after);
    char expected[64] = {};
    parameters::formatText(kFreq, 0.5f, 96000.0f, expected, true);
    EXPECT_STREQ(after, expected);
}

TEST(EditorDisplays, WithoutARoutineTheBareValueShowsWithTwoDecimals) {
    auto* display = new gui::CParamDisplay({0, 0, 40, 9});
    display->setValue(0.256f);
    char text[gui::kParamDisplayTextSize];
    display->getText(text);
    EXPECT_STREQ(text, "0.26");
    display->setValue(7.0f);  // clamped
    display->getText(text);
    EXPECT_STREQ(text, "1.00");
    display->forget();
}

}  // namespace
}  // namespace editor_test
