// The editor's size from the desktop alone, as Windows tells it to the host:
// the DPI Wine gives its programs, set by the prefix's LogPixels. A process
// reads that setting when it starts, so the cases at other settings run this
// program again with the setting changed for the prefix, which no other test
// may see meanwhile (the program's cases run alone: tests/windows/CMakeLists.txt).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "harness/loaded_plugin.h"
#include "tests/support/environment_variable.h"
#include "tests/support/under_wine.h"
#include "tests/windows/host_window.h"

namespace {

using windows_test::Size;

constexpr const char* kExpectedDpiVariable = "CRUMBLER_EXPECTED_DESKTOP_DPI";
constexpr const char* kDesktopKey = "Control Panel\\Desktop";
constexpr const char* kDpiValue = "LogPixels";

constexpr struct {
    int dpi;
    Size size;
} kDesktops[] = {
    {96, {349, 200}},
    {144, {524, 300}},
    {192, {698, 400}},
};

int desktopDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The prefix's DPI setting, while the object lives; what was there before
// (or nothing) afterwards.
class DpiSetting {
public:
    explicit DpiSetting(DWORD dpi) {
        DWORD value = 0, size = sizeof value;
        if (RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, kDpiValue, RRF_RT_REG_DWORD, nullptr,
                         &value, &size) == ERROR_SUCCESS)
            previous = value;
        write(dpi);
    }
    ~DpiSetting() {
        if (previous)
            write(*previous);
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktopKey, kDpiValue);
    }
    DpiSetting(const DpiSetting&) = delete;
    DpiSetting& operator=(const DpiSetting&) = delete;

private:
    static void write(DWORD dpi) {
        RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, kDpiValue, REG_DWORD, &dpi, sizeof dpi);
    }
    std::optional<DWORD> previous;
};

// This program again, running only the case named; its exit code.
DWORD runThisProgram(const std::string& testCase) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string commandLine = std::string("\"") + self + "\" --gtest_filter=" + testCase;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        return GetLastError() | 0x80000000u;
    DWORD code = 0x80000000u;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Valid at any DPI of the table; run again below at each of the others.
TEST(EditorDesktopScale, TheEditorTakesTheSizeOfTheDesktopsDpi) {
    const int dpi = desktopDpi();
    if (const char* expected = std::getenv(kExpectedDpiVariable)) {
        ASSERT_EQ(dpi, std::atoi(expected)) << "the DPI this program was started at";
    }
    const auto desktop = std::find_if(std::begin(kDesktops), std::end(kDesktops),
                                      [&](const auto& entry) { return entry.dpi == dpi; });
    ASSERT_NE(desktop, std::end(kDesktops)) << "a desktop of " << dpi << " DPI";

    const auto effect = testing_support::startedEffect();
    EXPECT_EQ(windows_test::editorRectSize(*effect), desktop->size) << "before open";
    const HWND host = windows_test::makeHostWindow();
    if (host == nullptr && testing_support::runningUnderWine())
        GTEST_SKIP() << "Wine has no display to make windows on: run under Xvfb";
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(effect->dispatch(vst::effEditOpen, 0, 0, host), 1);
    windows_test::idleEditor(*effect, 2);
    EXPECT_EQ(windows_test::frameSize(host), desktop->size);
    effect->dispatch(vst::effEditClose);
    windows_test::pumpMessages();

    // A host's request goes before the desktop.
    EXPECT_TRUE(effect->requestScale(1.0f));
    EXPECT_EQ(windows_test::editorRectSize(*effect), kDesktops[0].size) << "at the host's 1";
    DestroyWindow(host);
}

TEST(EditorDesktopScale, EachDpiSettingOfThePrefixGivesItsSize) {
    if (!testing_support::runningUnderWine())
        GTEST_SKIP() << "Windows sets the DPI for the whole session, not for one program";
    const HWND display = windows_test::makeHostWindow();
    if (display == nullptr)
        GTEST_SKIP() << "Wine has no display to make windows on: run under Xvfb";
    DestroyWindow(display);
    for (const auto& desktop : kDesktops) {
        if (desktop.dpi == desktopDpi()) continue;  // the case above, run as it stands
        SCOPED_TRACE(std::to_string(desktop.dpi) + " DPI");
        const DpiSetting setting(static_cast<DWORD>(desktop.dpi));
        const std::string dpi = std::to_string(desktop.dpi);
        testing_support::setEnvironmentVariable(kExpectedDpiVariable, dpi.c_str());
        EXPECT_EQ(runThisProgram("EditorDesktopScale.TheEditorTakesTheSizeOfTheDesktopsDpi"), 0u);
        testing_support::setEnvironmentVariable(kExpectedDpiVariable, nullptr);
    }
}

}  // namespace
