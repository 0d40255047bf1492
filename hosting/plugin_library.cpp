#include "hosting/plugin_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "hosting/lv2/lv2_plugin.h"

namespace host {

void* PluginLibrary::load(const std::string& path, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "no such plug-in file: " + path;
        return nullptr;
    }
    // A name without a slash would send dlopen to the library search path:
    // the plug-in is always the file the user named.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_LOCAL keeps the plug-in's symbols from clashing with ours or other plug-ins'.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        error = "cannot load " + path + ": " + (reason != nullptr ? reason : "unknown reason");
    }
    return handle;
}

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path, std::string& error) {
    if (namesVst3Bundle(path)) return openVst3(path, error);
    if (Lv2Plugin::isLv2Reference(path)) {
        std::shared_ptr<Lv2Plugin> plugin = Lv2Plugin::open(path, error);
        if (!plugin) return nullptr;
        std::unique_ptr<PluginLibrary> library(new PluginLibrary(nullptr, nullptr, path));
        library->lv2Plugin = std::move(plugin);
        return library;
    }
    void* handle = load(path, error);
    if (handle == nullptr) return nullptr;
    if (isClapFile(path)) return openClap(handle, path, error);
    void* entry = ::dlsym(handle, "VSTPluginMain");
    if (entry == nullptr) entry = ::dlsym(handle, "main");
    if (entry == nullptr) {
        ::dlclose(handle);
        error = path + " is not a VST 2.4 plug-in: it exports neither VSTPluginMain nor main";
        return nullptr;
    }
    return std::unique_ptr<PluginLibrary>(
        new PluginLibrary(handle, reinterpret_cast<vst::PluginEntryProc>(entry), path));
}

PluginLibrary::PluginLibrary(void* libraryHandle, vst::PluginEntryProc entryProc, std::string path)
    : handle(libraryHandle), entryPoint(entryProc), libraryPath(std::move(path)) {}

PluginLibrary::~PluginLibrary() {
    clapModule.reset();
    if (handle != nullptr) ::dlclose(handle);
}

void* PluginLibrary::symbol(const char* name) const {
    return handle != nullptr ? ::dlsym(handle, name) : nullptr;
}

vst::AEffect* PluginLibrary::createEffect(vst::HostCallback host) const {
    if (vst3Module) return createVst3Effect(host);
    if (clapModule) return instantiateClap(clapModule, host);
    return lv2Plugin ? lv2Plugin->instantiate(host) : entryPoint(host);
}

std::optional<Lv2Identity> PluginLibrary::lv2Identity() const {
    if (!lv2Plugin) return std::nullopt;
    return Lv2Identity{lv2Plugin->uri(), lv2Plugin->bundlePath(), lv2Plugin->minorVersion(),
                       lv2Plugin->microVersion()};
}

}  // namespace host
