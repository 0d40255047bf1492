/*
 * Holds the module handle, null until the library entry routine stores it.
 */
#include "platform/win32/module_instance.h"

namespace platform::win32 {

HINSTANCE moduleInstance = nullptr;

}  // namespace platform::win32
