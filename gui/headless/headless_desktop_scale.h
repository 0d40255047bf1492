// The headless backend's desktop: it says what a test tells it to.
#pragma once

#include <optional>

namespace gui {

// What desktopScaleFactor answers from now on; nothing at first.
void setHeadlessDesktopScale(std::optional<double> factor);

}  // namespace gui
