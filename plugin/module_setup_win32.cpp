// The Windows module: Win32 editors. Its artwork is in its resource section,
// found through the instance handle that the library entry routine keeps.
#include "gui/win32/win32_backend.h"
#include "plugin/module_setup.h"

void prepareModule() { gui::useBackend(&gui::win32Backend()); }
