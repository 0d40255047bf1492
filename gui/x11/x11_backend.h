// The X11 backend: frames are child windows of the host's window, painted
// with cairo; pictures decode with cairo.
#pragma once

#include "gui/backend.h"

namespace gui {

const Backend& x11Backend();

}  // namespace gui
