// Where the editor puts its controls and what the frame shows.
#include <gtest/gtest.h>

#include "editor/editor_layout.h"
#include "fake_host_editor.h"
#include "test_resources.h"
#include "tests/support/under_wine.h"

namespace editor_test {
namespace {

TEST(EditorLayout, ControlsStandWhereTheTableSaysWithTheirTags) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    EXPECT_EQ(effect.frame()->getNbViews(), SDEditor::kNumControls);
    for (const auto& row : editor_layout::kSliders) {
        const gui::CRect& size = effect.slider(row.parameter).getViewSize();
        EXPECT_EQ(size, (gui::CRect{row.slider.left, row.slider.top, row.slider.right,
                                    row.slider.bottom}));
        EXPECT_EQ(effect.slider(row.parameter).getTag(), row.parameter);
    }
    for (const auto& row : editor_layout::kDisplays) {
        const gui::CRect& size = effect.display(row.parameter).getViewSize();
        EXPECT_EQ(size, (gui::CRect{row.display.left, row.display.top, row.display.right,
                                    row.display.bottom}));
        EXPECT_EQ(effect.display(row.parameter).getTag(), -1);
    }
}

struct HandleCase {
    int parameter;
    float value;
    gui::CRect handle;
};

TEST(EditorLayout, HandleRectanglesAtBothEndsAndTheMiddle) {
    const HandleCase cases[] = {
        {kCutoff1, 0.0f, {37, 44, 47, 57}},      {kCutoff1, 1.0f, {210, 44, 220, 57}},
        {kRezo1, 1.0f, {245, 58, 255, 71}},      {kMix, 0.0f, {37, 169, 47, 182}},
        {kIPolType, 0.0f, {233, 149, 243, 162}}, {kIPolType, 0.5f, {239, 149, 249, 162}},
        {kIPolType, 1.0f, {245, 149, 255, 162}}, {kFiltTyp1, 1.0f, {245, 44, 255, 57}},
        {kRedType, 0.0f, {233, 80, 243, 93}},
    };
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    for (const HandleCase& c : cases) {
        effect.setParameter(c.parameter, c.value);
        EXPECT_EQ(effect.slider(c.parameter).getHandleRect(), c.handle)
            << "parameter " << c.parameter << " at " << c.value;
    }
}

// Everything outside the handles is the artwork: the displays draw no box
// or frame of their own, and no text leaves its display.
TEST(EditorLayout, ArtworkShowsEverywhereButUnderHandlesAndText) {
    FakeHostEditor effect;
    ASSERT_TRUE(effect.open());
    effect.idle();
    const gui::HeadlessFrame& window = effect.window();
    ASSERT_EQ(window.width(), 349);
    ASSERT_EQ(window.height(), 200);
    const bool singlePixels = !testing_support::runningUnderWine();
    int textPixels = 0;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const gui::CPoint p{x, y};
            bool underHandle = false;
            for (const auto& row : editor_layout::kSliders)
                underHandle |= effect.slider(row.parameter).getHandleRect().pointInside(p);
            if (underHandle) {
                EXPECT_EQ(window.pixel(x, y), test_resources::kKnobColor);
                continue;
            }
            bool inDisplay = false;
            for (const auto& row : editor_layout::kDisplays)
                inDisplay |= effect.display(row.parameter).getViewSize().pointInside(p);
            if (inDisplay && window.pixel(x, y) != test_resources::backgroundPixel(x, y)) {
                ++textPixels;
                // White text of single pixels, drawn straight onto the artwork.
                if (singlePixels) {
                    EXPECT_EQ(window.pixel(x, y), 0xffffffu) << "at " << x << ", " << y;
                }
                continue;
            }
            ASSERT_EQ(window.pixel(x, y), test_resources::backgroundPixel(x, y))
                << "at " << x << ", " << y;
        }
    }
    EXPECT_GT(textPixels, 100);
}

TEST(EditorLayout, MissingOrBrokenArtworkGivesAnEmptyEditorThatStillOpens) {
    for (const bool corrupt : {false, true}) {
        test_resources::setAvailable(corrupt);
        test_resources::setCorrupt(corrupt);
        {
            FakeHostEditor effect;
            EXPECT_EQ(effect.editor().getWidth(), 0);
            EXPECT_EQ(effect.editor().getHeight(), 0);
            EXPECT_TRUE(effect.open());
            effect.idle();
            EXPECT_EQ(effect.window().width(), 0);
            effect.close();
        }
        test_resources::setAvailable(true);
        test_resources::setCorrupt(false);
    }
}

}  // namespace
}  // namespace editor_test
