// The Xft.dpi resource, which desktops (their settings daemons, or xrdb from
// ~/.Xresources) set on the display to say how dense the screen is: 96 at
// scale 1, 192 at 2.
#pragma once

#include <optional>

namespace gui {

// The value of Xft.dpi in the text of a display's resource database (the
// root window's RESOURCE_MANAGER property: lines "name:\tvalue"); nothing
// when the text has no such line or its value is not a number.
std::optional<double> xftDpiResource(const char* resources);

}  // namespace gui
