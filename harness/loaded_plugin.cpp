#include "harness/loaded_plugin.h"

#include <stdexcept>

namespace testing_support {

std::shared_ptr<host::PluginLibrary> builtPlugin() {
    static std::shared_ptr<host::PluginLibrary> library = [] {
        std::string error;
        std::shared_ptr<host::PluginLibrary> opened =
            host::PluginLibrary::open(CRUMBLER_PLUGIN_PATH, error);
        if (!opened) throw std::runtime_error(error);
        return opened;
    }();
    return library;
}

std::unique_ptr<host::HostedEffect> startedEffect(const host::HostSettings& settings) {
    std::string error;
    std::unique_ptr<host::HostedEffect> effect =
        host::HostedEffect::create(builtPlugin(), error, settings);
    if (!effect) throw std::runtime_error(error);
    effect->start();
    return effect;
}

std::unique_ptr<host::HostedEffect> effectOfItsOwnLoad() {
    std::string error;
    std::shared_ptr<host::PluginLibrary> library =
        host::PluginLibrary::open(CRUMBLER_PLUGIN_PATH, error);
    if (!library) throw std::runtime_error(error);
    std::unique_ptr<host::HostedEffect> effect = host::HostedEffect::create(library, error);
    if (!effect) throw std::runtime_error(error);
    effect->start();
    return effect;
}

}  // namespace testing_support
