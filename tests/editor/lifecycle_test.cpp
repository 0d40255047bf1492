// Opening, closing and destroying editors as hosts do, in the orders they do.
#include <gtest/gtest.h>

#include "fake_host_editor.h"
#include "parameters/parameter_text.h"

namespace editor_test {
namespace {

TEST(EditorLifecycle, OpenCloseOpenBuildsAFreshFrameShowingCurrentValues) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    effect.idle();
    effect.close();
    EXPECT_EQ(effect.frame(), nullptr);
    // Changes while closed leave the editor alone and show at the next open.
    effect.setParameter(kRezo1, 0.8f);
    effect.selectProgram(3);
    effect.setParameter(kCutoff1, 0.125f);
    effect.idle();
    ASSERT_TRUE(effect.open());
    ASSERT_NE(effect.frame(), nullptr);
    EXPECT_EQ(effect.window().idleCount(), 0);  // a window that has never idled: a new one
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ(effect.slider(i).getValue(), effect.getParameter(i)) << "parameter " << i;
    EXPECT_EQ(effect.slider(kCutoff1).getValue(), 0.125f);
}

TEST(EditorLifecycle, CloseFreesEveryToolkitObjectButTheBackground) {
    const int before = gui::CBaseObject::liveObjects();
    {
        FakeHostEditor effect;
        const int closed = gui::CBaseObject::liveObjects();
        EXPECT_EQ(closed, before + 1);  // the background bitmap
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(effect.open());
            effect.idle();
            EXPECT_EQ(effect.editor().getControl(0)->getNbReference(), 1);
            effect.close();
            EXPECT_EQ(gui::CBaseObject::liveObjects(), closed);
        }
    }
    EXPECT_EQ(gui::CBaseObject::liveObjects(), before);
}

TEST(EditorLifecycle, CallsOutOfOrderDoNothingHarmful) {
    FakeHostEditor effect;
    effect.idle();   // idle with no editor open
    effect.close();  // close with none open
    const gui::KeyPress key{0, gui::KeyName::right, false};
    EXPECT_FALSE(effect.editor().onKeyDown(key));
    EXPECT_FALSE(effect.editor().onWheel(1.0f));
    ASSERT_TRUE(effect.open());
    const int open = gui::CBaseObject::liveObjects();
    ASSERT_TRUE(effect.open());  // twice without a close: the new frame replaces the old
    EXPECT_EQ(gui::CBaseObject::liveObjects(), open);
    effect.close();
    effect.close();
    effect.idle();
}

TEST(EditorLifecycle, TwoInstancesShowTheirOwnValuesWhicheverIsDestroyedFirst) {
    for (const bool firstGoesFirst : {true, false}) {
        auto first = std::make_unique<FakeHostEditor>();
        auto second = std::make_unique<FakeHostEditor>();
        ASSERT_TRUE(first->open());
        ASSERT_TRUE(second->open());
        first->setParameter(kMix, 0.2f);
        second->setParameter(kMix, 0.9f);
        first->idle();
        second->idle();
        std::unique_ptr<FakeHostEditor>& gone = firstGoesFirst ? first : second;
        std::unique_ptr<FakeHostEditor>& kept = firstGoesFirst ? second : first;
        const float keptValue = firstGoesFirst ? 0.9f : 0.2f;
        gone.reset();
        kept->idle();
        EXPECT_EQ(kept->slider(kMix).getValue(), keptValue);
        char shown[gui::kParamDisplayTextSize];
        kept->display(kMix).getText(shown);
        char expected[64] = {};
        parameters::formatText(kMix, keptValue, 44100.0f, expected, true);
        EXPECT_STREQ(shown, expected);
        kept->setParameter(kMix, 0.5f);
        EXPECT_EQ(kept->slider(kMix).getValue(), 0.5f);
        kept->close();
    }
}

TEST(EditorLifecycle, IdleStuffRunsTheHostsIdleAtMostEveryHundredMilliseconds) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    effect.editor().doIdleStuff();
    effect.editor().doIdleStuff();  // too early: sleeps and returns
    int idles = 0;
    for (const HostEvent& e : effect.events) idles += e.kind == HostEvent::Kind::idle ? 1 : 0;
    EXPECT_EQ(idles, 1);
    EXPECT_EQ(effect.window().idleCount(), 1);
}

}  // namespace
}  // namespace editor_test
