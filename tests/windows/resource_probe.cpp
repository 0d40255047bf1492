// A DLL built with the plug-in's library entry routine, platform layer and
// resource script, exporting what the plug-in keeps to itself: the instance
// handle it recorded and the resources it finds through it.
#include <cstddef>

#include "platform/module_resources.h"
#include "platform/win32/module_instance.h"

extern "C" {

void* probeModuleInstance() { return platform::win32::moduleInstance; }

const unsigned char* probeResource(const char* name, const char* type, std::size_t* size) {
    const platform::ResourceBytes found = platform::findModuleResource(name, type);
    *size = found.size;
    return found.data;
}
}
