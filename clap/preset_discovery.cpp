#include "clap/preset_discovery.h"

#include <cstring>
#include <string>

#include "core/factory_programs.h"
#include "core/identity.h"

namespace clap_edition {

namespace {

constexpr const char* kProviderId = "com.quillmoor.crumbler2.factory-programs";
constexpr const char* kLocationName = "Crumbler2 factory programs";

const clap::PresetProviderDescriptor kProviderDescriptor = {
    clap::kVersion, kProviderId, "Crumbler2 factory programs", core::kVendor};

// A provider holds only the indexer it reports to.
struct Provider {
    clap::PresetProvider record;
    const clap::PresetIndexer* indexer;
};

const clap::PresetIndexer* indexerOf(const clap::PresetProvider* provider) {
    return provider != nullptr && provider->providerData != nullptr
               ? static_cast<Provider*>(provider->providerData)->indexer
               : nullptr;
}

bool CLAP_CALL providerInit(const clap::PresetProvider* provider) noexcept {
    const clap::PresetIndexer* indexer = indexerOf(provider);
    if (indexer == nullptr || indexer->declareLocation == nullptr) return false;
    const clap::PresetLocation location = {clap::kPresetIsFactoryContent, kLocationName,
                                           clap::kPresetLocationPlugin, nullptr};
    try {
        return indexer->declareLocation(indexer, &location);
    } catch (...) {
        return false;
    }
}

void CLAP_CALL providerDestroy(const clap::PresetProvider* provider) noexcept {
    if (provider != nullptr) delete static_cast<Provider*>(provider->providerData);
}

bool CLAP_CALL providerMetadata(const clap::PresetProvider* provider, std::uint32_t kind,
                                const char* /*location*/,
                                const clap::PresetMetadataReceiver* receiver) noexcept {
    if (indexerOf(provider) == nullptr || receiver == nullptr || receiver->beginPreset == nullptr ||
        kind != clap::kPresetLocationPlugin)
        return false;
    const clap::UniversalPluginId plugin = {"clap", core::kClapId};
    try {
        int number = 0;
        for (const core::FactoryProgram& program : core::factoryPrograms()) {
            const std::string key = std::to_string(number++);
            if (!receiver->beginPreset(receiver, program.name, key.c_str())) break;
            if (receiver->addPluginId != nullptr) receiver->addPluginId(receiver, &plugin);
            if (receiver->setFlags != nullptr)
                receiver->setFlags(receiver, clap::kPresetIsFactoryContent);
            if (receiver->addCreator != nullptr) receiver->addCreator(receiver, core::kVendor);
        }
        return true;
    } catch (...) {
        return false;
    }
}

const void* CLAP_CALL providerExtension(const clap::PresetProvider* /*provider*/,
                                        const char* /*id*/) noexcept {
    return nullptr;
}

std::uint32_t CLAP_CALL providerCount(const clap::PresetDiscoveryFactory* /*factory*/) noexcept {
    return 1;
}

const clap::PresetProviderDescriptor* CLAP_CALL
providerDescriptor(const clap::PresetDiscoveryFactory* /*factory*/, std::uint32_t index) noexcept {
    return index == 0 ? &kProviderDescriptor : nullptr;
}

const clap::PresetProvider* CLAP_CALL
createProvider(const clap::PresetDiscoveryFactory* /*factory*/, const clap::PresetIndexer* indexer,
               const char* providerId) noexcept {
    if (indexer == nullptr || providerId == nullptr || std::strcmp(providerId, kProviderId) != 0)
        return nullptr;
    try {
        auto* provider = new Provider{{&kProviderDescriptor, nullptr, providerInit, providerDestroy,
                                       providerMetadata, providerExtension},
                                      indexer};
        provider->record.providerData = provider;
        return &provider->record;
    } catch (...) {
        return nullptr;
    }
}

const clap::PresetDiscoveryFactory kFactory = {providerCount, providerDescriptor, createProvider};

}  // namespace

const clap::PresetDiscoveryFactory& presetDiscoveryFactory() { return kFactory; }

}  // namespace clap_edition
