// The editor of the DLL in a host's top-level window, driven as a Windows
// host drives it: messages, then effEditIdle. Under Wine these need an X
// display (scripts/test-windows.sh runs them under Xvfb). Given snapshots of
// the Linux editor at its defaults (CRUMBLER_LINUX_EDITOR_SNAPSHOTS, a
// folder with editor-linux.png and editor-linux-2x.png), the window must
// show at 1 and at 2 the same artwork, sliders and displays pixel for
// pixel, and about as much text, drawn by another rasteriser; it writes what
// it shows to CRUMBLER_WINDOWS_EDITOR_SCREENSHOTS (a folder) when set.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_layout.h"
#include "editor/scaled_layout.h"
#include "parameters/parameters.h"
#include "harness/loaded_plugin.h"
#include "tests/resources/decoded_image.h"
#include "tests/support/under_wine.h"
#include "tests/windows/host_window.h"

namespace {

using namespace vst;
using windows_test::idleEditor;
using windows_test::pumpMessages;
using windows_test::Size;
using windows_test::windowPixels;

constexpr Size kSizeAt1{349, 200};
constexpr Size kSizeAt1_5{524, 300};
constexpr Size kSizeAt2{698, 400};

void writePpm(const std::string& path, const std::vector<std::uint32_t>& pixels, int width,
              int height) {
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << width << " " << height << "\n255\n";
    for (std::uint32_t pixel : pixels) {
        const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                             static_cast<char>(pixel)};
        file.write(rgb, 3);
    }
}

int luma(std::uint32_t pixel) {
    return (static_cast<int>((pixel >> 16) & 0xff) * 299 +
            static_cast<int>((pixel >> 8) & 0xff) * 587 + static_cast<int>(pixel & 0xff) * 114) /
           1000;
}

bool inADisplay(int x, int y, double scale) {
    for (const editor_layout::DisplayRow& row : editor_layout::kDisplays) {
        const editor_layout::Rect r = editor_layout::scaled(row.display, scale);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}

// The file name's ending for a scale, as crumbler-host's snapshots are named.
std::string scaleSuffix(double scale) { return scale == 1.0 ? "" : "-2x"; }

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        effect = testing_support::startedEffect();
        host = windows_test::makeHostWindow();
        if (host == nullptr && testing_support::runningUnderWine())
            GTEST_SKIP() << "Wine has no display to make windows on: run under Xvfb";
        ASSERT_NE(host, nullptr) << "error " << GetLastError();
    }

    void TearDown() override {
        effect.reset();
        if (host != nullptr) DestroyWindow(host);
    }

    // The frame window the editor opened in the host's window.
    HWND openEditor() {
        EXPECT_EQ(effect->dispatch(effEditOpen, 0, 0, host), 1);
        idleEditor(*effect, 5);
        return GetWindow(host, GW_CHILD);
    }

    std::unique_ptr<host::HostedEffect> effect;
    HWND host = nullptr;
};

TEST_F(EditorWindow, OpensAsAChildOfTheHostWindowInTheEditorsSize) {
    EXPECT_EQ(windows_test::editorRectSize(*effect), kSizeAt1);
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_EQ(windows_test::frameSize(host), kSizeAt1);
}

TEST_F(EditorWindow, ADragReachesTheHostAsBeginAutomateEnd) {
    const HWND frame = openEditor();
    ASSERT_NE(frame, nullptr);
    effect->takeEvents();
    const float before = effect->getParameter(kCutoff1);
    ASSERT_EQ(before, 1.0f);
    // The handle stands at the right end of its groove: press its middle, drag left.
    const editor_layout::SliderRow& slider = editor_layout::kSliders[0];
    ASSERT_EQ(slider.parameter, kCutoff1);
    const int x0 = slider.maxPos + editor_layout::kHandleWidth / 2;
    const int y = (slider.slider.top + slider.slider.bottom) / 2;
    SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
    for (int x = x0 - 5; x >= x0 - 65; x -= 10) {
        SendMessageA(frame, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        idleEditor(*effect, 1);
    }
    SendMessageA(frame, WM_LBUTTONUP, 0, MAKELPARAM(x0 - 65, y));
    idleEditor(*effect, 2);
    std::vector<host::HostEvent> edits;
    for (const host::HostEvent& event : effect->takeEvents())
        if (event.kind != host::HostEvent::Kind::idle) edits.push_back(event);
    ASSERT_GE(edits.size(), 3u);
    EXPECT_EQ(edits.front().kind, host::HostEvent::Kind::beginEdit);
    EXPECT_EQ(edits.back().kind, host::HostEvent::Kind::endEdit);
    bool automated = false;
    for (const host::HostEvent& event : edits) {
        EXPECT_EQ(event.index, kCutoff1);
        automated |= event.kind == host::HostEvent::Kind::automate;
    }
    EXPECT_TRUE(automated) << "the host was told of the new values";
    EXPECT_LT(effect->getParameter(kCutoff1), before);
}

TEST_F(EditorWindow, ClosingLeavesNoWindowAndManyCyclesKeepNoObjects) {
    const HWND frame = openEditor();
    ASSERT_NE(frame, nullptr);
    effect->dispatch(effEditClose);
    pumpMessages();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);

    const DWORD objectsBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int cycle = 0; cycle < 30; ++cycle) {
        effect->dispatch(effEditOpen, 0, 0, host);
        idleEditor(*effect, 1);
        effect->dispatch(effEditClose);
        pumpMessages();
    }
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objectsBefore);
    EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr) << "no frame is left behind";
}

