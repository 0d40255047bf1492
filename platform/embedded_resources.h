// The resources compiled into the module where the system has no resource
// section of its own. The portable findModuleResource searches the table
// that the module hands over once it is loaded; until then every lookup
// misses. The module names its table here, so this layer never calls up
// into whoever made it. On Windows the module's resource section holds its
// resources, and a program that names a table (the tests' stand-in artwork)
// is searched there instead.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/module_resources.h"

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

// [any] The named table's entry of that name and type, names and types
// matched without regard to case (no bytes when it has none); nothing while
// no table is named.
std::optional<ResourceBytes> findEmbeddedResource(const char* name, const char* type);

}  // namespace platform
