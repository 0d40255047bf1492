// The registry itself. Keys open with read rights for reading and write
// rights for writing, in the process's default view: a 32-bit plug-in reads
// the 32-bit view of HKEY_LOCAL_MACHINE, a 64-bit one the 64-bit view, and
// the installer writes the value into each.
#include <windows.h>

#include <cstring>

#include "platform/registry.h"

namespace platform {

class RegistryKey {
public:
    explicit RegistryKey(HKEY opened) : handle(opened) {}
    const HKEY handle;
};

RegistryKey* openRegistryKey(RegistryRoot /*root*/, const char* keyPath, RegistryRights rights) {
    if (keyPath == nullptr) return nullptr;
    const REGSAM access = rights == RegistryRights::read ? KEY_READ : KEY_WRITE;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, access, &opened) != ERROR_SUCCESS)
        return nullptr;
    return new RegistryKey(opened);
}

bool queryRegistryValue(RegistryKey* key, const char* valueName, void* data, std::size_t capacity,
                        std::size_t* size) {
    if (key == nullptr || valueName == nullptr || data == nullptr || size == nullptr) return false;
    DWORD length = static_cast<DWORD>(capacity);
    // Any type is taken as its bytes; a value larger than capacity fails
    // with ERROR_MORE_DATA.
    if (RegQueryValueExA(key->handle, valueName, nullptr, nullptr, static_cast<BYTE*>(data),
                         &length) != ERROR_SUCCESS)
        return false;
    *size = length;
    return true;
}

bool setRegistryString(RegistryKey* key, const char* valueName, const char* text) {
    if (key == nullptr || valueName == nullptr || text == nullptr) return false;
    const DWORD length = static_cast<DWORD>(std::strlen(text) + 1);
    return RegSetValueExA(key->handle, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          length) == ERROR_SUCCESS;
}

bool closeRegistryKey(RegistryKey* key) {
    if (key == nullptr) return false;
    const bool closed = RegCloseKey(key->handle) == ERROR_SUCCESS;
    delete key;
    return closed;
}

}  // namespace platform
