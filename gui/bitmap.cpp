#include "gui/bitmap.h"

#include "gui/backend.h"
#include "platform/module_resources.h"

namespace gui {

CBitmap::CBitmap(const char* resourceName) {
    const platform::ResourceBytes bytes = platform::findModuleResource(resourceName, "PNG");
    const Backend* backend = currentBackend();
    if (backend != nullptr && bytes.data != nullptr && bytes.size > 0)
        image = backend->decodePng(bytes.data, bytes.size);
}

}  // namespace gui
