#include "hosting/open_effect.h"

namespace host {

std::unique_ptr<HostedEffect> openEffect(const std::string& path, std::string& error,
                                         const HostSettings& settings) {
    std::shared_ptr<PluginLibrary> library = PluginLibrary::open(path, error);
    if (!library) return nullptr;
    std::unique_ptr<HostedEffect> effect = HostedEffect::create(library, error, settings);
    if (effect) effect->start();
    return effect;
}

}  // namespace host
