// A 32-bit host loads no VST3 module: the interface is 64-bit only.
#include "hosting/plugin_library.h"

namespace host {

std::unique_ptr<PluginLibrary> PluginLibrary::openVst3(const std::string& path,
                                                       std::string& error) {
    error = path + ": VST3 modules are 64-bit only; this is a 32-bit host";
    return nullptr;
}

vst::AEffect* PluginLibrary::createVst3Effect(vst::HostCallback /*host*/) const { return nullptr; }

std::optional<Vst3Identity> PluginLibrary::vst3Identity() const { return std::nullopt; }

}  // namespace host
