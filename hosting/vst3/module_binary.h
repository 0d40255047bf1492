// The library inside a VST3 bundle, loaded as hosts load it, with the calls
// a module gets after loading and before unloading: ModuleEntry and
// ModuleExit on Linux, InitDll and ExitDll on Windows. One source per
// system (vst3/module_binary_posix.cpp, win32/module_binary_win32.cpp).
#pragma once

#include <memory>
#include <string>

namespace host {

class ModuleBinary {
public:
    // Where a bundle keeps this system's binary: Contents/x86_64-linux/NAME.so
    // or Contents/x86_64-win/NAME.vst3.
    static std::string pathInBundle(const std::string& bundle, const std::string& name);
    // Null with a one-line reason when the file is not a loadable library or
    // its entry call answers false.
    static std::unique_ptr<ModuleBinary> load(const std::string& path, std::string& error);
    // Makes the exit call, then unloads.
    ~ModuleBinary();
    ModuleBinary(const ModuleBinary&) = delete;
    ModuleBinary& operator=(const ModuleBinary&) = delete;

    // The address exported under name, or null.
    void* symbol(const char* name) const;

private:
    explicit ModuleBinary(void* loaded) : handle(loaded) {}
    void* handle;
};

}  // namespace host
