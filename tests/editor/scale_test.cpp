// The editor at 1.5 and 2 times its size: where its controls stand, how its
// texts are drawn, how the scale is chosen, and how a change reaches an open
// editor and the host.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "editor/scale_choice.h"
#include "editor/scaled_layout.h"
#include "vst_bound_editor.h"
#include "gui/headless/headless_desktop_scale.h"
#include "test_resources.h"
#include "tests/support/environment_variable.h"

namespace editor_test {
namespace {

using editor_scale::ScaleSource;

constexpr double kLargerScales[] = {1.5, 2.0};

// The user's setting and the desktop's factor for the life of one test.
class ScaleSurroundings {
public:
    ScaleSurroundings(const char* setting, std::optional<double> desktop) {
        testing_support::setEnvironmentVariable(editor_scale::kSettingVariable, setting);
        gui::setHeadlessDesktopScale(desktop);
    }
    ~ScaleSurroundings() {
        testing_support::setEnvironmentVariable(editor_scale::kSettingVariable, nullptr);
        gui::setHeadlessDesktopScale(std::nullopt);
    }
    ScaleSurroundings(const ScaleSurroundings&) = delete;
    ScaleSurroundings& operator=(const ScaleSurroundings&) = delete;
};

gui::CRect toCRect(const editor_layout::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

std::vector<HostEvent> resizeRequests(const VstBoundEditor& effect) {
    std::vector<HostEvent> requests;
    for (const HostEvent& e : effect.events)
        if (e.kind == HostEvent::Kind::sizeWindow) requests.push_back(e);
    return requests;
}

// The rounding, half up, pinned by hand where it matters: 1.5 times an odd
// coordinate ends in .5.
TEST(EditorScale, RectanglesAreTheTableScaledAndRoundedHalfUp) {
    struct Case {
        double scale;
        int parameter;
        float value;
        gui::CRect slider, handle;
    };
    const Case cases[] = {
        {1.5, kCutoff1, 0.0f, {56, 66, 333, 87}, {56, 66, 71, 86}},
        {1.5, kCutoff1, 0.5f, {56, 66, 333, 87}, {185, 66, 200, 86}},
        {1.5, kCutoff1, 1.0f, {56, 66, 333, 87}, {315, 66, 330, 86}},
        {1.5, kIPolType, 0.5f, {350, 224, 386, 245}, {359, 224, 374, 244}},
        {1.5, kMix, 1.0f, {56, 254, 386, 275}, {368, 254, 383, 274}},
        {2.0, kCutoff1, 0.0f, {74, 88, 444, 116}, {74, 88, 94, 114}},
        {2.0, kCutoff1, 0.5f, {74, 88, 444, 116}, {247, 88, 267, 114}},
        {2.0, kCutoff1, 1.0f, {74, 88, 444, 116}, {420, 88, 440, 114}},
        {2.0, kIPolType, 0.5f, {466, 298, 514, 326}, {478, 298, 498, 324}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "scale " << c.scale << ", parameter " << c.parameter << " at " << c.value);
        VstBoundEditor effect;
        ASSERT_EQ(effect.requestScale(static_cast<float>(c.scale)), 1);
        ASSERT_TRUE(effect.open());
        effect.setParameter(c.parameter, c.value);
        EXPECT_EQ(effect.slider(c.parameter).getViewSize(), c.slider);
        EXPECT_EQ(effect.slider(c.parameter).getHandleRect(), c.handle);
    }
    VstBoundEditor effect;
    effect.requestScale(1.5f);
    ASSERT_TRUE(effect.open());
    EXPECT_EQ(effect.display(kMix).getViewSize(), (gui::CRect{423, 258, 473, 272}));
    EXPECT_EQ(effect.display(kFiltTyp1).getViewSize(), (gui::CRect{423, 74, 444, 87}));
}

TEST(EditorScale, EveryControlAndTheWindowStandWhereTheScaledTableSays) {
    for (const double scale : kLargerScales) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        VstBoundEditor effect;
        effect.requestScale(static_cast<float>(scale));
        const vst::ERect before = effect.rect();
        EXPECT_EQ(before.right, editor_layout::scaledWidth(scale));
        EXPECT_EQ(before.bottom, editor_layout::scaledHeight(scale));
        ASSERT_TRUE(effect.open());
        effect.idle();
        EXPECT_EQ(effect.rect().right, before.right);
        EXPECT_EQ(effect.rect().bottom, before.bottom);
        EXPECT_EQ(effect.window().width(), before.right);
        EXPECT_EQ(effect.window().height(), before.bottom);

        const int handleWidth = editor_layout::scaledHandleWidth(scale);
        const int handleHeight = editor_layout::scaledHandleHeight(scale);
        for (const editor_layout::SliderRow& layoutRow : editor_layout::kSliders) {
            const editor_layout::SliderRow row = editor_layout::scaled(layoutRow, scale);
            EXPECT_EQ(effect.slider(row.parameter).getViewSize(), toCRect(row.slider));
            for (const float value : {0.0f, 0.5f, 1.0f}) {
                effect.setParameter(row.parameter, value);
                // A switch's handle stands at the value stored, the quantised one.
                const float stored = effect.getParameter(row.parameter);
                const int left =
                    row.minPos + static_cast<int>(std::floor(
                                     stored * static_cast<float>(row.maxPos - row.minPos)));
                EXPECT_EQ(effect.slider(row.parameter).getHandleRect(),
                          (gui::CRect{left, row.slider.top, left + handleWidth,
                                      row.slider.top + handleHeight}))
                    << "parameter " << row.parameter << " at " << value;
            }
        }
        for (const editor_layout::DisplayRow& layoutRow : editor_layout::kDisplays) {
            const editor_layout::DisplayRow row = editor_layout::scaled(layoutRow, scale);
            EXPECT_EQ(effect.display(row.parameter).getViewSize(), toCRect(row.display));
        }
    }
}

// How many pixels of a display's rectangle its text covers. The text is
// white, drawn straight onto the artwork, so a pixel's share of it is how far
// its blue went from the artwork's towards white: whole pixels where the
// drawing library does as asked (EditorLayout tests), shares at the edges
// under Wine, whose GDI+ antialiases whatever it is asked.
double textPixels(VstBoundEditor& effect, int parameter) {
    const gui::CRect box = effect.display(parameter).getViewSize();
    double covered = 0.0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const int artwork = static_cast<int>(test_resources::backgroundPixel(x, y) & 0xff);
            const int shown = static_cast<int>(effect.window().pixel(x, y) & 0xff);
            covered += static_cast<double>(shown - artwork) / (0xff - artwork);
        }
    }
    return covered;
}

