// The resources compiled into the module where the system has no resource
// section of its own. The resources library defines the table; the portable
// findModuleResource searches it, so this layer never links back to it.
#pragma once

#include <cstddef>
#include <span>

namespace platform {

struct EmbeddedResource {
    const char* name;  // file name, e.g. "back.png"
    const char* type;  // upper-case extension, e.g. "PNG"
    const unsigned char* data;
    std::size_t size;
};

std::span<const EmbeddedResource> embeddedResources();

}  // namespace platform
