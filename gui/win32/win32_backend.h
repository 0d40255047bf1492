// The Win32 backend: frames are child windows of the host's window, painted
// with GDI+; pictures decode with GDI+.
#pragma once

#include "gui/backend.h"

namespace gui {

const Backend& win32Backend();

}  // namespace gui