// A text drawn at 1x size in a larger editor would cover the same pixels as at
// 1; at the scaled size it covers about scale squared as many.
TEST(EditorScale, DisplayTextsAreDrawnAtTheScaledSizeInsideTheirDisplays) {
    const auto totalText = [](VstBoundEditor& effect) {
        double total = 0.0;
        for (int parameter = 0; parameter < kNumParams; ++parameter)
            total += textPixels(effect, parameter);
        return total;
    };
    VstBoundEditor unscaled;
    ASSERT_TRUE(unscaled.open());
    unscaled.idle();
    const double textAtOne = totalText(unscaled);
    for (const double scale : kLargerScales) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        VstBoundEditor effect;
        effect.requestScale(static_cast<float>(scale));
        ASSERT_TRUE(effect.open());
        effect.idle();
        const gui::HeadlessFrame& window = effect.window();
        for (int parameter = 0; parameter < kNumParams; ++parameter)
            EXPECT_GE(textPixels(effect, parameter), 10) << "display of parameter " << parameter;
        EXPECT_GE(totalText(effect), 0.6 * scale * scale * textAtOne);
        // Outside the displays only artwork and handles.
        for (int y = 0; y < window.height(); ++y) {
            for (int x = 0; x < window.width(); ++x) {
                const gui::CPoint p{x, y};
                bool covered = false;
                for (int parameter = 0; parameter < kNumParams; ++parameter)
                    covered |= effect.slider(parameter).getHandleRect().pointInside(p) ||
                               effect.display(parameter).getViewSize().pointInside(p);
                if (covered) continue;
                ASSERT_EQ(window.pixel(x, y), test_resources::backgroundPixel(x, y))
                    << "at " << x << ", " << y;
            }
        }
    }
}

