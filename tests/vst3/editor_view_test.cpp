// The built VST3 module's editor under a real X server, in a window of the
// test's own as a Linux host embeds it, kept going only by the host's run
// loop: a timer and a handler for the editor's X connection, no thread of
// its own. Real input events go through XTest.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "harness/loaded_vst3.h"
#include "hosting/vst3/view_frame.h"
#include "parameters/parameters.h"
#include "tests/support/xvfb_display.h"

// Xlib last: its macros (None, Status, Bool) would spoil the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace std::chrono_literals;
using host::ControllerEvent;

// The host's side: its window, its frame and run loop, what it heard.
struct HostSide {
    HostSide()
        : display(XOpenDisplay(nullptr)),
          instance(testing_support::vst3Instance(
              [this](const ControllerEvent& event) { heard.push_back(event); })) {
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 349, 200, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
        frame = host::Held<host::ViewFrame>(
            new host::ViewFrame([this](vst3::IPlugView*, const vst3::ViewRect& size) {
                resizes.push_back(size);
                return true;
            }));
    }
    ~HostSide() {
        instance.reset();
        XDestroyWindow(display, parent);
        XCloseDisplay(display);
    }

    host::Held<vst3::IPlugView> newView() {
        host::Held<vst3::IPlugView> view(instance->controller()->createView(vst3::kEditorViewType));
        if (view) view->setFrame(frame.get());
        return view;
    }
    bool attach(vst3::IPlugView& view) {
        return view.attached(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)),
                             vst3::kPlatformTypeX11EmbedWindowID) == vst3::kResultOk;
    }
    // The host's loop turning for a while, as between two events of its own.
    void turn(std::chrono::milliseconds duration = 60ms) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end) {
            frame->pump();
            std::this_thread::sleep_for(5ms);
        }
    }
    void moveTo(int x, int y) {
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XSync(display, False);
        turn();
    }
    void button(bool down) {
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XSync(display, False);
        turn();
    }

    Display* display;
    Window parent = 0;
    std::vector<ControllerEvent> heard;
    std::vector<vst3::ViewRect> resizes;
    std::unique_ptr<host::Vst3Instance> instance;
    host::Held<host::ViewFrame> frame;
};

vst3::ViewRect sizeOf(vst3::IPlugView& view) {
    vst3::ViewRect size{};
    EXPECT_EQ(view.getSize(&size), vst3::kResultOk);
    return size;
}

TEST(Vst3Editor, ADragInTheEmbeddedViewReachesTheHostAsOneEdit) {
    REQUIRE_XVFB();
    HostSide host;
    host::Held<vst3::IPlugView> view = host.newView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isPlatformTypeSupported(vst3::kPlatformTypeX11EmbedWindowID),
              vst3::kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported(vst3::kPlatformTypeHWND), vst3::kResultFalse);
    const vst3::ViewRect size = sizeOf(*view);
    EXPECT_EQ(size.right - size.left, 349);
    EXPECT_EQ(size.bottom - size.top, 200);
    ASSERT_TRUE(host.attach(*view));
    EXPECT_EQ(host.frame->timers(), 1u);
    EXPECT_EQ(host.frame->eventHandlers(), 1u);
    host.turn(200ms);

    // Cutoff1's handle rests at the groove's right end: most of the way back.
    host.moveTo(215, 50);
    host.button(true);
    host.moveTo(180, 50);
    host.moveTo(120, 50);
    host.button(false);
    ASSERT_GE(host.heard.size(), 3u);
    EXPECT_EQ(host.heard.front().kind, ControllerEvent::Kind::beginEdit);
    EXPECT_EQ(host.heard.front().id, static_cast<vst3::ParamID>(kCutoff1));
    EXPECT_EQ(host.heard.back().kind, ControllerEvent::Kind::endEdit);
    EXPECT_EQ(host.heard.back().id, static_cast<vst3::ParamID>(kCutoff1));
    const ControllerEvent& last = host.heard[host.heard.size() - 2];
    ASSERT_EQ(last.kind, ControllerEvent::Kind::performEdit);
    EXPECT_LT(last.value, 0.7);
    EXPECT_EQ(host.instance->controller()->getParamNormalized(kCutoff1), last.value);

    // Removed, it leaves the run loop; attached again, it comes back.
    EXPECT_EQ(view->removed(), vst3::kResultOk);
    EXPECT_EQ(host.frame->timers(), 0u);
    EXPECT_EQ(host.frame->eventHandlers(), 0u);
    ASSERT_TRUE(host.attach(*view));
    EXPECT_EQ(host.frame->timers(), 1u);
    EXPECT_EQ(view->removed(), vst3::kResultOk);
}

// The host's content scale goes through the editor's scale choice: an open
// view is drawn again at it in a new window, asks the host for its new size
// and follows its new X connection.
TEST(Vst3Editor, TakesTheHostsContentScaleWhileOpen) {
    REQUIRE_XVFB();
    HostSide host;
    host::Held<vst3::IPlugView> view = host.newView();
    ASSERT_TRUE(view);
    sizeOf(*view);
    ASSERT_TRUE(host.attach(*view));
    auto scaling = host::queryOf<vst3::IPlugViewContentScaleSupport>(view.get());
    ASSERT_TRUE(scaling);
    EXPECT_EQ(scaling->setContentScaleFactor(2.0f), vst3::kResultTrue);
    ASSERT_EQ(host.resizes.size(), 1u);
    EXPECT_EQ(host.resizes[0].right - host.resizes[0].left, 698);
    EXPECT_EQ(host.resizes[0].bottom - host.resizes[0].top, 400);
    const vst3::ViewRect size = sizeOf(*view);
    EXPECT_EQ(size.right - size.left, 698);
    EXPECT_EQ(host.frame->eventHandlers(), 1u);
    // 1.5 and back to 1: one request each; the same scale again asks nothing.
    scaling->setContentScaleFactor(1.5f);
    scaling->setContentScaleFactor(1.0f);
    scaling->setContentScaleFactor(1.0f);
    ASSERT_EQ(host.resizes.size(), 3u);
    EXPECT_EQ(host.resizes[1].right - host.resizes[1].left, 524);
    EXPECT_EQ(host.resizes[2].right - host.resizes[2].left, 349);
    host.turn();
    EXPECT_EQ(view->removed(), vst3::kResultOk);
}

}  // namespace
