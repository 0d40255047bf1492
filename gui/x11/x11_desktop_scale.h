// The desktop's scale on X11: the Xft.dpi resource divided by 96.
#pragma once

#include <optional>

namespace gui {

std::optional<double> x11DesktopScaleFactor(void* parent);

}  // namespace gui
