// The desktop's scale on Windows: the DPI of the parent window's monitor divided by 96.
#pragma once

#include <optional>

namespace gui {

std::optional<double> win32DesktopScaleFactor(void* parent);

}  // namespace gui
