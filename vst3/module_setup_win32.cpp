// The Windows module: Win32 editors. Its artwork is in its resource section,
// found through the instance handle that the library entry routine keeps.
#include "gui/win32/win32_backend.h"
#include "vst3/module_setup.h"

void crumbler_vst3::prepareModule() { gui::useBackend(&gui::win32Backend()); }
