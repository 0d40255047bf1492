// The library entry routine. Linked into each DLL itself rather than taken
// from a library, so that the run time's default entry can never stand in
// for it.
#include "platform/win32/module_instance.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/) {
    // Every reason code hands over the same handle; keeping it each time
    // costs nothing and leaves no order of calls to rely on.
    platform::win32::moduleInstance = instance;
    return TRUE;
}
