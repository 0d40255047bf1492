// Where the registry of files keeps a value, for messages to people.
#pragma once

#include <string>

namespace platform {

// The file that holds valueName of the key under HKEY_LOCAL_MACHINE, whether
// or not it exists; empty when there is no hive (no HOME to put it in).
std::string registryValueFile(const char* keyPath, const char* valueName);

}  // namespace platform
