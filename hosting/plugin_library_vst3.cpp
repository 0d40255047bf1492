// The VST3 side of PluginLibrary, the same on every system: a bundle's
// module, whose effects answer through the VST 2.4 record.
#include <cstdio>

#include "hosting/plugin_library.h"
#include "hosting/vst3/bridged_vst3_effect.h"
#include "hosting/vst3/vst3_module.h"

namespace host {

std::unique_ptr<PluginLibrary> PluginLibrary::openVst3(const std::string& path,
                                                       std::string& error) {
    std::shared_ptr<Vst3Module> module = Vst3Module::open(path, error);
    if (!module) return nullptr;
    std::unique_ptr<PluginLibrary> library(new PluginLibrary(nullptr, nullptr, path));
    library->vst3Module = std::move(module);
    return library;
}

vst::AEffect* PluginLibrary::createVst3Effect(vst::HostCallback host) const {
    return BridgedVst3Effect::create(vst3Module, host);
}

std::optional<Vst3Identity> PluginLibrary::vst3Identity() const {
    if (!vst3Module) return std::nullopt;
    const Vst3Class& effect = vst3Module->effectClass();
    std::string classId;
    // As hosts print class IDs: 32 hexadecimal digits.
    for (const std::uint8_t byte : vst3::printedOf(effect.cid).bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        classId += digits;
    }
    return Vst3Identity{vst3Module->bundlePath(), classId, effect.version, effect.sdkVersion,
                        effect.subCategories};
}

}  // namespace host
