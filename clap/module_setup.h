// What differs between the Linux and the Windows module, one source for each
// system picked by the build (module_setup_x11.cpp, module_setup_win32.cpp):
// the window system the editor draws on and how the host names its window.
#pragma once

#include "clap/abi/clap_abi.h"

namespace clap_edition {

// [main] Before the first instance: the editor's backend and, where the
// system has no resource section, the artwork's table. The same each time.
void prepareModule();

// The one window API the editor embeds in: "x11" or "win32".
extern const char* const kWindowApi;

// The host's window as the toolkit takes a parent (gui/backend.h).
void* nativeParent(const clap::Window& window);

}  // namespace clap_edition
