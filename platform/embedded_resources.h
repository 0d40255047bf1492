// The resources compiled into the module where the system has no resource
// section of its own. The portable findModuleResource searches the table
// that the module hands over once it is loaded; until then every lookup
// misses. The module names its table here, so this layer never calls up
// into whoever made it.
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

using EmbeddedResourceTable = std::span<const EmbeddedResource> (*)();

// [any] Lookups from now on search the entries that table answers.
void useEmbeddedResources(EmbeddedResourceTable table);

}  // namespace platform
