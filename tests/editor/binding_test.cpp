// The user's gestures reaching the host, and the host's changes reaching the
// controls.
#include <gtest/gtest.h>

#include "fake_host_editor.h"
#include "tests/support/test_thread.h"

namespace editor_test {
namespace {

using Kind = HostEvent::Kind;

std::vector<HostEvent> withoutIdle(const std::vector<HostEvent>& events) {
    std::vector<HostEvent> kept;
    for (const HostEvent& e : events)
        if (e.kind != Kind::idle) kept.push_back(e);
    return kept;
}

TEST(EditorBinding, DragIsOneGestureWithUnquantisedAutomation) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    effect.setParameter(kFiltTyp1, 0.0f);
    const gui::CPoint start = effect.handleCentre(kFiltTyp1);
    effect.press(start);
    effect.drag({start.x + 6, start.y});   // halfway: stores 0
    effect.drag({start.x + 12, start.y});  // the right end: stores 1
    effect.release({start.x + 12, start.y});
    const std::vector<HostEvent> expected = {
        {Kind::beginEdit, kFiltTyp1, 0.0f},
        {Kind::automate, kFiltTyp1, 0.5f},
        {Kind::automate, kFiltTyp1, 1.0f},
        {Kind::endEdit, kFiltTyp1, 0.0f},
    };
    EXPECT_EQ(withoutIdle(effect.events), expected);
    EXPECT_EQ(effect.getParameter(kFiltTyp1), 1.0f);
}

struct SwitchDrag {
    int parameter;
    int pixels;  // moved from the left end
    float stored;
};

TEST(EditorBinding, TypeSwitchesSnapToTheirStoredValuesAfterADrag) {
    const SwitchDrag cases[] = {
        {kFiltTyp1, 3, 0.0f},  {kFiltTyp1, 11, 0.0f}, {kFiltTyp1, 12, 1.0f}, {kFiltTyp2, 8, 0.0f},
        {kRedType, 11, 0.0f},  {kRedType, 30, 1.0f},  {kIPolType, 5, 0.0f},  {kIPolType, 6, 0.5f},
        {kIPolType, 11, 0.5f}, {kIPolType, 12, 1.0f},
    };
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    for (const SwitchDrag& c : cases) {
        effect.setParameter(c.parameter, 0.0f);
        const gui::CPoint start = effect.handleCentre(c.parameter);
        effect.press(start);
        effect.drag({start.x + c.pixels, start.y});
        effect.release({start.x + c.pixels, start.y});
        EXPECT_EQ(effect.getParameter(c.parameter), c.stored)
            << "parameter " << c.parameter << " moved " << c.pixels;
        EXPECT_EQ(effect.slider(c.parameter).getValue(), c.stored);
        EXPECT_EQ(effect.display(c.parameter).getValue(), c.stored);
    }
}

struct ValueCase {
    int parameter;
    float start;
    float stored;
};

TEST(EditorBinding, WheelStepsATenthAndSwitchesQuantiseTheResult) {
    struct WheelCase {
        ValueCase value;
        float distance;
    };
    const WheelCase cases[] = {
        {{kFiltTyp1, 1.0f, 0.0f}, -1.0f}, {{kFiltTyp2, 1.0f, 0.0f}, -1.0f},
        {{kRedType, 1.0f, 0.0f}, -1.0f},  {{kIPolType, 1.0f, 0.5f}, -1.0f},
        {{kFiltTyp1, 0.0f, 0.0f}, 1.0f},  {{kCutoff1, 0.5f, 0.6f}, 1.0f},
        {{kMix, 1.0f, 1.0f}, 1.0f},       {{kBits, 0.0f, 0.0f}, -1.0f},
    };
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    for (const WheelCase& c : cases) {
        effect.setParameter(c.value.parameter, c.value.start);
        effect.events.clear();
        // The host's wheel opcode acts where the mouse was last seen.
        effect.frame()->platformOnMouseMoved(effect.handleCentre(c.value.parameter), 0);
        EXPECT_TRUE(effect.editor().onWheel(c.distance));
        EXPECT_FLOAT_EQ(effect.getParameter(c.value.parameter), c.value.stored)
            << "parameter " << c.value.parameter << " from " << c.value.start;
        ASSERT_FALSE(effect.events.empty());
        EXPECT_EQ(effect.events.front(), (HostEvent{Kind::beginEdit, c.value.parameter, 0.0f}));
        EXPECT_EQ(effect.events.back(), (HostEvent{Kind::endEdit, c.value.parameter, 0.0f}));
    }
}

TEST(EditorBinding, WindowWheelActsOnTheSliderUnderTheMouse) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    effect.setParameter(kRezo2, 0.5f);
    effect.frame()->platformOnMouseWheel(effect.handleCentre(kRezo2), -1.0f, 0);
    EXPECT_FLOAT_EQ(effect.getParameter(kRezo2), 0.4f);
    effect.frame()->platformOnMouseWheel(effect.handleCentre(kRezo2), 1.0f, gui::kShift);
    EXPECT_FLOAT_EQ(effect.getParameter(kRezo2), 0.41f);
}

