#include "harness/clap_plugin.h"

#include <stdexcept>

namespace testing_support {

std::shared_ptr<host::PluginLibrary> builtClapPlugin() {
    static std::shared_ptr<host::PluginLibrary> library = [] {
        std::string error;
        std::shared_ptr<host::PluginLibrary> opened =
            host::PluginLibrary::open(CRUMBLER_CLAP_PATH, error);
        if (!opened) throw std::runtime_error(error);
        return opened;
    }();
    return library;
}

std::shared_ptr<host::ClapModule> builtClapModule() { return builtClapPlugin()->clap(); }

std::unique_ptr<host::ClapInstance> clapInstance(const host::ClapHostOffer& offer) {
    std::string error;
    std::unique_ptr<host::ClapInstance> instance =
        host::ClapInstance::create(builtClapModule(), error, offer);
    if (!instance) throw std::runtime_error(error);
    return instance;
}

std::unique_ptr<host::ClapInstance> activeClapInstance(std::uint32_t maxFrames,
                                                       const host::ClapHostOffer& offer) {
    std::unique_ptr<host::ClapInstance> instance = clapInstance(offer);
    if (!instance->activate(44100.0, maxFrames)) throw std::runtime_error("activate failed");
    return instance;
}

}  // namespace testing_support
