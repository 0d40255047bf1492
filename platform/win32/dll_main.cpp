// The library entry routine. Linked into each DLL itself rather than taken
// from a library, so that the run time's default entry can never stand in
// for it.
#include "platform/win32/module_instance.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    // Every reason code hands over the same handle; keeping it each time
    // costs nothing and leaves no order of calls to rely on.
    platform::win32::moduleInstance = instance;
    // Once loaded, the DLL stays until the process ends, as the Linux module
    // does: the C++ run time linked into it takes memory when it loads that
    // it never gives back (about 73 KB in the 64-bit DLL, 19 KB in the 32-bit
    // one), which a host that unloads the plug-in and loads it again would
    // lose at every reload, and the plug-in's process-wide state lives on
    // between loads instead of starting over.
    if (reason == DLL_PROCESS_ATTACH) {
        HMODULE pinned = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(instance), &pinned);
    }
    return TRUE;
}
