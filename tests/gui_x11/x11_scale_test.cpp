// The desktop's scale on X11: the Xft.dpi resource as desktops set it on the
// display, read by the built plug-in under a real X server.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "gui/x11/xft_dpi.h"
#include "hosting/open_effect.h"
#include "tests/support/xvfb_display.h"

// Xlib last: its macros (None, Status, Bool) would spoil the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace x11_test {
namespace {

TEST(XftDpi, ReadFromTheResourceDatabaseText) {
    const struct {
        const char* resources;
        std::optional<double> dpi;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192.0},
        {"Xft.antialias:\t1\nXft.hinting:\t1\nXft.dpi:\t144\nXcursor.size:\t48\n", 144.0},
        {"  Xft.dpi :  120.5  ", 120.5},
        {"Xft.dpi:96", 96.0},
        {"Xft.dpix:\t192\n", std::nullopt},
        {"*dpi:\t192\n", std::nullopt},
        {"Xft.dpi:\n", std::nullopt},
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.dpi:\t192 dots\n", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui::xftDpiResource(c.resources), c.dpi)
            << (c.resources != nullptr ? c.resources : "(none)");
}

// The resource database as xrdb or a settings daemon leaves it on the root window.
void setResources(Display* display, const char* resources) {
    const Window root = DefaultRootWindow(display);
    if (resources == nullptr) {
        XDeleteProperty(display, root, XA_RESOURCE_MANAGER);
    } else {
        XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources),
                        static_cast<int>(std::strlen(resources)));
    }
    XSync(display, False);
}

TEST(XftDpi, GivesTheEditorsScaleUnlessTheHostSaysOtherwise) {
    REQUIRE_XVFB();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const struct {
        const char* resources;
        std::optional<float> host;
        int width, height;
    } cases[] = {
        {nullptr, std::nullopt, 349, 200},
        {"Xft.dpi:\t96\n", std::nullopt, 349, 200},
        {"Xft.dpi:\t120\n", std::nullopt, 524, 300},
        {"Xft.antialias:\t1\nXft.dpi:\t144\n", std::nullopt, 524, 300},
        {"Xft.dpi:\t192\n", std::nullopt, 698, 400},
        {"Xft.dpi:\t192\n", 1.0f, 349, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources != nullptr ? c.resources : "(no resources)");
        setResources(display, c.resources);
        std::string error;
        auto effect = host::openEffect(CRUMBLER_TEST_MODULE_PATH, error);
        ASSERT_NE(effect, nullptr) << error;
        if (c.host) {
            ASSERT_TRUE(effect->requestScale(*c.host));
        }
        vst::ERect* rect = nullptr;
        ASSERT_EQ(effect->dispatch(vst::effEditGetRect, 0, 0, &rect), 1);
        EXPECT_EQ(rect->right, c.width);
        EXPECT_EQ(rect->bottom, c.height);

        // Opened in a host's window, the editor's window has that size too.
        const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                                  static_cast<unsigned int>(c.width),
                                                  static_cast<unsigned int>(c.height), 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
        ASSERT_EQ(effect->dispatch(vst::effEditOpen, 0, 0,
                                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent))),
                  1);
        effect->dispatch(vst::effEditIdle);
        Window root = 0, up = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        ASSERT_NE(XQueryTree(display, parent, &root, &up, &children, &count), 0);
        ASSERT_EQ(count, 1u);
        XWindowAttributes attributes;
        XGetWindowAttributes(display, children[0], &attributes);
        XFree(children);
        EXPECT_EQ(attributes.width, c.width);
        EXPECT_EQ(attributes.height, c.height);
        effect->dispatch(vst::effEditClose);
        XDestroyWindow(display, parent);
    }
    setResources(display, nullptr);
    XCloseDisplay(display);
}

}  // namespace
}  // namespace x11_test
