// Resources from the table the module compiled in (platform/embedded_resources.h).
#include "platform/embedded_resources.h"
#include "platform/module_resources.h"

namespace platform {

ResourceBytes findModuleResource(const char* name, const char* type) {
    return findEmbeddedResource(name, type).value_or(ResourceBytes{});
}

}  // namespace platform
