// The registry as the configuration store sees it: open a key under a root
// with the rights the caller needs, read a value's bytes, store a string,
// close. Key paths separate their parts with backslashes, as on Windows.
//
// [constructing thread] None of these may run on the audio thread.
#pragma once

#include <cstddef>

namespace platform {

enum class RegistryRoot { localMachine };

// Reading asks for read rights only, so that a key an ordinary user may read
// but not change can still be read.
enum class RegistryRights { read, write };

class RegistryKey;

// Null when the key does not exist, its path is not acceptable or the
// rights asked for are not granted.
RegistryKey* openRegistryKey(RegistryRoot root, const char* keyPath, RegistryRights rights);

// Copies the value's bytes, whatever their type, into data when they fit in
// capacity bytes; false when the value is missing, unreadable or larger.
// On success *size holds the number of bytes copied. On failure data may
// have been written to.
bool queryRegistryValue(RegistryKey* key, const char* valueName, void* data, std::size_t capacity,
                        std::size_t* size);

// Stores text and its terminating NUL as a string value.
bool setRegistryString(RegistryKey* key, const char* valueName, const char* text);

// Releases the key; false for a null key.
bool closeRegistryKey(RegistryKey* key);

}  // namespace platform
