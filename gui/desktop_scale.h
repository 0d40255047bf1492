// What the desktop says the scale of a window should be, as a factor of the
// 96 pixels per inch of scale 1. The backend in use answers for its window
// system (gui/x11, gui/win32, gui/headless); without one, nothing.
#pragma once

#include <optional>

namespace gui {

// [editor] The factor for a window inside parent, a native window of the
// host, or for the default screen when parent is null; nothing when the
// desktop does not say.
//   X11: the Xft.dpi resource of the display (as the desktop's settings
//        daemon or xrdb set it) divided by 96.
//   Windows: the DPI of parent's monitor divided by 96, as Windows tells it
//        to a DPI-aware host; an unaware host gets 96, and Windows stretches
//        its windows itself.
std::optional<double> desktopScaleFactor(void* parent);

}  // namespace gui
