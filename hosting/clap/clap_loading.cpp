#include "hosting/clap/clap_loading.h"

#include "hosting/clap/clap_bridged_effect.h"
#include "hosting/clap/clap_module.h"

namespace host {

bool isClapFile(const std::string& path) {
    constexpr std::string_view kSuffix = ".clap";
    return path.size() > kSuffix.size() &&
           path.compare(path.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

std::shared_ptr<ClapModule> openClapModule(void* entry, const std::string& path,
                                           std::string& error) {
    return ClapModule::open(static_cast<const clap::PluginEntry*>(entry), path, error);
}

ClapIdentity clapIdentity(const ClapModule& module) {
    const clap::PluginDescriptor& descriptor = module.descriptor();
    ClapIdentity identity{descriptor.id, descriptor.version != nullptr ? descriptor.version : "",
                          ""};
    for (const char* const* feature = descriptor.features;
         feature != nullptr && *feature != nullptr; ++feature) {
        if (!identity.features.empty()) identity.features += ' ';
        identity.features += *feature;
    }
    return identity;
}

vst::AEffect* instantiateClap(const std::shared_ptr<ClapModule>& module, vst::HostCallback host) {
    return ClapBridgedEffect::create(module, host);
}

}  // namespace host
