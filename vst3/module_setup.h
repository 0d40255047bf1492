// What the module sets up before its first view: the window system its
// editors draw on and, where the system has no resource section, the table
// of its artwork. One source per system (module_setup_x11.cpp,
// module_setup_win32.cpp), named by the module's target.
#pragma once

namespace crumbler_vst3 {

// [any] Called by the factory's entry; the same each time.
void prepareModule();

}  // namespace crumbler_vst3
