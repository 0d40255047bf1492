#include <atomic>
#include <span>

#include "platform/embedded_resources.h"
#include "platform/module_resources.h"

namespace platform {

namespace {

std::atomic<EmbeddedResourceTable> namedTable{nullptr};

// ASCII only, independent of the locale, as resource names are.
bool equalIgnoringCase(const char* a, const char* b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (lower(*a) != lower(*b)) return false;
    }
    return *a == *b;
}

}  // namespace

void useEmbeddedResources(EmbeddedResourceTable table) {
    namedTable.store(table, std::memory_order_release);
}

ResourceBytes findModuleResource(const char* name, const char* type) {
    const EmbeddedResourceTable table = namedTable.load(std::memory_order_acquire);
    if (name == nullptr || type == nullptr || table == nullptr) return {};
    for (const EmbeddedResource& resource : table()) {
        if (equalIgnoringCase(resource.name, name) && equalIgnoringCase(resource.type, type))
            return {resource.data, resource.size};
    }
    return {};
}

}  // namespace platform
