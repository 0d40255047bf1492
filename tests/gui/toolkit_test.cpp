// The toolkit's own pieces where their rules are not visible through the editor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "gui/bitmap.h"
#include "gui/control_listener.h"
#include "gui/dirty_region.h"
#include "gui/frame.h"
#include "gui/headless/headless_frame.h"
#include "gui/param_display.h"
#include "gui/horizontal_slider.h"
#include "tests/support/under_wine.h"
#include "test_resources.h"

namespace {

// Four independent tests build a bitmap, a slider, a dirty region and a frame directly, then check
// them through their getters or the pixels drawn. Objects made with new are released with forget.
// A view added to a frame is left to that frame, so the last test forgets only the frame.
TEST(Toolkit, BitmapsAreFoundByNameWithoutRegardToCase) {
    struct Case {
        const char* name;
        int width, height;
    };
    // A name that matches nothing still gives an object, with a size of 0 x 0.
    const Case cases[] = {{"back.png", 349, 200},
                          {"BACK.PNG", 349, 200},
                          {"Knob.png", 10, 13},
                          {"missing.png", 0, 0}};
    for (const Case& c : cases) {
        auto* bitmap = new gui::CBitmap(c.name);
        EXPECT_EQ(bitmap->getWidth(), c.width) << c.name;
        EXPECT_EQ(bitmap->getHeight(), c.height) << c.name;
        bitmap->forget();
    }
}

TEST(Toolkit, ValuesFromCodeAreClampedAndNeverReported) {
    struct CountingListener : gui::CControlListener {
        void valueChanged(gui::CControl*) override { ++calls; }
        int calls = 0;
    } listener;
    auto* slider =
        new gui::CHorizontalSlider({0, 0, 100, 14}, &listener, 3, 0, 90, nullptr, nullptr, {0, 0});
    // Pairs of the value set and the value expected back. NaN compares false with both limits, so
    // a plain range check would let it through; it must end at 0.
    const float cases[][2] = {{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.5f, 1.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        slider->setValue(c[0]);
        EXPECT_EQ(slider->getValue(), c[1]);
    }
    EXPECT_EQ(listener.calls, 0);
    slider->forget();
}

TEST(Toolkit, DirtyRegionMergesOverlapsAndKeepsSeparateRectsApart) {
    gui::DirtyRegion region;
    region.add({0, 0, 10, 10});
    region.add({20, 0, 30, 10});
    region.add({5, 5, 25, 8});     // joins both
    region.add({50, 50, 50, 60});  // empty: ignored
    region.add({40, 40, 45, 45});
    const std::vector<gui::CRect> expected = {{0, 0, 30, 10}, {40, 40, 45, 45}};
    EXPECT_EQ(region.take(), expected);
    EXPECT_TRUE(region.isEmpty());
    // These squares lie two pixels apart and never overlap, yet so many of them come back as one
    // bounding box. The last one ends at 16 * 3 + 1 = 49.
    for (int i = 0; i < 17; ++i) region.add({i * 3, 0, i * 3 + 1, 1});
    EXPECT_EQ(region.take(), (std::vector<gui::CRect>{{0, 0, 49, 1}}));
}

TEST(Toolkit, TextWiderThanItsDisplayIsCutAtTheDisplaysEdges) {
    auto* frame = new gui::CFrame({0, 0, 60, 20}, nullptr, nullptr);
    const gui::CRect box{20, 5, 34, 14};
    auto* display = new gui::CParamDisplay(box);
    display->setHoriAlign(gui::kLeftText);
    display->setAntialias(false);
    display->setBackColor({0, 0, 255, 255});
    display->setFontColor({255, 0, 0, 255});
    display->setValueToStringProc([](float, char* text, void*) {
        std::strcpy(text, "WWWWWWWWWWWW");
        return true;
    });
    frame->addView(display);
    frame->idle();
    // The cast holds only while the headless backend made the frame.
    const auto& window = *static_cast<gui::HeadlessFrame*>(frame->getPlatformFrame());
    const bool singlePixels = !testing_support::runningUnderWine();
    int textPixels = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            const std::uint32_t pixel = window.pixel(x, y);
            if (!box.pointInside({x, y})) {
                ASSERT_EQ(pixel, 0xffffffu) << "at " << x << ", " << y;
            } else if (pixel != 0x0000ffu) {
                // Counted so that a display that draws no text at all cannot pass.
                ++textPixels;
                // No greys: no antialiasing.
                if (singlePixels) {
                    EXPECT_EQ(pixel, 0xff0000u) << "at " << x << ", " << y;
                }
            }
        }
    }
    EXPECT_GT(textPixels, 10);
    frame->forget();
}

}  // namespace