TEST(EditorBinding, CtrlClickResetsToTheMiddleAsEachParameterStoresIt) {
    const ValueCase cases[] = {
        {kFiltTyp1, 1.0f, 0.0f}, {kFiltTyp2, 1.0f, 0.0f}, {kRedType, 1.0f, 0.0f},
        {kIPolType, 1.0f, 0.5f}, {kCutoff1, 0.1f, 0.5f},  {kFreq, 0.9f, 0.5f},
    };
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    for (const ValueCase& c : cases) {
        effect.setParameter(c.parameter, c.start);
        effect.events.clear();
        const gui::CPoint where = effect.handleCentre(c.parameter);
        effect.press(where, gui::kControl);
        effect.release(where, gui::kControl);
        EXPECT_EQ(effect.getParameter(c.parameter), c.stored) << "parameter " << c.parameter;
        const std::vector<HostEvent> expected = {{Kind::beginEdit, c.parameter, 0.0f},
                                                 {Kind::automate, c.parameter, 0.5f},
                                                 {Kind::endEdit, c.parameter, 0.0f}};
        EXPECT_EQ(effect.events, expected);
    }
}

TEST(EditorBinding, GrooveClickCentresTheHandleAndShiftDragsFine) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    effect.setParameter(kCutoff1, 0.0f);
    // The handle's middle goes under the mouse: its left edge at x - 5.
    effect.press({150, 50});
    EXPECT_FLOAT_EQ(effect.slider(kCutoff1).getValue(), (150.0f - 5.0f - 37.0f) / 173.0f);
    const float clicked = effect.slider(kCutoff1).getValue();
    effect.drag({160, 50}, gui::kShift);
    EXPECT_FLOAT_EQ(effect.slider(kCutoff1).getValue(), clicked + 10.0f / 1730.0f);
    // Letting go of Shift goes on from where the fine drag left the handle.
    effect.drag({170, 50});
    EXPECT_FLOAT_EQ(effect.slider(kCutoff1).getValue(), clicked + 10.0f / 1730.0f + 10.0f / 173.0f);
    effect.drag({400, 50});
    EXPECT_EQ(effect.slider(kCutoff1).getValue(), 1.0f);
    effect.release({400, 50});
    EXPECT_EQ(effect.getParameter(kCutoff1), 1.0f);
}

TEST(EditorBinding, HostAndProgramChangesMoveControlsWithoutEchoingBack) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    effect.events.clear();
    effect.setParameter(kBits, 0.25f);
    EXPECT_EQ(effect.slider(kBits).getValue(), 0.25f);
    EXPECT_EQ(effect.display(kBits).getValue(), 0.25f);
    effect.setParameter(kRedType, 0.7f);  // stored as 0
    EXPECT_EQ(effect.slider(kRedType).getValue(), 0.0f);

    effect.setParameter(kMix, 0.3f);
    effect.selectProgram(1);
    for (int i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(effect.slider(i).getValue(), effect.getParameter(i)) << "parameter " << i;
        EXPECT_EQ(effect.display(i).getValue(), effect.getParameter(i)) << "parameter " << i;
    }
    EXPECT_TRUE(withoutIdle(effect.events).empty());
}

TEST(EditorBinding, ChangesFromOtherThreadsReachTheControlsAtTheNextIdle) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    effect.setParameter(kCutoff2, 0.0f);
    effect.idle();
    testing_support::TestThread audio([&] { effect.setParameter(kCutoff2, 0.75f); });
    audio.join();
    EXPECT_EQ(effect.slider(kCutoff2).getValue(), 0.0f);  // not touched off the editor thread
    effect.idle();
    EXPECT_EQ(effect.slider(kCutoff2).getValue(), 0.75f);
    EXPECT_EQ(effect.display(kCutoff2).getValue(), 0.75f);
}

TEST(EditorBinding, OnlyTheChangedControlsAreRepainted) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    effect.idle();
    effect.idle();
    EXPECT_TRUE(effect.window().lastPainted().empty());
    effect.setParameter(kFreq, 0.9f);
    effect.setParameter(kFreq, effect.getParameter(kFreq));
    effect.setParameter(kMix, effect.getParameter(kMix));  // unchanged: nothing to paint
    effect.idle();
    std::vector<gui::CRect> painted = effect.window().lastPainted();
    std::sort(painted.begin(), painted.end(),
              [](const gui::CRect& a, const gui::CRect& b) { return a.left < b.left; });
    const std::vector<gui::CRect> expected = {effect.slider(kFreq).getViewSize(),
                                              effect.display(kFreq).getViewSize()};
    EXPECT_EQ(painted, expected);
}

TEST(EditorBinding, ArrowKeysStepTheSliderLastClickedAndOthersAreNotUsed) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    const gui::KeyPress right{0, gui::KeyName::right, false};
    EXPECT_FALSE(effect.editor().onKeyDown(right));  // nothing clicked yet
    effect.setParameter(kRezo1, 0.5f);
    const gui::CPoint handle = effect.handleCentre(kRezo1);
    effect.press(handle);
    effect.release(handle);
    EXPECT_TRUE(effect.editor().onKeyDown(right));
    EXPECT_FLOAT_EQ(effect.getParameter(kRezo1), 0.6f);
    EXPECT_TRUE(effect.editor().onKeyDown({0, gui::KeyName::down, true}));
    EXPECT_FLOAT_EQ(effect.getParameter(kRezo1), 0.59f);
    EXPECT_FALSE(effect.editor().onKeyDown({'a', gui::KeyName::other, false}));
    EXPECT_FALSE(effect.editor().onKeyUp(right));
}

}  // namespace
}  // namespace editor_test
