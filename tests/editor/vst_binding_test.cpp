// What the VST 2.4 binding itself answers: the editor's rectangle before any
// open, the host's key codes and knob mode, scale requests from the host's
// other threads, and an effect destroyed with its editor open.
#include <gtest/gtest.h>

#include <atomic>

#include "tests/support/test_thread.h"
#include "vst_bound_editor.h"

namespace editor_test {
namespace {

TEST(VstEditorBinding, RectangleIsTheBackgroundsSizeBeforeAnyOpen) {
    VstBoundEditor effect;
    vst::ERect* rect = nullptr;
    ASSERT_EQ(effect.dispatch(vst::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 200);
    EXPECT_EQ(rect->right, 349);
    EXPECT_NE(effect.effect().getAeffect()->flags & vst::effFlagsHasEditor, 0);
}

TEST(VstEditorBinding, HostKeyCodesReachTheSliderLastClicked) {
    struct KeyCase {
        vst::IntPtr virtualKey;
        float modifiers;
        float stored;
    };
    // effEditKeyDown: index = character, value = virtual key, opt = modifiers.
    const KeyCase cases[] = {
        {13, 0.0f, 0.6f}, {12, 0.0f, 0.7f}, {11, 1.0f, 0.69f}, {14, 0.0f, 0.59f}};
    VstBoundEditor effect;
    ASSERT_TRUE(effect.open());
    EXPECT_EQ(effect.dispatch(vst::effEditKeyDown, 0, 13), 0);  // nothing clicked yet
    effect.setParameter(kRezo1, 0.5f);
    const gui::CPoint handle = effect.handleCentre(kRezo1);
    effect.press(handle);
    effect.release(handle);
    for (const KeyCase& c : cases) {
        EXPECT_EQ(effect.dispatch(vst::effEditKeyDown, 0, c.virtualKey, nullptr, c.modifiers), 1);
        EXPECT_FLOAT_EQ(effect.getParameter(kRezo1), c.stored) << "key " << c.virtualKey;
    }
    EXPECT_EQ(effect.dispatch(vst::effEditKeyDown, 'a', 0), 0);
    EXPECT_EQ(effect.dispatch(vst::effEditKeyUp, 0, 13), 0);
}

TEST(VstEditorBinding, KnobModeIsTakenForTheEditor) {
    VstBoundEditor effect;
    EXPECT_EQ(effect.dispatch(vst::effSetEditKnobMode, 0, 2), 1);
    EXPECT_EQ(effect.editor().getKnobMode(), 2);
    EXPECT_EQ(effect.dispatch(vst::effSetEditKnobMode, 0, 0), 1);
}

// Hosts send the scale request on their user-interface thread; one that sends
// it from another while the editor is open has it taken at the next idle.
TEST(VstEditorBinding, ScaleRequestsFromAnotherThreadReachTheOpenEditorAtItsIdle) {
    VstBoundEditor effect;
    ASSERT_TRUE(effect.open());
    std::atomic<bool> stop{false};
    testing_support::TestThread host([&] {
        for (int i = 0; !stop.load(); ++i) effect.requestScale(i % 2 == 0 ? 1.5f : 2.0f);
        effect.requestScale(2.0f);
    });
    for (int i = 0; i < 50; ++i) effect.idle();
    stop.store(true);
    host.join();
    effect.idle();
    EXPECT_EQ(effect.window().width(), 698);
    EXPECT_EQ(effect.rect().right, 698);
}

TEST(VstEditorBinding, DestroyingTheEffectWithItsEditorOpenClosesIt) {
    const int before = gui::CBaseObject::liveObjects();
    {
        VstBoundEditor effect;
        ASSERT_TRUE(effect.open());
        effect.idle();
    }
    EXPECT_EQ(gui::CBaseObject::liveObjects(), before);
}

}  // namespace
}  // namespace editor_test
