// Stands in for the module's embedded resources while the build has none:
// every lookup misses, and the editor's bitmaps come out 0 x 0.
#include "platform/module_resources.h"

namespace platform {

ResourceBytes findModuleResource(const char* /*name*/, const char* /*type*/) { return {}; }

}  // namespace platform
