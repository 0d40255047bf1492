// The module's instance handle, which the Windows loader hands to the
// library entry routine: where the module's own resources are looked up.
#pragma once

#include <windows.h>

namespace platform::win32 {

// One per loaded module, shared by every effect in the process. Null in a
// program that is not a DLL, where resource lookups then search the program.
extern HINSTANCE moduleInstance;

}  // namespace platform::win32
