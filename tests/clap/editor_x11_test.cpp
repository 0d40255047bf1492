// The editor under Xvfb, embedded in a window of the test's own as the gui
// extension embeds it, and run only by this host's calls of the plug-in's
// timer and descriptor callbacks: no thread of the plug-in's own moves it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "editor/editor_layout.h"
#include "harness/clap_plugin.h"
#include "tests/support/xvfb_display.h"

// Xlib last: its macros would spoil the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace std::chrono_literals;

class HostWindow {
public:
    HostWindow() : display(XOpenDisplay(nullptr)) {
        // No window manager: the window stands at the root's origin.
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 349, 200, 0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);
    }
    ~HostWindow() {
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    void* parent() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)); }
    std::size_t children() {
        Window root = 0, up = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        XQueryTree(display, window, &root, &up, &list, &count);
        if (list != nullptr) XFree(list);
        return count;
    }

    Display* display;
    Window window;
};

// This host's event loop for a while: the descriptors as they turn
// readable, the timers at their period.
void runLoop(host::ClapInstance& instance, std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        instance.pollDescriptors(10);
        instance.runTimers();
    }
}

TEST(ClapEditorX11, RunsOnTheHostsTimerAndDescriptorAndReportsADragAsAGesture) {
    REQUIRE_XVFB();
    HostWindow host;
    auto instance = testing_support::activeClapInstance();
    std::string error;
    ASSERT_TRUE(instance->openEditor(host.parent(), std::nullopt, error)) << error;
    EXPECT_EQ(instance->editorSize(), (std::pair<std::uint32_t, std::uint32_t>{349, 200}));
    EXPECT_EQ(instance->timers().size(), 1u);
    EXPECT_EQ(instance->descriptors().size(), 1u);
    EXPECT_EQ(host.children(), 1u);
    runLoop(*instance, 100ms);

    // Rezo1 of program 0 stands at its left end.
    const editor_layout::SliderRow row = editor_layout::kSliders[kRezo1];
    const int x = row.minPos + editor_layout::kHandleWidth / 2;
    const int y = row.slider.top + editor_layout::kHandleHeight / 2;
    const auto send = [&](auto event) {
        event();
        XSync(host.display, False);
        runLoop(*instance, 60ms);
    };
    send([&] { XTestFakeMotionEvent(host.display, -1, x, y, CurrentTime); });
    send([&] { XTestFakeButtonEvent(host.display, 1, True, CurrentTime); });
    send([&] {
        XTestFakeMotionEvent(host.display, -1, x + (row.maxPos - row.minPos) / 2, y, CurrentTime);
    });
    send([&] { XTestFakeButtonEvent(host.display, 1, False, CurrentTime); });

    // Sent by flushes the plug-in asked for, as it does not process here.
    const std::vector<host::ClapOutputEvent> events = instance->takeOutputEvents();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().type, clap::kEventParamGestureBegin);
    EXPECT_EQ(events.front().paramId, static_cast<clap::Id>(kRezo1));
    EXPECT_EQ(events.back().type, clap::kEventParamGestureEnd);
    EXPECT_EQ(events[1].type, clap::kEventParamValue);
    EXPECT_NEAR(events[events.size() - 2].value, 0.5, 0.05);
    EXPECT_EQ(instance->value(kRezo1), events[events.size() - 2].value);
    EXPECT_GE(instance->calls().flushRequests, 3);
    EXPECT_EQ(instance->calls().offThreadCalls, 0);

    instance->closeEditor();
    XSync(host.display, False);
    EXPECT_TRUE(instance->timers().empty());
    EXPECT_TRUE(instance->descriptors().empty());
    EXPECT_EQ(host.children(), 0u);
}

