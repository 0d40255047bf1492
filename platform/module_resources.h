// The plug-in module's own resources, found by name and type as Windows finds
// them in a module: names match without regard to case.
#pragma once

#include <cstddef>

namespace platform {

struct ResourceBytes {
    const unsigned char* data = nullptr;  // null when there is no such resource
    std::size_t size = 0;
};

ResourceBytes findModuleResource(const char* name, const char* type);

}  // namespace platform