// As a host that scales editors: twice the size from the start, then 1.5
// while open, which the editor tells the host as a resize request.
TEST_F(EditorWindow, AHostsScaleRequestSizesTheFrameBeforeAndWhileOpen) {
    ASSERT_TRUE(effect->requestScale(2.0f));
    EXPECT_EQ(windows_test::editorRectSize(*effect), kSizeAt2) << "before open";
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_EQ(windows_test::frameSize(host), kSizeAt2);

    effect->takeSizeRequest();
    ASSERT_TRUE(effect->requestScale(1.5f));
    const std::optional<host::WindowSize> asked = effect->takeSizeRequest();
    ASSERT_TRUE(asked) << "the host is asked to resize";
    EXPECT_EQ((Size{asked->width, asked->height}), kSizeAt1_5);
    idleEditor(*effect, 2);
    EXPECT_EQ(windows_test::frameSize(host), kSizeAt1_5);
    EXPECT_EQ(windows_test::editorRectSize(*effect), kSizeAt1_5);
}

// Rezo1's handle from 0 over the whole travel at 2, half-way first.
TEST_F(EditorWindow, ADragOverTheScaledTravelGivesHalfAndThenAll) {
    constexpr double kScale = 2.0;
    effect->setParameter(kRezo1, 0.0f);
    ASSERT_TRUE(effect->requestScale(static_cast<float>(kScale)));
    const HWND frame = openEditor();
    ASSERT_NE(frame, nullptr);
    const editor_layout::SliderRow row =
        editor_layout::scaled(editor_layout::kSliders[kRezo1], kScale);
    ASSERT_EQ(row.parameter, kRezo1);
    const int travel = row.maxPos - row.minPos;
    const int x = row.minPos + editor_layout::scaledHandleWidth(kScale) / 2;
    const int y = row.slider.top + editor_layout::scaledHandleHeight(kScale) / 2;
    SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(frame, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + travel / 2, y));
    idleEditor(*effect, 1);
    EXPECT_EQ(effect->getParameter(kRezo1), 0.5f) << "half the travel";
    SendMessageA(frame, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + travel, y));
    SendMessageA(frame, WM_LBUTTONUP, 0, MAKELPARAM(x + travel, y));
    idleEditor(*effect, 1);
    EXPECT_EQ(effect->getParameter(kRezo1), 1.0f) << "the whole travel";
}

class EditorWindowAtScale : public EditorWindow, public ::testing::WithParamInterface<double> {};

TEST_P(EditorWindowAtScale, ShowsWhatTheLinuxEditorShows) {
    const char* snapshots = std::getenv("CRUMBLER_LINUX_EDITOR_SNAPSHOTS");
    if (snapshots == nullptr || *snapshots == '\0')
        GTEST_SKIP() << "no snapshots of the Linux editor given (CRUMBLER_LINUX_EDITOR_SNAPSHOTS)";
    const double scale = GetParam();
    const int width = editor_layout::scaledWidth(scale);
    const int height = editor_layout::scaledHeight(scale);
    const std::string snapshotPath =
        std::string(snapshots) + "/editor-linux" + scaleSuffix(scale) + ".png";
    std::ifstream file(snapshotPath, std::ios::binary);
    const std::vector<unsigned char> png{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
    const DecodedImage linuxShot = decodePng({png.data(), png.size()});
    ASSERT_TRUE(linuxShot.decoded) << snapshotPath;
    ASSERT_EQ(linuxShot.width, width);
    ASSERT_EQ(linuxShot.height, height);

    if (scale != 1.0) {
        ASSERT_TRUE(effect->requestScale(static_cast<float>(scale)));
    }
    const HWND frame = openEditor();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(windows_test::frameSize(host), (Size{width, height}));
    const std::vector<std::uint32_t> shown = windowPixels(frame, width, height);
    // For people to look at, when asked.
    if (const char* screenshots = std::getenv("CRUMBLER_WINDOWS_EDITOR_SCREENSHOTS"))
        writePpm(std::string(screenshots) + "/editor-window" + scaleSuffix(scale) + ".ppm", shown,
                 width, height);
    int differing = 0, linuxText = 0, windowsText = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t mine = shown[static_cast<std::size_t>(y * width + x)];
            const std::uint32_t theirs =
                linuxShot.pixels[static_cast<std::size_t>(y * linuxShot.width + x)] & 0xffffffu;
            if (!inADisplay(x, y, scale)) {
                differing += mine != theirs ? 1 : 0;
                continue;
            }
            // The texts' bright pixels, white on the dark displays.
            windowsText += luma(mine) > 153 ? 1 : 0;
            linuxText += luma(theirs) > 153 ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels outside the displays differ";
    ASSERT_GT(linuxText, 0);
    EXPECT_GE(2 * windowsText, linuxText) << windowsText << " text pixels, Linux " << linuxText;
    EXPECT_LE(2 * windowsText, 3 * linuxText) << windowsText << " text pixels, Linux " << linuxText;
}

// At 1, and at 2 as a host that scales editors asks.
INSTANTIATE_TEST_SUITE_P(HostScales, EditorWindowAtScale, ::testing::Values(1.0, 2.0),
                         [](const ::testing::TestParamInfo<double>& scale) {
                             return scale.param == 1.0 ? std::string("Scale1") : "Scale2";
                         });

}  // namespace
