// The desktop's scale on Windows: the DPI Windows reports for the host's
// window, / 96. Windows answers the DPI of the window's monitor to a host
// that is aware of each monitor's DPI, the system's to one aware of the
// system's only, and 96 to an unaware host, whose windows it stretches
// itself; so the editor follows whatever the host has declared.
#include <windows.h>

#include "gui/win32/win32_desktop_scale.h"

namespace gui {

namespace {

constexpr double kUnscaledDpi = 96.0;

using DpiForWindow = UINT(WINAPI*)(HWND);

// GetDpiForWindow came with Windows 10 (1607); looked up at run time so that
// the plug-in still loads on older systems.
DpiForWindow dpiForWindow() {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")));
}

// The system's DPI, as the calling process is allowed to see it.
UINT systemDpi() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return 0;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 0;
}

}  // namespace

std::optional<double> win32DesktopScaleFactor(void* parent) {
    UINT dpi = 0;
    HWND window = static_cast<HWND>(parent);
    if (window != nullptr && IsWindow(window)) {
        if (const DpiForWindow forWindow = dpiForWindow()) dpi = forWindow(window);
    }
    if (dpi == 0) dpi = systemDpi();
    if (dpi == 0) return std::nullopt;
    return dpi / kUnscaledDpi;
}

}  // namespace gui
