#include "platform/file_input.h"

namespace platform {

// The path is already written the Windows way; the C run time opens it as
// it stands, in the process's ANSI code page.
std::FILE* openFileForReading(const char* path) {
    if (path == nullptr) return nullptr;
    return std::fopen(path, "rb");
}

}  // namespace platform
