// Opening a file for reading its bytes as they are, by a path written the
// Windows way: folders separated by backslashes.
#pragma once

#include <cstdio>

namespace platform {

// [constructing thread] Null when the file cannot be opened.
std::FILE* openFileForReading(const char* path);

}  // namespace platform
