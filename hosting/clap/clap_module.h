// A CLAP module as hosts open it: its entry initialised with the module's
// path, the plug-in factory and its first plug-in's descriptor; deinit when
// the last user lets it go. The presets its preset-discovery factory lists,
// through an indexer of this host's own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clap/abi/clap_abi.h"

namespace host {

struct ClapPreset {
    std::string name;
    std::string loadKey;
    std::uint32_t locationKind;
    std::string location;  // empty for presets inside the plug-in
};

class ClapModule {
public:
    // Null with a one-line reason when init fails, there is no plug-in
    // factory, or it lists no plug-in of a compatible version.
    static std::shared_ptr<ClapModule> open(const clap::PluginEntry* entry, const std::string& path,
                                            std::string& error);
    ~ClapModule();  // deinit
    ClapModule(const ClapModule&) = delete;
    ClapModule& operator=(const ClapModule&) = delete;

    const clap::PluginEntry& entry() const { return *pluginEntry; }
    const clap::PluginFactory& factory() const { return *pluginFactory; }
    const clap::PluginDescriptor& descriptor() const { return *pluginDescriptor; }
    const std::string& path() const { return modulePath; }

    // Every preset of every provider, in the order they were given; empty
    // when the module has no preset-discovery factory.
    std::vector<ClapPreset> presets() const;

private:
    ClapModule(const clap::PluginEntry* entry, std::string path);

    const clap::PluginEntry* pluginEntry;
    std::string modulePath;
    const clap::PluginFactory* pluginFactory = nullptr;
    const clap::PluginDescriptor* pluginDescriptor = nullptr;
};

}  // namespace host
