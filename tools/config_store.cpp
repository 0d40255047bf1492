// The configuration store: one registry value, the folder of the factory
// bank, under HKEY_LOCAL_MACHINE.
#include <cstring>

#include "platform/registry.h"
#include "tools/plugin_tools.h"

namespace {

constexpr const char* kInstallPathValue = "path";
// The most bytes a value may hold as stored, its terminator included.
constexpr std::size_t kValueLimit = 200;

constexpr const char* kRegistryReadMessage =
    "Registry key could not be opened.\nPlease backup your settings and reinstall.";
constexpr const char* kWriteCaption = "Error";
constexpr const char* kRegistryWriteMessage =
    "Configuration could not be written.\nPlease contact support for help.";

// Reads a value's bytes into data, which must hold kValueLimit bytes; only
// a read whose key also closed cleanly counts.
bool readValue(char* data, const char* valueName, const char* key) {
    platform::RegistryKey* handle = platform::openRegistryKey(platform::RegistryRoot::localMachine,
                                                              key, platform::RegistryRights::read);
    if (handle == nullptr) return false;
    std::size_t size = 0;
    const bool read = platform::queryRegistryValue(handle, valueName, data, kValueLimit, &size);
    const bool closed = platform::closeRegistryKey(handle);
    return read && closed;
}

}  // namespace

bool PluginTools::readInstallPath(char* path, const char* caption, const char* key,
                                  const char* /*identifier*/) {
    // Read aside so that a failed read leaves no part of a folder behind: the
    // bank path then is the bare file name.
    char folder[kValueLimit + 1] = {};
    if (!readValue(folder, kInstallPathValue, key)) {
        path[0] = '\0';
        showError(caption, kRegistryReadMessage);
        return false;
    }
    // A value stored without a terminator still ends at the zeroed byte after it.
    const std::size_t length = std::strlen(folder);
    std::memcpy(path, folder, length);
    path[length] = '\\';
    path[length + 1] = '\0';
    return true;
}

bool PluginTools::writeRegistryString(const char* valueName, const char* text, const char* key,
                                      const char* /*unused*/) {
    platform::RegistryKey* handle = platform::openRegistryKey(platform::RegistryRoot::localMachine,
                                                              key, platform::RegistryRights::write);
    bool written = false;
    if (handle != nullptr) {
        const bool stored = platform::setRegistryString(handle, valueName, text);
        const bool closed = platform::closeRegistryKey(handle);
        written = stored && closed;
    }
    if (!written) showError(kWriteCaption, kRegistryWriteMessage);
    return written;
}

bool PluginTools::readRegistryValue(char* data, const char* valueName, const char* key,
                                    const char* /*unused*/) {
    return readValue(data, valueName, key);
}
