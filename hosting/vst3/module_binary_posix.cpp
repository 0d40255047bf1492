#include <dlfcn.h>

#include "hosting/vst3/module_binary.h"
#include "vst3/abi/vst3_base.h"

namespace host {

std::string ModuleBinary::pathInBundle(const std::string& bundle, const std::string& name) {
    return bundle + "/Contents/x86_64-linux/" + name + ".so";
}

std::unique_ptr<ModuleBinary> ModuleBinary::load(const std::string& path, std::string& error) {
    // A name without a slash would send dlopen to the library search path.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        error = "cannot load " + path + ": " + (reason != nullptr ? reason : "unknown reason");
        return nullptr;
    }
    auto entry = reinterpret_cast<vst3::ModuleEntryProc>(::dlsym(handle, "ModuleEntry"));
    if (entry == nullptr || !entry(handle)) {
        ::dlclose(handle);
        error = path + (entry == nullptr ? " exports no ModuleEntry" : ": ModuleEntry failed");
        return nullptr;
    }
    return std::unique_ptr<ModuleBinary>(new ModuleBinary(handle));
}

ModuleBinary::~ModuleBinary() {
    if (auto exit = reinterpret_cast<vst3::ModuleExitProc>(::dlsym(handle, "ModuleExit"))) exit();
    ::dlclose(handle);
}

void* ModuleBinary::symbol(const char* name) const { return ::dlsym(handle, name); }

}  // namespace host
