// What the module sets up before its first effect: the window system its
// editors draw on and, where the system has no resource section, the table
// of its artwork. Each module names its own in one source of its target
// (module_setup_x11.cpp, module_setup_win32.cpp), so that no library chooses
// for it.
#pragma once

// [any] Called by the entry for every effect; the same each time.
void prepareModule();