TEST(ClapEditorX11, SizesFollowTheHostsScaleBeforeAndAfterOpening) {
    REQUIRE_XVFB();
    HostWindow host;
    auto instance = testing_support::clapInstance();
    std::string error;
    ASSERT_TRUE(instance->openEditor(host.parent(), 2.0, error)) << error;
    EXPECT_EQ(instance->editorSize(), (std::pair<std::uint32_t, std::uint32_t>{698, 400}));
    // Asked again while open: the host hears the new size.
    ASSERT_TRUE(instance->gui()->setScale(&instance->plugin(), 1.5));
    EXPECT_EQ(instance->editorSize(), (std::pair<std::uint32_t, std::uint32_t>{524, 300}));
    ASSERT_FALSE(instance->calls().resizeRequests.empty());
    EXPECT_EQ(instance->calls().resizeRequests.back(),
              (std::pair<std::uint32_t, std::uint32_t>{524, 300}));
    EXPECT_EQ(instance->descriptors().size(), 1u);  // the new frame's
    EXPECT_FALSE(instance->gui()->setScale(&instance->plugin(), 0.0));
    EXPECT_FALSE(instance->gui()->setSize(&instance->plugin(), 600, 300));
    EXPECT_TRUE(instance->gui()->setSize(&instance->plugin(), 524, 300));
    EXPECT_FALSE(instance->gui()->canResize(&instance->plugin()));
    clap::GuiResizeHints hints{true, true, true, 1, 1};
    ASSERT_TRUE(instance->gui()->getResizeHints(&instance->plugin(), &hints));
    EXPECT_FALSE(hints.canResizeHorizontally || hints.canResizeVertically);
    runLoop(*instance, 50ms);
    instance->closeEditor();
}

// REAPER-like hosts rebuild the editor again and again.
TEST(ClapEditorX11, OpensClosesAndReopensLeavingNothingRegistered) {
    REQUIRE_XVFB();
    HostWindow host;
    auto instance = testing_support::clapInstance();
    for (int cycle = 0; cycle < 20; ++cycle) {
        std::string error;
        ASSERT_TRUE(instance->openEditor(host.parent(), std::nullopt, error)) << error;
        instance->queueValue(kCutoff1, cycle / 20.0);
        instance->flush();
        runLoop(*instance, 5ms);
        instance->closeEditor();
        ASSERT_TRUE(instance->timers().empty());
        ASSERT_TRUE(instance->descriptors().empty());
    }
    XSync(host.display, False);
    EXPECT_EQ(host.children(), 0u);
}

TEST(ClapEditorX11, RefusesWhatItCannotBe) {
    REQUIRE_XVFB();
    HostWindow host;
    auto instance = testing_support::clapInstance();
    const clap::PluginGui& gui = *instance->gui();
    const clap::Plugin* plugin = &instance->plugin();
    EXPECT_TRUE(gui.isApiSupported(plugin, clap::kWindowApiX11, false));
    EXPECT_FALSE(gui.isApiSupported(plugin, clap::kWindowApiX11, true));
    EXPECT_FALSE(gui.isApiSupported(plugin, "wayland", false));
    EXPECT_FALSE(gui.create(plugin, clap::kWindowApiX11, true));
    EXPECT_FALSE(gui.create(plugin, "wayland", false));
    clap::Window window{};
    window.api = clap::kWindowApiX11;
    window.x11 = host.window;
    EXPECT_FALSE(gui.setParent(plugin, &window));  // not created
    ASSERT_TRUE(gui.create(plugin, clap::kWindowApiX11, false));
    window.api = clap::kWindowApiWin32;
    EXPECT_FALSE(gui.setParent(plugin, &window));
    gui.destroy(plugin);

    // Without the host's timers nothing would draw the window.
    host::ClapHostOffer noTimers;
    noTimers.timers = false;
    auto untimed = testing_support::clapInstance(noTimers);
    EXPECT_FALSE(untimed->gui()->create(&untimed->plugin(), clap::kWindowApiX11, false));

    // A main-thread call from another thread, where the host can tell.
    bool created = true;
    std::thread([&] { created = gui.create(plugin, clap::kWindowApiX11, false); }).join();
    EXPECT_FALSE(created);
}

}  // namespace
