/*
 * Holds one pointer to a function that answers the module's resource table, and searches that
 * table afresh on each lookup. Naming another table replaces the former one for later lookups.
 */
#include "platform/embedded_resources.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<EmbeddedResourceTable> namedTable{nullptr};

// ASCII only, independent of the locale, as resource names are.
bool equalIgnoringCase(const char* a, const char* b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (lower(*a) != lower(*b)) return false;
    }
    // Equal only if both ended together: "back" does not match "back.png".
    return *a == *b;
}

}  // namespace

void useEmbeddedResources(EmbeddedResourceTable table) {
    namedTable.store(table, std::memory_order_release);
}

std::optional<ResourceBytes> findEmbeddedResource(const char* name, const char* type) {
    // Loaded once, so the null check and the call below see the same table even if another thread
    // replaces it.
    const EmbeddedResourceTable table = namedTable.load(std::memory_order_acquire);
    if (table == nullptr) return std::nullopt;
    if (name == nullptr || type == nullptr) return ResourceBytes{};
    for (const EmbeddedResource& resource : table()) {
        if (equalIgnoringCase(resource.name, name) && equalIgnoringCase(resource.type, type))
            return ResourceBytes{resource.data, resource.size};
    }
    return ResourceBytes{};
}

}  // namespace platform
