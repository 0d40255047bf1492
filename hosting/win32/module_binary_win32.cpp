#include <windows.h>

#include "hosting/vst3/module_binary.h"
#include "vst3/abi/vst3_base.h"

namespace host {

std::string ModuleBinary::pathInBundle(const std::string& bundle, const std::string& name) {
    return bundle + "\\Contents\\x86_64-win\\" + name + ".vst3";
}

std::unique_ptr<ModuleBinary> ModuleBinary::load(const std::string& path, std::string& error) {
    // No error dialog from the loader for a missing dependency: the caller
    // reports it.
    const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryA(path.c_str());
    SetErrorMode(previousMode);
    if (module == nullptr) {
        error = "cannot load " + path + ": error " + std::to_string(GetLastError());
        return nullptr;
    }
    auto entry = reinterpret_cast<vst3::InitDllProc>(
        reinterpret_cast<void*>(GetProcAddress(module, "InitDll")));
    // InitDll is optional on Windows.
    if (entry != nullptr && !entry()) {
        FreeLibrary(module);
        error = path + ": InitDll failed";
        return nullptr;
    }
    return std::unique_ptr<ModuleBinary>(new ModuleBinary(module));
}

ModuleBinary::~ModuleBinary() {
    auto module = static_cast<HMODULE>(handle);
    if (auto exit = reinterpret_cast<vst3::ExitDllProc>(
            reinterpret_cast<void*>(GetProcAddress(module, "ExitDll"))))
        exit();
    FreeLibrary(module);
}

void* ModuleBinary::symbol(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

}  // namespace host
