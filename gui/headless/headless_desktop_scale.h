// The headless backend's desktop: it says what a test tells it to.
#pragma once

#include <optional>

namespace gui {

// What the headless backend's desktop says from now on; nothing at first.
void setHeadlessDesktopScale(std::optional<double> factor);
std::optional<double> headlessDesktopScaleFactor(void* parent);

}  // namespace gui
