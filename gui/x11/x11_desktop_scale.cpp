// The desktop's scale on X11: the Xft.dpi resource / 96, read on a
// connection of our own, as the frame's is, since hosts give us no display.
#include <X11/Xlib.h>

#include "gui/x11/x11_desktop_scale.h"
#include "gui/x11/xft_dpi.h"

namespace gui {

namespace {

constexpr double kUnscaledDpi = 96.0;

}  // namespace

std::optional<double> x11DesktopScaleFactor(void* /*parent*/) {
    // Xft.dpi belongs to the display, whichever screen the parent is on.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    const std::optional<double> dpi = xftDpiResource(XResourceManagerString(display));
    XCloseDisplay(display);
    if (!dpi) return std::nullopt;
    return *dpi / kUnscaledDpi;
}

}  // namespace gui
