// The error box on a real X server (Xvfb), dismissed the ways a user
// dismisses it, and its stderr form where there is no display.
// gtest first: Xlib defines None and Bool as macros.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <filesystem>
#include <utility>
#include <vector>
#include <optional>
#include <string>
#include <thread>

#include "gui/x11/x11_error_trap.h"
#include "platform/message_box.h"
#include "tests/support/xvfb_display.h"

namespace {

// Runs platform::showErrorBox against an Xvfb server and checks that it returns, what it leaves
// behind in Xlib, and what it writes to stderr when no window is used. The call blocks until the
// box is dismissed, so the window tests show it on one thread while another finds it by title and
// closes it; each box therefore gets a caption of its own. Xlib's error handlers are process-wide,
// so they are compared by address afterwards.
bool onPath(const char* program) {
    const char* path = ::getenv("PATH");
    if (path == nullptr) return false;
    std::string folders(path);
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Sets or clears environment variables for one test and puts them back.
class ScopedEnvironment {
public:
    void set(const char* variable, const char* value) {
        remember(variable);
        if (value == nullptr) {
            ::unsetenv(variable);
        } else {
            ::setenv(variable, value, 1);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [variable, value] : saved) {
            if (value) {
                ::setenv(variable.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(variable.c_str());
            }
        }
    }

private:
    // Keeps only the first value seen for a variable. The fixture clears CRUMBLER_ERROR_BOX and a
    // test may then set it to stderr; the second call finds the entry and returns, so the value
    // from before the test is what comes back.
    void remember(const char* variable) {
        for (const auto& entry : saved)
            if (entry.first == variable) return;
        const char* old = ::getenv(variable);
        saved.emplace_back(variable,
                           old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Closes the window the way a window manager does.
void askToClose(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    // 200 tries 50 ms apart wait about 10 seconds for the window, because the box may still be
    // starting on the other thread. After that it gives up without reporting.
    for (int tries = 0; tries < 200; ++tries) {
        if (const Window window = x11_test::findTopLevelWindow(display, title)) {
            x11_test::askWindowToClose(display, window);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
}

// Only its address matters: the test installs it before the box and expects XSetErrorHandler to
// hand the same pointer back afterwards.
int recordingErrorHandler(Display*, XErrorEvent*) { return 0; }
int recordingIoErrorHandler(Display*) { return 0; }

class X11ErrorBox : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("xdotool")) GTEST_SKIP() << "xdotool missing";
        const x11_test::XvfbDisplay& server = x11_test::sharedDisplay();
        if (!server.available()) GTEST_SKIP() << "Xvfb is not installed or would not start";
        environment.set("DISPLAY", server.displayName().c_str());
        // A value inherited from the shell could force the stderr form, and no window would ever
        // appear.
        environment.set("CRUMBLER_ERROR_BOX", nullptr);
    }

    ScopedEnvironment environment;
};

struct Dismissal {
    const char* how;
    // A shell command acting on the window titled CAPTION, or null to ask the
    // window to close as a window manager would.
    const char* command;
};

TEST_F(X11ErrorBox, ReturnsWhenDismissedAndLeavesNoXStateBehind) {
    // The click is computed from the window's own geometry: a window of 300 by 120 gets it at x
    // 150, y 91, half way across and 29 pixels above the bottom edge.
    const Dismissal dismissals[] = {
        {"Return", "xdotool search --sync --name \"^$CAPTION$\" key --window %1 Return"},
        {"Escape", "xdotool search --sync --name \"^$CAPTION$\" key --window %1 Escape"},
        {"keypad Enter", "xdotool search --sync --name \"^$CAPTION$\" key --window %1 KP_Enter"},
        {"OK clicked",
         "id=$(xdotool search --sync --name \"^$CAPTION$\" | head -n1); "
         "eval $(xdotool getwindowgeometry --shell $id); "
         "xdotool mousemove --window $id $((WIDTH / 2)) $((HEIGHT - 29)) click 1"},
        {"window closed", nullptr},
    };
    for (const Dismissal& dismissal : dismissals) {
        const std::string caption = std::string("Crumbler 2.1: ") + dismissal.how;
        XSetErrorHandler(recordingErrorHandler);
        XSetIOErrorHandler(recordingIoErrorHandler);

        std::thread user([&] {
            if (dismissal.command == nullptr) {
                askToClose(caption);
                return;
            }
            ::setenv("CAPTION", caption.c_str(), 1);
            // The single quotes keep the outer shell from expanding $CAPTION and $id, so a command
            // in the table must not contain one. If the window never appears, timeout ends the
            // waiting search after 20 seconds with a nonzero status and the check fails.
            const std::string command = std::string("timeout 20 sh -c '") + dismissal.command + "'";
            EXPECT_EQ(std::system(command.c_str()), 0) << dismissal.how;
        });
        platform::showErrorBox(caption.c_str(), "Preset file is corrupted.\nSecond line.");
        user.join();

        // Setting null puts Xlib's default handler back and returns the one that was installed, so
        // a single call both checks and cleans up.
        EXPECT_EQ(XSetErrorHandler(nullptr), &recordingErrorHandler) << dismissal.how;
        EXPECT_EQ(XSetIOErrorHandler(nullptr), &recordingIoErrorHandler) << dismissal.how;
        Display* check = XOpenDisplay(nullptr);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(x11_test::findTopLevelWindow(check, caption), 0u)
            << dismissal.how << ": the window is gone";
        XCloseDisplay(check);
    }
    ::unsetenv("CAPTION");
}

// The box's connection and an editor's trap catch errors through one owner
// of Xlib's handler. However their lifetimes overlap, the trap catches its
// connection's errors for as long as it lives, and the host's handler is
// back in place at the end.
TEST_F(X11ErrorBox, OverlappingAnEditorsTrapLeavesTheHostsHandler) {
    enum Step { trapSet, boxShown, trapDone, boxDismissed };
    const struct {
        const char* order;
        Step steps[4];
    } orders[] = {
        {"trap, box, trap done, box dismissed", {trapSet, boxShown, trapDone, boxDismissed}},
        {"trap, box, box dismissed, trap done", {trapSet, boxShown, boxDismissed, trapDone}},
        {"box, trap, box dismissed, trap done", {boxShown, trapSet, boxDismissed, trapDone}},
        {"box, trap, trap done, box dismissed", {boxShown, trapSet, trapDone, boxDismissed}},
    };
    // Static, so that the lambda needs no capture and converts to the plain function pointer Xlib
    // takes.
    static int hostHandlerCalls = 0;
    const XErrorHandler hostHandler = [](Display*, XErrorEvent*) { return ++hostHandlerCalls, 0; };
    Display* editor = XOpenDisplay(nullptr);
    ASSERT_NE(editor, nullptr);
    Display* finder = XOpenDisplay(nullptr);
    ASSERT_NE(finder, nullptr);
    for (const auto& order : orders) {
        SCOPED_TRACE(order.order);
        const std::string caption = std::string("Crumbler 2.1: ") + order.order;
        XSetErrorHandler(hostHandler);
        hostHandlerCalls = 0;
        std::unique_ptr<gui::X11ErrorTrap> trap;
        std::thread box;
        for (const Step step : order.steps) {
            switch (step) {
                case trapSet: trap = std::make_unique<gui::X11ErrorTrap>(editor); break;
                case boxShown:
                    box = std::thread([&] { platform::showErrorBox(caption.c_str(), "Text."); });
                    // The next step may run only once the box is really up; otherwise the order
                    // under test would be left to thread timing.
                    while (x11_test::findTopLevelWindow(finder, caption) == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    break;
                case trapDone: trap.reset(); break;
                case boxDismissed:
                    askToClose(caption);
                    box.join();
                    break;
            }
            // While the trap lives, a request naming a window that does not exist must reach it
            // after each step. The first order checks this twice, the second three times, the
            // third twice and the last once.
            if (trap) {
                XDestroyWindow(editor, 0x7fffff);  // no such window
                // The number printed is the enumerator, not the position: 3 is boxDismissed even
                // where that is the third step.
                EXPECT_TRUE(trap->errorSeen()) << "after step " << step;
            }
        }
        EXPECT_EQ(hostHandlerCalls, 0);
        EXPECT_EQ(XSetErrorHandler(nullptr), hostHandler);
    }
    XCloseDisplay(finder);
    XCloseDisplay(editor);
}

TEST_F(X11ErrorBox, StderrCanBeForcedWithADisplay) {
    environment.set("CRUMBLER_ERROR_BOX", "stderr");
    ::testing::internal::CaptureStderr();
    platform::showErrorBox("Caption", "First.\nSecond.");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caption: First. Second.\n");
}

TEST(ErrorBoxWithoutDisplay, WritesOneLineAndReturnsAtOnce) {
    for (const char* displayName : {static_cast<const char*>(nullptr), "", ":31999"}) {
        ScopedEnvironment environment;
        environment.set("DISPLAY", displayName);
        environment.set("CRUMBLER_ERROR_BOX", nullptr);
        ::testing::internal::CaptureStderr();
        // No thread stands by to dismiss anything, so a window would hang the test here. Newlines
        // inside the text come out as spaces, and a single one ends the line.
        platform::showErrorBox("Crumbler 2.1: Load Error",
                               "Registry key could not be opened.\nPlease backup your settings "
                               "and reinstall.");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "Crumbler 2.1: Load Error: Registry key could not be opened. Please backup "
                  "your settings and reinstall.\n")
            << (displayName != nullptr ? displayName : "unset");
    }
}

}  // namespace
