// A VST 2.4 plug-in library loaded by path, known only through its exported
// entry; a CLAP module (a file ending in .clap), and on Linux also an LV2
// plug-in, whose effects answer through the same record
// (hosting/clap/clap_bridged_effect.h, hosting/lv2/lv2_plugin.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hosting/clap/clap_loading.h"
#include "vst/vst_abi.h"

namespace host {

class Lv2Plugin;

// What an LV2 plug-in is known by, beside what its effects answer.
struct Lv2Identity {
    std::string uri, bundle;
    int minorVersion, microVersion;  // -1 when the plug-in gives none
};

class PluginLibrary {
public:
    // Null with a one-line reason in error when the file is missing, is not a
    // loadable library, or exports no entry (clap_entry for a .clap file). On Linux path may
    // instead name an LV2 plug-in: its bundle folder, or its URI among those installed.
    static std::unique_ptr<PluginLibrary> open(const std::string& path, std::string& error);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    vst::PluginEntryProc entry() const { return entryPoint; }
    // A new effect: the entry's answer to host, or a bridged CLAP or LV2 instance.
    vst::AEffect* createEffect(vst::HostCallback host) const;
    // Empty for a VST 2.4 library.
    std::optional<Lv2Identity> lv2Identity() const;
    std::optional<ClapIdentity> clapIdentity() const;
    // The CLAP module, for hosts that drive it directly; null for the others.
    const std::shared_ptr<ClapModule>& clap() const { return clapModule; }
    // The address exported under the given name, or null.
    void* symbol(const char* name) const;
    const std::string& path() const { return libraryPath; }

private:
    PluginLibrary(void* handle, vst::PluginEntryProc entryPoint, std::string path);
    // The library at path, loaded; null with a reason.
    static void* load(const std::string& path, std::string& error);
    // The CLAP module of the library loaded as handle, or a reason.
    static std::unique_ptr<PluginLibrary> openClap(void* handle, const std::string& path,
                                                   std::string& error);

    void* handle;
    vst::PluginEntryProc entryPoint;
    std::string libraryPath;
    std::shared_ptr<Lv2Plugin> lv2Plugin;
    // Let go of before the library unloads, so that its deinit runs first.
    std::shared_ptr<ClapModule> clapModule;
};

}  // namespace host
