// The editor under a real X server: in windows of the test's own, as hosts
// embed it, and in the command-line host with real input events.
#include <cairo.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "hosting/open_effect.h"
#include "parameters/parameters.h"
#include "tests/support/xvfb_display.h"

// Xlib last: its macros (None, Status, Bool) would spoil the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace x11_test {
namespace {

int openDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) ++count;
        closedir(dir);
    }
    return count;
}

// The test's own connection, playing the host's windows.
class HostDisplay {
public:
    HostDisplay() : display(XOpenDisplay(nullptr)) {}
    ~HostDisplay() {
        if (display != nullptr) XCloseDisplay(display);
    }
    HostDisplay(const HostDisplay&) = delete;
    HostDisplay& operator=(const HostDisplay&) = delete;

    Window createParent(int width, int height, bool mapped) {
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                                  static_cast<unsigned int>(width),
                                                  static_cast<unsigned int>(height), 0, 0, 0);
        if (mapped) XMapWindow(display, window);
        XSync(display, False);
        return window;
    }
    std::vector<Window> children(Window parent) {
        Window root = 0, up = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        std::vector<Window> found;
        if (XQueryTree(display, parent, &root, &up, &list, &count) != 0) {
            found.assign(list, list + count);
            if (list != nullptr) XFree(list);
        }
        return found;
    }
    Display* display;
};

void* asParent(Window window) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
}

std::unique_ptr<host::HostedEffect> openTestModule() {
    std::string error;
    auto effect = host::openEffect(CRUMBLER_TEST_MODULE_PATH, error);
    EXPECT_NE(effect, nullptr) << error;
    return effect;
}

