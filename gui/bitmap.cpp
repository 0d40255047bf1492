#include "gui/bitmap.h"

#include "platform/module_resources.h"

namespace gui {

CBitmap::CBitmap(const char* resourceName) {
    const platform::ResourceBytes bytes = platform::findModuleResource(resourceName, "PNG");
    if (bytes.data != nullptr && bytes.size > 0) image = decodePng(bytes.data, bytes.size);
}

}  // namespace gui
