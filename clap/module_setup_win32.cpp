// The Windows module: Win32 editors inside the host's window. The artwork is
// in the module's resource section, found through the instance handle that
// the library entry routine keeps.
#include "clap/module_setup.h"
#include "gui/win32/win32_backend.h"

namespace clap_edition {

void prepareModule() { gui::useBackend(&gui::win32Backend()); }

const char* const kWindowApi = clap::kWindowApiWin32;

void* nativeParent(const clap::Window& window) { return window.win32; }

}  // namespace clap_edition
