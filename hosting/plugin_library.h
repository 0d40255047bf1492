// A VST 2.4 plug-in library loaded by path, known only through its exported
// entry; a VST3 bundle (a folder ending in .vst3), a CLAP module (a file
// ending in .clap), and on Linux also an LV2 plug-in, whose effects answer
// through the same record (hosting/vst3/bridged_vst3_effect.h,
// hosting/clap/clap_bridged_effect.h, hosting/lv2/lv2_plugin.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hosting/clap/clap_loading.h"
#include "vst/vst_abi.h"

namespace host {

class Lv2Plugin;
class Vst3Module;

// What an LV2 plug-in is known by, beside what its effects answer.
struct Lv2Identity {
    std::string uri, bundle;
    int minorVersion, microVersion;  // -1 when the plug-in gives none
};

// What a VST3 module's audio effect is known by, beside what its effects answer.
struct Vst3Identity {
    std::string bundle, classId, version, sdkVersion, subCategories;
};

class PluginLibrary {
public:
    // Null with a one-line reason in error when the file is missing, is not a
    // loadable library, or exports no entry (clap_entry for a .clap file). path
    // may instead name a VST3 bundle (NAME.vst3), and on Linux an LV2 plug-in:
    // its bundle folder, or its URI among those installed.
    static std::unique_ptr<PluginLibrary> open(const std::string& path, std::string& error);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    vst::PluginEntryProc entry() const { return entryPoint; }
    // A new effect: the entry's answer to host, or a bridged VST3, CLAP or LV2 instance.
    vst::AEffect* createEffect(vst::HostCallback host) const;
    // Empty for a plug-in of another format.
    std::optional<Lv2Identity> lv2Identity() const;
    std::optional<Vst3Identity> vst3Identity() const;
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
    // A VST3 bundle (its name ends in .vst3) rather than a library file.
    static bool namesVst3Bundle(std::string path) {
        while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
        return path.size() > 5 && path.compare(path.size() - 5, 5, ".vst3") == 0;
    }
    // The library of a VST3 bundle, for every system (plugin_library_vst3.cpp;
    // a 32-bit host has plugin_library_no_vst3.cpp instead, as the interface
    // is 64-bit only).
    static std::unique_ptr<PluginLibrary> openVst3(const std::string& path, std::string& error);
    vst::AEffect* createVst3Effect(vst::HostCallback host) const;

    void* handle;
    vst::PluginEntryProc entryPoint;
    std::string libraryPath;
    std::shared_ptr<Lv2Plugin> lv2Plugin;
    std::shared_ptr<Vst3Module> vst3Module;
    // Let go of before the library unloads, so that its deinit runs first.
    std::shared_ptr<ClapModule> clapModule;
};

}  // namespace host
