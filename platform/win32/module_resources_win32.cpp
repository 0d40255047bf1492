// Resources from the module's own resource section, compiled from
// resources/crumbler2.rc, unless the program named a table of its own
// (platform/embedded_resources.h). FindResourceA matches names without
// regard to case.
#include <windows.h>

#include "platform/embedded_resources.h"
#include "platform/module_resources.h"
#include "platform/win32/module_instance.h"

namespace platform {

ResourceBytes findModuleResource(const char* name, const char* type) {
    if (const auto embedded = findEmbeddedResource(name, type)) return *embedded;
    if (name == nullptr || type == nullptr) return {};
    HMODULE module = win32::moduleInstance;
    HRSRC found = FindResourceA(module, name, type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, found);
    if (loaded == nullptr) return {};
    // A module's resources stay mapped while it is loaded: nothing to free.
    const void* data = LockResource(loaded);
    const DWORD size = SizeofResource(module, found);
    if (data == nullptr || size == 0) return {};
    return {static_cast<const unsigned char*>(data), size};
}

}  // namespace platform
