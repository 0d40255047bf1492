// Where the registry of files keeps a value, for messages to people.
#pragma once

#include <string>

namespace platform {

// The file a reader takes valueName of the key under HKEY_LOCAL_MACHINE
// from: the first hive's that holds it, the user's or else a machine-wide
// one; when none does, the user's, where it would go; empty when there is
// no user's hive (no HOME to put it in) and no machine-wide one holds it.
std::string registryValueFile(const char* keyPath, const char* valueName);

}  // namespace platform