TEST(X11Editor, EmbedsAsAMappedXEmbedChildOfItsOwnSizeInAnUnmappedParent) {
    REQUIRE_XVFB();
    HostDisplay host;
    auto effect = openTestModule();
    // As Ardour does: a 1 x 1 parent that is not mapped yet, the size asked later.
    const Window parent = host.createParent(1, 1, false);
    ASSERT_EQ(effect->dispatch(vst::effEditOpen, 0, 0, asParent(parent)), 1);
    vst::ERect* rect = nullptr;
    ASSERT_EQ(effect->dispatch(vst::effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect->right, 349);
    EXPECT_EQ(rect->bottom, 200);
    XResizeWindow(host.display, parent, 349, 200);
    XMapWindow(host.display, parent);
    XSync(host.display, False);
    effect->dispatch(vst::effEditIdle);

    const std::vector<Window> children = host.children(parent);
    ASSERT_EQ(children.size(), 1u);
    XWindowAttributes attributes;
    XGetWindowAttributes(host.display, children[0], &attributes);
    EXPECT_EQ(attributes.width, 349);
    EXPECT_EQ(attributes.height, 200);
    EXPECT_EQ(attributes.map_state, IsViewable);

    const Atom xembedInfo = XInternAtom(host.display, "_XEMBED_INFO", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(host.display, children[0], xembedInfo, 0, 2, False, xembedInfo, &type,
                       &format, &items, &after, &data);
    ASSERT_EQ(items, 2u);
    EXPECT_EQ(reinterpret_cast<unsigned long*>(data)[1] & 1u, 1u);  // mapped
    XFree(data);

    effect->dispatch(vst::effEditClose);
    XSync(host.display, False);
    EXPECT_TRUE(host.children(parent).empty());
    XDestroyWindow(host.display, parent);
}

// The window's pixels as the server holds them, one 0xRRGGBB value each.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> values;
    unsigned long at(int x, int y) const {
        return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

Pixels capture(Display* display, Window window, int width, int height) {
    Pixels pixels{width, height, {}};
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned int>(width),
                              static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.values.push_back(XGetPixel(image, x, y) & 0xffffff);
    XDestroyImage(image);
    return pixels;
}

// The mean of the pixels along the picture's border, channel by channel.
std::array<double, 3> borderMean(const Pixels& pixels) {
    std::array<double, 3> sums{};
    int count = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            if (x != 0 && y != 0 && x != pixels.width - 1 && y != pixels.height - 1) continue;
            for (int channel = 0; channel < 3; ++channel)
                sums[static_cast<std::size_t>(channel)] +=
                    static_cast<double>((pixels.at(x, y) >> (16 - 8 * channel)) & 0xff);
            ++count;
        }
    for (double& sum : sums) sum /= count;
    return sums;
}

// Ardour widens a plug-in's window to its toolbar, and other hosts give
// windows of their own sizes: wherever the editor does not paint, the host's
// window shows what was on the screen before. The editor's window covers the
// host's, following it as it grows and shrinks, with the editor centred on
// one colour, its border's; clicks reach the controls where they are drawn.
TEST(X11Editor, CoversALargerHostWindowAroundTheCentredEditor) {
    REQUIRE_XVFB();
    HostDisplay host;
    auto effect = openTestModule();
    constexpr int kWidth = 349, kHeight = 200;
    // What the editor shows in a window of its own size.
    Window parent = host.createParent(kWidth, kHeight, true);
    ASSERT_EQ(effect->dispatch(vst::effEditOpen, 0, 0, asParent(parent)), 1);
    effect->dispatch(vst::effEditIdle);
    XSync(host.display, False);
    const Pixels editor = capture(host.display, host.children(parent).at(0), kWidth, kHeight);
    effect->dispatch(vst::effEditClose);
    XDestroyWindow(host.display, parent);
    ASSERT_EQ(editor.values.size(), static_cast<std::size_t>(kWidth * kHeight));
    const std::array<double, 3> border = borderMean(editor);

    // A host window that shows magenta wherever nothing paints it.
    parent = XCreateSimpleWindow(host.display, DefaultRootWindow(host.display), 0, 0, 500, 320, 0,
                                 0, 0xff00ff);
    XMapWindow(host.display, parent);
    XSync(host.display, False);
    ASSERT_EQ(effect->dispatch(vst::effEditOpen, 0, 0, asParent(parent)), 1);
    struct Size {
        int width, height;
    };
    // At the open, then as the host resizes its window: wider only, smaller
    // than the editor, larger both ways.
    for (const Size hostSize : {Size{500, 320}, Size{392, 200}, Size{300, 150}, Size{620, 400}}) {
        SCOPED_TRACE(std::to_string(hostSize.width) + " x " + std::to_string(hostSize.height));
        XResizeWindow(host.display, parent, static_cast<unsigned int>(hostSize.width),
                      static_cast<unsigned int>(hostSize.height));
        XSync(host.display, False);
        effect->dispatch(vst::effEditIdle);
        XSync(host.display, False);
        const std::vector<Window> children = host.children(parent);
        ASSERT_EQ(children.size(), 1u);
        XWindowAttributes attributes;
        XGetWindowAttributes(host.display, children[0], &attributes);
        EXPECT_EQ(attributes.width, std::max(kWidth, hostSize.width));
        EXPECT_EQ(attributes.height, std::max(kHeight, hostSize.height));
        // What lies beyond the host's window is not on the screen.
        const Pixels shown =
            capture(host.display, children[0], std::min(attributes.width, hostSize.width),
                    std::min(attributes.height, hostSize.height));
        const int left = (attributes.width - kWidth) / 2, top = (attributes.height - kHeight) / 2;
        std::set<unsigned long> around;
        int wrong = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const int inX = x - left, inY = y - top;
                if (inX < 0 || inY < 0 || inX >= kWidth || inY >= kHeight)
                    around.insert(shown.at(x, y));
                else if (shown.at(x, y) != editor.at(inX, inY) && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                                  << shown.at(x, y) << ", not " << editor.at(inX, inY);
            }
        EXPECT_EQ(wrong, 0);
        ASSERT_LE(around.size(), 1u);
        if (around.empty()) continue;
        const unsigned long colour = *around.begin();
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(static_cast<double>((colour >> (16 - 8 * channel)) & 0xff),
                        border[static_cast<std::size_t>(channel)], 1.0)
                << std::hex << colour;
    }

    // A drag along Cutoff1's groove, where the centred editor draws it.
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(host.display, &eventBase, &errorBase, &major, &minor));
    const int left = (620 - kWidth) / 2, top = (400 - kHeight) / 2;
    const float before = effect->getParameter(kCutoff1);
    XTestFakeMotionEvent(host.display, -1, left + 100, top + 50, CurrentTime);
    XTestFakeButtonEvent(host.display, 1, True, CurrentTime);
    XTestFakeMotionEvent(host.display, -1, left + 60, top + 50, CurrentTime);
    XTestFakeButtonEvent(host.display, 1, False, CurrentTime);
    XSync(host.display, False);
    effect->dispatch(vst::effEditIdle);
    EXPECT_LT(effect->getParameter(kCutoff1), before);

    effect->dispatch(vst::effEditClose);
    XSync(host.display, False);
    EXPECT_TRUE(host.children(parent).empty());
    XDestroyWindow(host.display, parent);
}

// The sanitizer run checks memory too: a repaint right before a close is
// what once left a record of cairo's behind at every cycle.
TEST(X11Editor, HundredOpenCloseCyclesOfTwoInstancesLeaveNothingBehind) {
    REQUIRE_XVFB();
    HostDisplay host;
    auto first = openTestModule();
    auto second = openTestModule();
    const Window parents[2] = {host.createParent(349, 200, true),
                               host.createParent(349, 200, true)};
    // The first round may load what stays loaded (fonts, X extensions).
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        first->dispatch(vst::effEditOpen, 0, 0, asParent(parents[0]));
        first->dispatch(vst::effEditIdle);
        first->dispatch(vst::effEditClose);
    }
    const int descriptors = openDescriptors();
    for (int cycle = 0; cycle < 100; ++cycle) {
        ASSERT_EQ(first->dispatch(vst::effEditOpen, 0, 0, asParent(parents[0])), 1);
        ASSERT_EQ(second->dispatch(vst::effEditOpen, 0, 0, asParent(parents[1])), 1);
        first->dispatch(vst::effEditIdle);
        second->dispatch(vst::effEditIdle);
        // A repaint of a part of the frame: a slider row wide enough that
        // cairo uploads it through shared memory.
        first->setParameter(kRezo1, static_cast<float>(cycle % 10) / 10.0f);
        first->dispatch(vst::effEditIdle);
        // Close in turns of either order.
        host::HostedEffect& closesFirst = cycle % 2 == 0 ? *first : *second;
        host::HostedEffect& closesLast = cycle % 2 == 0 ? *second : *first;
        closesFirst.dispatch(vst::effEditClose);
        closesLast.dispatch(vst::effEditIdle);
        closesLast.dispatch(vst::effEditClose);
    }
    EXPECT_EQ(openDescriptors(), descriptors);
    XSync(host.display, False);
    EXPECT_TRUE(host.children(parents[0]).empty());
    EXPECT_TRUE(host.children(parents[1]).empty());
}

