#include "gui/headless/headless_desktop_scale.h"

namespace gui {

namespace {

std::optional<double> desktopFactor;

}  // namespace

void setHeadlessDesktopScale(std::optional<double> factor) { desktopFactor = factor; }

std::optional<double> headlessDesktopScaleFactor(void* /*parent*/) { return desktopFactor; }

}  // namespace gui
