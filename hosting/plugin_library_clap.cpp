// The plug-in library's CLAP side, the same on every system once the file
// is loaded.
#include "hosting/plugin_library.h"

namespace host {

std::unique_ptr<PluginLibrary> PluginLibrary::openClap(void* handle, const std::string& path,
                                                       std::string& error) {
    std::unique_ptr<PluginLibrary> library(new PluginLibrary(handle, nullptr, path));
    void* entry = library->symbol(kClapEntrySymbol);
    if (entry == nullptr) {
        error = path + " is not a CLAP plug-in: it exports no clap_entry";
        return nullptr;
    }
    library->clapModule = openClapModule(entry, path, error);
    return library->clapModule ? std::move(library) : nullptr;
}

std::optional<ClapIdentity> PluginLibrary::clapIdentity() const {
    if (!clapModule) return std::nullopt;
    return host::clapIdentity(*clapModule);
}

}  // namespace host
