#include <string>

#include "platform/file_input.h"

namespace platform {

// The bank path is built as on Windows, a folder and a backslash before the
// file name; here a backslash can only mean a separator.
std::FILE* openFileForReading(const char* path) {
    if (path == nullptr) return nullptr;
    std::string native(path);
    for (char& c : native)
        if (c == '\\') c = '/';
    return std::fopen(native.c_str(), "rb");
}

}  // namespace platform
