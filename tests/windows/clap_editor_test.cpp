// The CLAP edition's editor in a Windows host's window: the win32 API,
// sizes per scale, a drag reported to the host as a gesture, and a window
// that opens, closes and opens again, driven by the host's messages and its
// timer. Under Wine on the display scripts/test-windows.sh gives it.
#include <windows.h>

#include <gtest/gtest.h>

#include "editor/editor_layout.h"
#include "harness/clap_plugin.h"
#include "parameters/parameters.h"
#include "tests/windows/host_window.h"

namespace {

using windows_test::pumpMessages;
using windows_test::Size;

void runHost(host::ClapInstance& instance, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        pumpMessages();
        instance.runTimers();
        Sleep(10);
    }
    pumpMessages();
}

LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

TEST(ClapEditorWin32, EmbedsAtEachScaleAndReportsADragAsAGesture) {
    HWND window = windows_test::makeHostWindow();
    ASSERT_NE(window, nullptr);
    auto instance = testing_support::clapInstance();
    EXPECT_TRUE(instance->gui()->isApiSupported(&instance->plugin(), clap::kWindowApiWin32, false));
    EXPECT_FALSE(instance->gui()->isApiSupported(&instance->plugin(), clap::kWindowApiX11, false));
    std::string error;
    ASSERT_TRUE(instance->openEditor(window, std::nullopt, error)) << error;
    runHost(*instance, 5);
    EXPECT_EQ(windows_test::frameSize(window), (Size{349, 200}));
    EXPECT_EQ(instance->timers().size(), 1u);
    EXPECT_TRUE(instance->descriptors().empty());

    const editor_layout::SliderRow row = editor_layout::kSliders[kRezo1];
    const int x = row.minPos + editor_layout::kHandleWidth / 2;
    const int y = row.slider.top + editor_layout::kHandleHeight / 2;
    const HWND frame = GetWindow(window, GW_CHILD);
    ASSERT_NE(frame, nullptr);
    SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
    runHost(*instance, 2);
    SendMessageA(frame, WM_MOUSEMOVE, MK_LBUTTON, at(x + (row.maxPos - row.minPos) / 2, y));
    runHost(*instance, 2);
    SendMessageA(frame, WM_LBUTTONUP, 0, at(x + (row.maxPos - row.minPos) / 2, y));
    runHost(*instance, 2);
    const std::vector<host::ClapOutputEvent> events = instance->takeOutputEvents();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().type, clap::kEventParamGestureBegin);
    EXPECT_EQ(events.back().type, clap::kEventParamGestureEnd);
    EXPECT_NEAR(events[events.size() - 2].value, 0.5, 0.05);

    ASSERT_TRUE(instance->gui()->setScale(&instance->plugin(), 2.0));
    runHost(*instance, 5);
    EXPECT_EQ(windows_test::frameSize(window), (Size{698, 400}));
    instance->closeEditor();
    pumpMessages();
    EXPECT_EQ(GetWindow(window, GW_CHILD), nullptr);
    EXPECT_TRUE(instance->timers().empty());

    for (int cycle = 0; cycle < 5; ++cycle) {
        ASSERT_TRUE(instance->openEditor(window, 1.5, error)) << error;
        runHost(*instance, 2);
        EXPECT_EQ(windows_test::frameSize(window), (Size{524, 300}));
        instance->closeEditor();
    }
    DestroyWindow(window);
}

}  // namespace
