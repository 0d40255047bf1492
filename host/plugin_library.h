// A VST 2.4 plug-in library loaded by path, known only through its exported
// entry.
#pragma once

#include <memory>
#include <string>

#include "vst/vst_abi.h"

namespace host {

class PluginLibrary {
public:
    // Null with a one-line reason in error when the file is missing, is not a
    // loadable library, or exports no entry.
    static std::unique_ptr<PluginLibrary> open(const std::string& path, std::string& error);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    vst::PluginEntryProc entry() const { return entryPoint; }
    // The address exported under the given name, or null.
    void* symbol(const char* name) const;
    const std::string& path() const { return libraryPath; }

private:
    PluginLibrary(void* handle, vst::PluginEntryProc entryPoint, std::string path);

    void* handle;
    vst::PluginEntryProc entryPoint;
    std::string libraryPath;
};

}  // namespace host
