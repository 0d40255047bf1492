// crumbler-host's editor and snapshot commands under a real X server, with
// real input events sent through XTest.
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "editor/scaled_layout.h"
#include "fake_host_editor.h"
#include "tests/support/xvfb_display.h"

// Xlib last: its macros (None, Status, Bool) would spoil the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace x11_test {
namespace {

using namespace std::chrono_literals;

// crumbler-host as a child process whose standard output the test reads.
class HostProcess {
public:
    explicit HostProcess(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        args.insert(args.begin(), CRUMBLER_HOST_PATH);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, CRUMBLER_HOST_PATH, &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        output = fds[0];
    }
    ~HostProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0) close(output);
    }
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Reads until text has appeared in the output or the time is up.
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (printed.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd waiting{output, POLLIN, 0};
            if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[512];
            const ssize_t n = read(output, buffer, sizeof buffer);
            if (n <= 0) return printed.find(text) != std::string::npos;
            printed.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    int exitStatus() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string printed;

private:
    pid_t pid = -1;
    int output = -1;
};

void moveTo(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(50ms);
}

void button(Display* display, unsigned int which, bool down) {
    XTestFakeButtonEvent(display, which, down ? True : False, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(50ms);
}

TEST(HostCommands, EditorCommandReportsADragAndTheWheelThenClosesWithItsWindow) {
    REQUIRE_XVFB();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor));

    HostProcess editor({"editor", CRUMBLER_TEST_MODULE_PATH});
    ASSERT_TRUE(editor.waitFor("editor open 349x200")) << editor.printed;
    const Window window = x11_test::findTopLevelWindow(display, CRUMBLER_TEST_MODULE_PATH);
    ASSERT_NE(window, 0u);
    // No window manager: the window stands at the root's origin.
    moveTo(display, 100, 50);  // Cutoff1's groove
    button(display, 1, true);
    moveTo(display, 150, 50);
    button(display, 1, false);
    ASSERT_TRUE(editor.waitFor("end-edit 0 Cutoff1")) << editor.printed;
    EXPECT_NE(editor.printed.find("begin-edit 0 Cutoff1\nautomate 0 Cutoff1"), std::string::npos)
        << editor.printed;

    moveTo(display, 100, 64);  // over Rezo1
    button(display, 4, true);  // the wheel, one step up
    button(display, 4, false);
    ASSERT_TRUE(editor.waitFor("end-edit 1 Rezo1")) << editor.printed;
    EXPECT_NE(editor.printed.find("begin-edit 1 Rezo1\nautomate 1 Rezo1"), std::string::npos)
        << editor.printed;

    x11_test::askWindowToClose(display, window);
    EXPECT_TRUE(editor.waitFor("editor closed")) << editor.printed;
    EXPECT_EQ(editor.exitStatus(), 0);
    XCloseDisplay(display);
}

// The snapshot through the X server shows the same pixels as the headless
// backend's rendering of the same values, at each scale.
TEST(HostCommands, SnapshotsMatchTheHeadlessRendering) {
    REQUIRE_XVFB();
    const struct {
        const char* scale;
        double factor;
        int program;
        int width, height;
    } cases[] = {{"1", 1.0, 2, 349, 200}, {"2", 2.0, 0, 698, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale);
        const std::string path = testing::TempDir() + "editor-snapshot-" + c.scale + ".png";
        HostProcess snapshot({"snapshot", CRUMBLER_TEST_MODULE_PATH, path, "--program",
                              std::to_string(c.program), "--set", "Cutoff1=0.3", "--set",
                              "iPolType=0.5", "--set", "Mix=0.8", "--scale", c.scale});
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_TRUE(snapshot.waitFor(size)) << snapshot.printed;
        ASSERT_EQ(snapshot.exitStatus(), 0);

        editor_test::FakeHostEditor effect;
        effect.selectProgram(c.program);
        effect.setParameter(kCutoff1, 0.3f);
        effect.setParameter(kIPolType, 0.5f);
        effect.setParameter(kMix, 0.8f);
        if (c.factor != 1.0) {
            ASSERT_TRUE(effect.editor().setScale(c.factor));
        }
        ASSERT_TRUE(effect.open());
        effect.idle();

        cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(shot), c.width);
        ASSERT_EQ(cairo_image_surface_get_height(shot), c.height);
        const unsigned char* data = cairo_image_surface_get_data(shot);
        const int stride = cairo_image_surface_get_stride(shot);
        int different = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                std::uint32_t pixel;
                std::memcpy(&pixel, data + y * stride + 4 * x, sizeof pixel);
                if ((pixel & 0xffffffu) != effect.window().pixel(x, y)) ++different;
            }
        }
        cairo_surface_destroy(shot);
        EXPECT_EQ(different, 0);
    }
}

// As a host that scales editors: the whole editor at the scale, and a drag
// over the scaled travel of a slider takes it from one end to the other.
TEST(HostCommands, EditorAtAScaleDragsOverTheScaledTravel) {
    REQUIRE_XVFB();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const struct {
        const char* scale;
        double factor;
        const char* opened;
    } cases[] = {
        {"1", 1.0, "editor open 349x200"},
        {"1.5", 1.5, "editor open 524x300"},
        {"2", 2.0, "editor open 698x400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale);
        HostProcess editor({"editor", CRUMBLER_TEST_MODULE_PATH, "--scale", c.scale});
        ASSERT_TRUE(editor.waitFor(c.opened)) << editor.printed;
        const Window window = x11_test::findTopLevelWindow(display, CRUMBLER_TEST_MODULE_PATH);
        ASSERT_NE(window, 0u);
        // Rezo1 stands at 0 in the default program; its handle at the left end.
        const editor_layout::SliderRow row =
            editor_layout::scaled(editor_layout::kSliders[kRezo1], c.factor);
        const int travel = row.maxPos - row.minPos;
        const int x = row.minPos + editor_layout::scaledHandleWidth(c.factor) / 2;
        const int y = row.slider.top + editor_layout::scaledHandleHeight(c.factor) / 2;
        moveTo(display, x, y);
        button(display, 1, true);
        moveTo(display, x + travel / 2, y);
        ASSERT_TRUE(editor.waitFor("automate 1 Rezo1 0.500000")) << editor.printed;
        moveTo(display, x + travel, y);
        button(display, 1, false);
        ASSERT_TRUE(editor.waitFor("end-edit 1 Rezo1")) << editor.printed;
        EXPECT_NE(editor.printed.find("automate 1 Rezo1 1.000000\nend-edit 1 Rezo1"),
                  std::string::npos)
            << editor.printed;
        EXPECT_EQ(editor.printed.find("automate 1 Rezo1 1.000000"),
                  editor.printed.rfind("automate 1 Rezo1 1.000000"));
        x11_test::askWindowToClose(display, window);
        EXPECT_TRUE(editor.waitFor("editor closed")) << editor.printed;
        EXPECT_EQ(editor.exitStatus(), 0);
    }
    XCloseDisplay(display);
}

}  // namespace
}  // namespace x11_test