TEST(X11Editor, SurvivesAHostThatDestroysItsWindowFirst) {
    REQUIRE_XVFB();
    HostDisplay host;
    auto effect = openTestModule();
    const int descriptors = openDescriptors();
    for (const bool idleBetween : {true, false}) {
        const Window parent = host.createParent(349, 200, true);
        ASSERT_EQ(effect->dispatch(vst::effEditOpen, 0, 0, asParent(parent)), 1);
        effect->dispatch(vst::effEditIdle);
        XDestroyWindow(host.display, parent);
        XSync(host.display, False);
        if (idleBetween) effect->dispatch(vst::effEditIdle);
        effect->setParameter(0, 0.5f);
        effect->dispatch(vst::effEditIdle);
        effect->dispatch(vst::effEditClose);
    }
    // Still alive, and every connection of the editor closed.
    EXPECT_EQ(openDescriptors(), descriptors);
    // A handler of the host's own, installed meanwhile, is left in place.
    const XErrorHandler hostHandler = [](Display*, XErrorEvent*) { return 0; };
    const XErrorHandler before = XSetErrorHandler(hostHandler);
    const Window parent = host.createParent(349, 200, true);
    effect->dispatch(vst::effEditOpen, 0, 0, asParent(parent));
    effect->dispatch(vst::effEditIdle);
    effect->dispatch(vst::effEditClose);
    EXPECT_EQ(XSetErrorHandler(before), hostHandler);
}

// Each instance's editor on a thread of its own, as hosts with an editor
// thread per window do, while another thread automates both and the host's
// windows come and go: run under ThreadSanitizer by the test script.
TEST(X11Editor, TwoEditorsOnThreadsOfTheirOwnWhileParametersChange) {
    REQUIRE_XVFB();
    HostDisplay host;
    auto first = openTestModule();
    auto second = openTestModule();
    const Window parents[2] = {host.createParent(349, 200, true),
                               host.createParent(349, 200, false)};
    std::atomic<bool> editing{true};
    std::thread automation([&] {
        for (int i = 0; editing.load(); ++i) {
            const float value = static_cast<float>(i % 100) / 100.0f;
            first->setParameter(i % kNumParams, value);
            second->setParameter((i + 5) % kNumParams, value);
        }
    });
    const auto editorThread = [](host::HostedEffect& effect, Window parent) {
        return std::thread([&effect, parent] {
            for (int cycle = 0; cycle < 20; ++cycle) {
                effect.dispatch(vst::effEditOpen, 0, 0, asParent(parent));
                for (int i = 0; i < 3; ++i) effect.dispatch(vst::effEditIdle);
                effect.dispatch(vst::effEditClose);
            }
        });
    };
    std::thread editors[2] = {editorThread(*first, parents[0]), editorThread(*second, parents[1])};
    for (std::thread& editor : editors) editor.join();
    editing.store(false);
    automation.join();
    XSync(host.display, False);
    EXPECT_TRUE(host.children(parents[0]).empty());
    EXPECT_TRUE(host.children(parents[1]).empty());
}

}  // namespace
}  // namespace x11_test
