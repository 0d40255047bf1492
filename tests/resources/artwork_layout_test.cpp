// The background must agree with the layout table to the pixel: the displays
// draw white text straight onto the artwork, and each handle slides along
// the groove painted for it.
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "decoded_image.h"
#include "editor/editor_layout.h"
#include "platform/module_resources.h"

namespace {

using editor_layout::Rect;

const DecodedImage& background() {
    static const DecodedImage image = decodePng(platform::findModuleResource("back.png", "PNG"));
    return image;
}

int worstChannelDistance(Rgb c, editor_layout::Rgba target) {
    return std::max({std::abs(c.r - target.r), std::abs(c.g - target.g), std::abs(c.b - target.b)});
}

// Darker than any plate, label or tick: only a groove's slot is this dark
// on the faceplate.
constexpr int kSlotLuma = 45;

struct Span {
    int begin, end;  // [begin, end)
};

Span darkRunAlongRow(const DecodedImage& image, int y, int x) {
    Span run{x, x + 1};
    while (run.begin > 0 && image.luma(run.begin - 1, y) < kSlotLuma) --run.begin;
    while (run.end < image.width && image.luma(run.end, y) < kSlotLuma) ++run.end;
    return run;
}

Span darkRunAlongColumn(const DecodedImage& image, int x, int y) {
    Span run{y, y + 1};
    while (run.begin > 0 && image.luma(x, run.begin - 1) < kSlotLuma) --run.begin;
    while (run.end < image.height && image.luma(x, run.end) < kSlotLuma) ++run.end;
    return run;
}

class ArtworkLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(background().decoded);
        ASSERT_EQ(background().width, editor_layout::kWidth);
        ASSERT_EQ(background().height, editor_layout::kHeight);
    }
};

// The whole rectangle, not just its centre: text may reach any pixel of it.
TEST_F(ArtworkLayout, DisplayRectanglesArePanelColoured) {
    for (const editor_layout::DisplayRow& row : editor_layout::kDisplays) {
        const Rect& r = row.display;
        Rgb centre = background().at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_LE(worstChannelDistance(centre, editor_layout::kDisplayPanelColor), 4)
            << "display of parameter " << row.parameter;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                ASSERT_LE(worstChannelDistance(background().at(x, y), editor_layout::kDisplayPanelColor),
                          12)
                    << "display of parameter " << row.parameter << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(ArtworkLayout, EachGrooveLiesInsideItsSliderCentredUnderTheHandleTravel) {
    for (const editor_layout::SliderRow& row : editor_layout::kSliders) {
        SCOPED_TRACE(::testing::Message() << "slider of parameter " << row.parameter);
        const Rect& r = row.slider;
        int travelLeft = row.minPos;
        int travelRight = row.maxPos + editor_layout::kHandleWidth;
        int middleColumn = (travelLeft + travelRight) / 2;
        int middleRow = r.top + editor_layout::kHandleHeight / 2;
        ASSERT_LT(background().luma(middleColumn, middleRow), kSlotLuma) << "no groove under the handle";

        Span across = darkRunAlongRow(background(), middleRow, middleColumn);
        EXPECT_GE(across.begin, r.left);
        EXPECT_LE(across.end, r.right);
        // The handle's centre stays over the groove at either end of its travel.
        EXPECT_LE(across.begin, row.minPos + editor_layout::kHandleWidth / 2);
        EXPECT_GE(across.end, row.maxPos + editor_layout::kHandleWidth / 2);
        EXPECT_EQ(across.begin + across.end, travelLeft + travelRight);

        Span down = darkRunAlongColumn(background(), middleColumn, middleRow);
        EXPECT_GE(down.begin, r.top);
        EXPECT_LE(down.end, r.bottom);
        EXPECT_EQ(down.begin + down.end, 2 * r.top + editor_layout::kHandleHeight);
    }
}

}  // namespace
