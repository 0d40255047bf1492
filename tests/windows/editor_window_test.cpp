// The editor of the DLL in a host's top-level window, driven as a Windows
// host drives it: messages, then effEditIdle. Under Wine these need an X
// display (scripts/test-windows.sh runs them under Xvfb). Given the Linux
// editor's snapshot (CRUMBLER_LINUX_EDITOR_SNAPSHOT, a PNG of the same
// defaults), the window must show the same artwork, sliders and displays
// pixel for pixel, and about as much text, drawn by another rasteriser; it
// writes what it shows to CRUMBLER_WINDOWS_EDITOR_SCREENSHOT (a PPM) when set.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editor_layout.h"
#include "plugin/parameters.h"
#include "tests/plugin/loaded_plugin.h"
#include "tests/resources/decoded_image.h"
#include "tests/support/under_wine.h"

namespace {

using namespace vst;

void pumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// As hosts do: messages, then the editor's idle.
void idleEditor(host::HostedEffect& effect, int times) {
    for (int i = 0; i < times; ++i) {
        pumpMessages();
        effect.dispatch(effEditIdle);
        Sleep(10);
    }
    pumpMessages();
}

HWND makeHostWindow() {
    static const ATOM windowClass = [] {
        WNDCLASSA description{};
        description.lpfnWndProc = DefWindowProcA;
        description.hInstance = GetModuleHandleA(nullptr);
        description.lpszClassName = "CrumblerTestHostWindow";
        description.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        return RegisterClassA(&description);
    }();
    HWND window = CreateWindowExA(0, MAKEINTATOM(windowClass), "Crumbler 2 host",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420, 280, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    pumpMessages();
    return window;
}

// The pixels the window shows, rows top-down, as 0xRRGGBB.
std::vector<std::uint32_t> windowPixels(HWND window, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    HDC windowDc = GetDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memoryDc, bitmap);
    BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = source[i] & 0xFFFFFFu;
    SelectObject(memoryDc, previous);
    DeleteObject(bitmap);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    return pixels;
}

void writePpm(const char* path, const std::vector<std::uint32_t>& pixels, int width, int height) {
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

bool inADisplay(int x, int y) {
    for (const editor_layout::DisplayRow& row : editor_layout::kDisplays) {
        const editor_layout::Rect& r = row.display;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        effect = testing_support::startedEffect();
        host = makeHostWindow();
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
    ERect* rect = nullptr;
    ASSERT_EQ(effect->dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, editor_layout::kWidth);
    EXPECT_EQ(rect->bottom - rect->top, editor_layout::kHeight);
    const HWND frame = openEditor();
    ASSERT_NE(frame, nullptr);
    RECT client{};
    GetClientRect(frame, &client);
    EXPECT_EQ(client.right, editor_layout::kWidth);
    EXPECT_EQ(client.bottom, editor_layout::kHeight);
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

TEST_F(EditorWindow, ShowsWhatTheLinuxEditorShows) {
    const char* snapshotPath = std::getenv("CRUMBLER_LINUX_EDITOR_SNAPSHOT");
    if (snapshotPath == nullptr || *snapshotPath == '\0')
        GTEST_SKIP() << "no snapshot of the Linux editor given (CRUMBLER_LINUX_EDITOR_SNAPSHOT)";
    std::ifstream file(snapshotPath, std::ios::binary);
    const std::vector<unsigned char> png{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
    const DecodedImage linuxShot = decodePng({png.data(), png.size()});
    ASSERT_TRUE(linuxShot.decoded) << snapshotPath;
    ASSERT_EQ(linuxShot.width, editor_layout::kWidth);
    ASSERT_EQ(linuxShot.height, editor_layout::kHeight);

    const HWND frame = openEditor();
    ASSERT_NE(frame, nullptr);
    const std::vector<std::uint32_t> shown =
        windowPixels(frame, editor_layout::kWidth, editor_layout::kHeight);
    // For people to look at, when asked.
    if (const char* screenshot = std::getenv("CRUMBLER_WINDOWS_EDITOR_SCREENSHOT"))
        writePpm(screenshot, shown, editor_layout::kWidth, editor_layout::kHeight);
    int differing = 0, linuxText = 0, windowsText = 0;
    for (int y = 0; y < editor_layout::kHeight; ++y) {
        for (int x = 0; x < editor_layout::kWidth; ++x) {
            const std::uint32_t mine = shown[static_cast<std::size_t>(y * editor_layout::kWidth + x)];
            const std::uint32_t theirs =
                linuxShot.pixels[static_cast<std::size_t>(y * linuxShot.width + x)] & 0xffffffu;
            if (!inADisplay(x, y)) {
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

}  // namespace
