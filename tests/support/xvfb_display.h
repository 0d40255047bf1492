// A private X server for one test process: Xvfb on a display number it picks
// itself, with DISPLAY pointing at it while the process runs; and finding the
// windows the code under test opened on it.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

namespace x11_test {

class XvfbDisplay {
public:
    // Starts the server; available() is false when Xvfb is missing or fails.
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool available() const { return !name.empty(); }
    const std::string& displayName() const { return name; }

private:
    pid_t server = -1;
    std::string name;
};

// The one server of this test process, started at first use.
XvfbDisplay& sharedDisplay();

// The top-level window titled title, or 0.
Window findTopLevelWindow(Display* display, const std::string& title);

// Sends what a window manager sends when the user closes the window.
void askWindowToClose(Display* display, Window window);

}  // namespace x11_test

// Skips the test when no X server could be started.
#define REQUIRE_XVFB()                                                  \
    do {                                                                \
        if (!::x11_test::sharedDisplay().available())                   \
            GTEST_SKIP() << "Xvfb is not installed or would not start"; \
    } while (false)
