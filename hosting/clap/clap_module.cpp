#include "hosting/clap/clap_module.h"

namespace host {

ClapModule::ClapModule(const clap::PluginEntry* entry, std::string path)
    : pluginEntry(entry), modulePath(std::move(path)) {}

std::shared_ptr<ClapModule> ClapModule::open(const clap::PluginEntry* entry,
                                             const std::string& path, std::string& error) {
    if (entry == nullptr || entry->init == nullptr || entry->getFactory == nullptr) {
        error = path + ": clap_entry is incomplete";
        return nullptr;
    }
    if (!clap::isCompatible(entry->clapVersion)) {
        error = path + ": its CLAP version is not one this host knows";
        return nullptr;
    }
    if (!entry->init(path.c_str())) {
        error = path + ": the module's init failed";
        return nullptr;
    }
    std::shared_ptr<ClapModule> module(new ClapModule(entry, path));
    module->pluginFactory =
        static_cast<const clap::PluginFactory*>(entry->getFactory(clap::kPluginFactoryId));
    if (module->pluginFactory == nullptr || module->pluginFactory->getPluginCount == nullptr ||
        module->pluginFactory->getPluginCount(module->pluginFactory) == 0) {
        error = path + ": the module has no plug-in factory with a plug-in";
        return nullptr;
    }
    module->pluginDescriptor = module->pluginFactory->getPluginDescriptor(module->pluginFactory, 0);
    if (module->pluginDescriptor == nullptr || module->pluginDescriptor->id == nullptr ||
        !clap::isCompatible(module->pluginDescriptor->clapVersion)) {
        error = path + ": the module describes no plug-in this host can load";
        return nullptr;
    }
    return module;
}

ClapModule::~ClapModule() {
    if (pluginEntry->deinit != nullptr) pluginEntry->deinit();
}

namespace {

// What an indexer gathers from one provider: its locations, then their presets.
struct Indexing {
    std::vector<clap::PresetLocation> locations;
    std::vector<std::string> locationTexts;
    std::vector<ClapPreset> presets;
    std::uint32_t kind = 0;
    std::string location;
};

Indexing& indexingOf(const clap::PresetIndexer* indexer) {
    return *static_cast<Indexing*>(indexer->indexerData);
}

Indexing& indexingOf(const clap::PresetMetadataReceiver* receiver) {
    return *static_cast<Indexing*>(receiver->receiverData);
}

clap::PresetIndexer indexerFor(Indexing& indexing) {
    clap::PresetIndexer indexer{};
    indexer.clapVersion = clap::kVersion;
    indexer.name = "crumbler-host";
    indexer.indexerData = &indexing;
    indexer.declareFiletype = [](const clap::PresetIndexer*, const clap::PresetFiletype*) {
        return true;
    };
    indexer.declareLocation = [](const clap::PresetIndexer* self,
                                 const clap::PresetLocation* location) {
        if (location == nullptr) return false;
        Indexing& gathered = indexingOf(self);
        gathered.locations.push_back(*location);
        gathered.locationTexts.push_back(location->location != nullptr ? location->location : "");
        return true;
    };
    indexer.declareSoundpack = [](const clap::PresetIndexer*, const clap::PresetSoundpack*) {
        return true;
    };
    indexer.getExtension = [](const clap::PresetIndexer*, const char*) -> const void* {
        return nullptr;
    };
    return indexer;
}

clap::PresetMetadataReceiver receiverFor(Indexing& indexing) {
    clap::PresetMetadataReceiver receiver{};
    receiver.receiverData = &indexing;
    receiver.onError = [](const clap::PresetMetadataReceiver*, std::int32_t, const char*) {};
    receiver.beginPreset = [](const clap::PresetMetadataReceiver* self, const char* name,
                              const char* key) {
        Indexing& gathered = indexingOf(self);
        gathered.presets.push_back({name != nullptr ? name : "", key != nullptr ? key : "",
                                    gathered.kind, gathered.location});
        return true;
    };
    receiver.addPluginId = [](const clap::PresetMetadataReceiver*, const clap::UniversalPluginId*) {
    };
    receiver.setSoundpackId = [](const clap::PresetMetadataReceiver*, const char*) {};
    receiver.setFlags = [](const clap::PresetMetadataReceiver*, std::uint32_t) {};
    receiver.addCreator = [](const clap::PresetMetadataReceiver*, const char*) {};
    receiver.setDescription = [](const clap::PresetMetadataReceiver*, const char*) {};
    receiver.setTimestamps = [](const clap::PresetMetadataReceiver*, clap::Timestamp,
                                clap::Timestamp) {};
    receiver.addFeature = [](const clap::PresetMetadataReceiver*, const char*) {};
    receiver.addExtraInfo = [](const clap::PresetMetadataReceiver*, const char*, const char*) {};
    return receiver;
}

}  // namespace

std::vector<ClapPreset> ClapModule::presets() const {
    const auto* discovery = static_cast<const clap::PresetDiscoveryFactory*>(
        pluginEntry->getFactory(clap::kPresetDiscoveryFactoryId));
    if (discovery == nullptr)
        discovery = static_cast<const clap::PresetDiscoveryFactory*>(
            pluginEntry->getFactory(clap::kPresetDiscoveryFactoryIdCompat));
    if (discovery == nullptr) return {};
    std::vector<ClapPreset> found;
    for (std::uint32_t i = 0; i < discovery->count(discovery); ++i) {
        const clap::PresetProviderDescriptor* described = discovery->getDescriptor(discovery, i);
        if (described == nullptr || described->id == nullptr) continue;
        Indexing indexing;
        const clap::PresetIndexer indexer = indexerFor(indexing);
        const clap::PresetProvider* provider =
            discovery->create(discovery, &indexer, described->id);
        if (provider == nullptr) continue;
        if (provider->init(provider)) {
            const clap::PresetMetadataReceiver receiver = receiverFor(indexing);
            for (std::size_t at = 0; at < indexing.locations.size(); ++at) {
                const clap::PresetLocation& location = indexing.locations[at];
                indexing.kind = location.kind;
                indexing.location = indexing.locationTexts[at];
                provider->getMetadata(
                    provider, location.kind,
                    indexing.location.empty() ? nullptr : indexing.location.c_str(), &receiver);
            }
        }
        provider->destroy(provider);
        found.insert(found.end(), indexing.presets.begin(), indexing.presets.end());
    }
    return found;
}

}  // namespace host
