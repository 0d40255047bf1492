// The background must agree with the layout table to the pixel, at every
// scale the editor is drawn at: the displays draw white text straight onto
// the artwork, and each handle slides along the groove painted for it.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "decoded_image.h"
#include "editor/editor_layout.h"
#include "editor/scaled_layout.h"
#include "platform/module_resources.h"

namespace editor_layout {

// Names the background in test output instead of dumping its bytes.
void PrintTo(const Artwork& artwork, std::ostream* out) { *out << artwork.background; }

}  // namespace editor_layout

namespace {

using editor_layout::Rect;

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

// One background of each scale, with the scaled layout table it must meet.
class ArtworkLayout : public ::testing::TestWithParam<editor_layout::Artwork> {
protected:
    void SetUp() override {
        image = decodePng(platform::findModuleResource(GetParam().background, "PNG"));
        ASSERT_TRUE(image.decoded);
        ASSERT_EQ(image.width, editor_layout::scaledWidth(scale()));
        ASSERT_EQ(image.height, editor_layout::scaledHeight(scale()));
    }
    double scale() const { return GetParam().scale; }
    const DecodedImage& background() const { return image; }

private:
    DecodedImage image;
};

// The whole rectangle, not just its centre: text may reach any pixel of it.
TEST_P(ArtworkLayout, DisplayRectanglesArePanelColoured) {
    for (const editor_layout::DisplayRow& layoutRow : editor_layout::kDisplays) {
        const editor_layout::DisplayRow row = editor_layout::scaled(layoutRow, scale());
        const Rect& r = row.display;
        Rgb centre = background().at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_LE(worstChannelDistance(centre, editor_layout::kDisplayPanelColor), 4)
            << "display of parameter " << row.parameter;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                ASSERT_LE(
                    worstChannelDistance(background().at(x, y), editor_layout::kDisplayPanelColor),
                    12)
                    << "display of parameter " << row.parameter << " at " << x << ", " << y;
            }
        }
    }
}

TEST_P(ArtworkLayout, EachGrooveLiesInsideItsSliderCentredUnderTheHandleTravel) {
    const int handleWidth = editor_layout::scaledHandleWidth(scale());
    const int handleHeight = editor_layout::scaledHandleHeight(scale());
    for (const editor_layout::SliderRow& layoutRow : editor_layout::kSliders) {
        const editor_layout::SliderRow row = editor_layout::scaled(layoutRow, scale());
        SCOPED_TRACE(::testing::Message() << "slider of parameter " << row.parameter);
        const Rect& r = row.slider;
        int travelLeft = row.minPos;
        int travelRight = row.maxPos + handleWidth;
        int middleColumn = (travelLeft + travelRight) / 2;
        int middleRow = r.top + handleHeight / 2;
        ASSERT_LT(background().luma(middleColumn, middleRow), kSlotLuma)
            << "no groove under the handle";

        Span across = darkRunAlongRow(background(), middleRow, middleColumn);
        EXPECT_GE(across.begin, r.left);
        EXPECT_LE(across.end, r.right);
        // The handle's centre stays over the groove at either end of its travel.
        EXPECT_LE(across.begin, row.minPos + handleWidth / 2);
        EXPECT_GE(across.end, row.maxPos + handleWidth / 2);
        EXPECT_EQ(across.begin + across.end, travelLeft + travelRight);

        Span down = darkRunAlongColumn(background(), middleColumn, middleRow);
        EXPECT_GE(down.begin, r.top);
        EXPECT_LE(down.end, r.bottom);
        EXPECT_EQ(down.begin + down.end, 2 * r.top + handleHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScale, ArtworkLayout, ::testing::ValuesIn(editor_layout::kArtwork),
                         [](const ::testing::TestParamInfo<editor_layout::Artwork>& tested) {
                             return "Scale" +
                                    std::to_string(static_cast<int>(tested.param.scale * 100));
                         });

}  // namespace
