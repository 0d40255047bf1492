// The displays' texts: each shows its own parameter's short text.
#include <gtest/gtest.h>

#include <cstring>

#include "editor_fixture.h"

namespace editor_test {
namespace {

// Each value goes in on the editor's thread and the text is read back with no idle between, so
// getText has to give the text for the value as it stands.
TEST(EditorDisplays, EveryDisplayShowsItsParametersShortText) {
    TestEffect effect;
    ASSERT_TRUE(effect.open());
    for (const float value : {0.0f, 0.013f, 0.25f, 0.5f, 0.77f, 1.0f}) {
        for (int index = 0; index < kNumParams; ++index) {
            effect.setParameter(index, value);
            char expected[64] = {};
            // The expected text comes from the value read back rather than the one sent, because a
            // switch stores a quantised value.
            effect.effect().formatParameter(index, effect.getParameter(index), expected, true);
            char shown[gui::kParamDisplayTextSize];
            effect.display(index).getText(shown);
            EXPECT_STREQ(shown, expected) << "parameter " << index << " at " << value;
            EXPECT_GT(std::strlen(shown), 0u);
        }
    }
}

TEST(EditorDisplays, FrequencyTextFollowsTheSampleRateWhenNextDrawn) {
    TestEffect effect;
    ASSERT_TRUE(effect.open());
    effect.setParameter(kFreq, 0.5f);
    char before[gui::kParamDisplayTextSize];
    effect.display(kFreq).getText(before);
    // This idle uses up the repaint that setParameter caused, so what the idle after the rate
    // change paints can come from the rate alone.
    effect.idle();
    effect.dispatch(vst::effSetSampleRate, 0, 0, nullptr, 96000.0f);
    effect.idle();
    EXPECT_TRUE(effect.window().lastPainted().empty());  // the rate alone redraws nothing
    char after[gui::kParamDisplayTextSize];
    effect.display(kFreq).getText(after);
    char expected[64] = {};
    effect.effect().formatParameter(kFreq, 0.5f, expected, true);
    EXPECT_STREQ(after, expected);
}

TEST(EditorDisplays, WithoutARoutineTheBareValueShowsWithTwoDecimals) {
    auto* display = new gui::CParamDisplay({0, 0, 40, 9});
    display->setValue(0.256f);
    char text[gui::kParamDisplayTextSize];
    display->getText(text);
    // 0.256 has to be rounded to get this; cutting it off would give 0.25.
    EXPECT_STREQ(text, "0.26");
    display->setValue(7.0f);  // clamped
    display->getText(text);
    EXPECT_STREQ(text, "1.00");
    // The display never joined a frame, so the test gives up the reference that new gave it.
    display->forget();
}

}  // namespace
}  // namespace editor_test