TEST(EditorScale, FactorsGoToTheNearestScaleOfferedAndTiesToTheLarger) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double factor;
        std::optional<double> scale;
    } cases[] = {
        {1.0, 1.0},          {1.5, 1.5},
        {2.0, 2.0},          {0.5, 1.0},
        {1.2499, 1.0},       {1.25, 1.5},
        {1.7499, 1.5},       {1.75, 2.0},
        {3.0, 2.0},          {1e-9, 1.0},
        {0.0, std::nullopt}, {-1.5, std::nullopt},
        {nan, std::nullopt}, {infinity, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor_scale::nearestScale(c.factor), c.scale) << "factor " << c.factor;

    const struct {
        const char* text;
        std::optional<double> factor;
    } settings[] = {
        {"1.5", 1.5},
        {"2", 2.0},
        {"1.25", 1.25},
        {"0", 0.0},
        {"", std::nullopt},
        {" 2", std::nullopt},
        {"2x", std::nullopt},
        {"1,5", std::nullopt},
        {"auto", std::nullopt},
        {"2e0", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : settings)
        EXPECT_EQ(editor_scale::parseScaleSetting(c.text), c.factor)
            << "setting " << (c.text != nullptr ? c.text : "(unset)");
}

TEST(EditorScale, TheFirstSourceThatSaysChooses) {
    const std::optional<double> none;
    const struct {
        editor_scale::ScaleSources sources;
        double scale;
        ScaleSource source;
    } cases[] = {
        {{none, none, none}, 1.0, ScaleSource::none},
        {{none, none, 2.0}, 2.0, ScaleSource::desktop},
        {{none, 1.5, 2.0}, 1.5, ScaleSource::host},
        {{1.0, 1.5, 2.0}, 1.0, ScaleSource::setting},
        // A source without a usable factor lets the next one decide.
        {{0.0, 1.5, none}, 1.5, ScaleSource::host},
        {{none, -1.0, 1.25}, 1.5, ScaleSource::desktop},
        {{none, none, 0.0}, 1.0, ScaleSource::none},
    };
    for (const auto& c : cases) {
        const editor_scale::ScaleChoice choice = editor_scale::chooseScale(c.sources);
        EXPECT_EQ(choice.scale, c.scale);
        EXPECT_EQ(choice.source, c.source);
    }
}

// The same order through the effect, as a host meets it: the rectangle
// before the first open.
TEST(EditorScale, SettingHostAndDesktopReachTheEditorInThatOrder) {
    const std::optional<double> none;
    const struct {
        const char* setting;
        std::optional<float> host;
        std::optional<double> desktop;
        int width;
    } cases[] = {
        {nullptr, std::nullopt, none, 349},
        {nullptr, std::nullopt, 2.0, 698},
        {nullptr, std::nullopt, 1.25, 524},
        {nullptr, 1.5f, 2.0, 524},
        {"2", 1.5f, none, 698},
        {"1", std::nullopt, 2.0, 349},
        {"junk", 1.5f, 1.0, 524},
        {"", std::nullopt, 1.5, 524},
    };
    for (const auto& c : cases) {
        ScaleSurroundings surroundings(c.setting, c.desktop);
        VstBoundEditor effect;
        if (c.host) effect.requestScale(*c.host);
        EXPECT_EQ(effect.rect().right, c.width)
            << "setting " << (c.setting != nullptr ? c.setting : "(unset)") << ", host "
            << (c.host ? *c.host : 0.0f) << ", desktop " << c.desktop.value_or(0.0);
    }
}

// As a host does when the window moves to a screen of another density.
TEST(EditorScale, AHostRequestWhileOpenRebuildsTheEditorAndAsksTheHostToResize) {
    VstBoundEditor effect;
    effect.rect();  // the host sizes its window first
    ASSERT_TRUE(effect.open());
    effect.setParameter(kCutoff1, 0.25f);
    effect.idle();
    ASSERT_EQ(effect.requestScale(2.0f), 1);
    ASSERT_NE(effect.frame(), nullptr);
    effect.idle();
    EXPECT_EQ(effect.window().width(), 698);
    EXPECT_EQ(effect.rect().right, 698);
    EXPECT_EQ(effect.rect().bottom, 400);
    EXPECT_EQ(effect.slider(kCutoff1).getValue(), 0.25f);
    EXPECT_EQ(effect.slider(kCutoff1).getViewSize().left, 74);
    // The same scale again changes nothing; back to 1 resizes again.
    effect.requestScale(2.0f);
    effect.requestScale(1.0f);
    EXPECT_EQ(effect.window().width(), 349);
    const std::vector<HostEvent> expected = {{HostEvent::Kind::sizeWindow, 698, 400.0f},
                                             {HostEvent::Kind::sizeWindow, 349, 200.0f}};
    EXPECT_EQ(resizeRequests(effect), expected);
}

// The host sized its window at 1 before open, and the screen it then opens
// on is denser.
TEST(EditorScale, OpeningOnADenserDesktopAsksTheHostToResize) {
    VstBoundEditor effect;
    EXPECT_EQ(effect.rect().right, 349);
    ScaleSurroundings surroundings(nullptr, 2.0);
    ASSERT_TRUE(effect.open());
    EXPECT_EQ(effect.window().width(), 698);
    const std::vector<HostEvent> expected = {{HostEvent::Kind::sizeWindow, 698, 400.0f}};
    EXPECT_EQ(resizeRequests(effect), expected);
}

TEST(EditorScale, UnusableRequestsAndMissingArtworkLeaveTheEditorAsItIs) {
    VstBoundEditor effect;
    for (const float factor : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity()})
        EXPECT_EQ(effect.requestScale(factor), 0) << "factor " << factor;
    // Other vendors' requests are not this one.
    EXPECT_EQ(effect.dispatch(vst::effVendorSpecific, 0, vst::kScaleRequestValue, nullptr, 2.0f),
              0);
    EXPECT_EQ(effect.dispatch(vst::effVendorSpecific, vst::kScaleRequestIndex, 0, nullptr, 2.0f),
              0);
    EXPECT_EQ(effect.rect().right, 349);

    test_resources::setScaledAvailable(false);
    VstBoundEditor withoutScaledArtwork;
    EXPECT_EQ(withoutScaledArtwork.requestScale(2.0f), 1);
    EXPECT_EQ(withoutScaledArtwork.rect().right, 349);
    ASSERT_TRUE(withoutScaledArtwork.open());
    withoutScaledArtwork.idle();
    EXPECT_EQ(withoutScaledArtwork.window().width(), 349);
    EXPECT_EQ(withoutScaledArtwork.slider(kCutoff1).getViewSize().left, 37);
    test_resources::setScaledAvailable(true);
}

}  // namespace
}  // namespace editor_test
