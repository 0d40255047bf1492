// A plug-in DLL loaded by path, as Windows hosts load them.
#include <windows.h>

#include "hosting/plugin_library.h"

namespace host {

namespace {

std::string lastErrorText() {
    const DWORD code = GetLastError();
    char* message = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&message), 0, nullptr);
    std::string text = length > 0 ? std::string(message, length) : "error " + std::to_string(code);
    LocalFree(message);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

void* PluginLibrary::load(const std::string& path, std::string& error) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = "no such plug-in file: " + path;
        return nullptr;
    }
    // No error dialog from the loader for a missing dependency: the caller
    // reports it.
    const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // A bare name would send the loader to its search path: the plug-in is
    // always the file the user named.
    const std::string file = path.find_first_of("\\/:") == std::string::npos ? ".\\" + path : path;
    HMODULE module = LoadLibraryA(file.c_str());
    SetErrorMode(previousMode);
    if (module == nullptr) error = "cannot load " + path + ": " + lastErrorText();
    return module;
}

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path, std::string& error) {
    if (namesVst3Bundle(path)) return openVst3(path, error);
    auto module = static_cast<HMODULE>(load(path, error));
    if (module == nullptr) return nullptr;
    if (isClapFile(path)) return openClap(module, path, error);
    FARPROC entry = GetProcAddress(module, "VSTPluginMain");
    if (entry == nullptr) entry = GetProcAddress(module, "main");
    if (entry == nullptr) {
        FreeLibrary(module);
        error = path + " is not a VST 2.4 plug-in: it exports neither VSTPluginMain nor main";
        return nullptr;
    }
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(
        module, reinterpret_cast<vst::PluginEntryProc>(reinterpret_cast<void*>(entry)), path));
}

PluginLibrary::PluginLibrary(void* libraryHandle, vst::PluginEntryProc entryProc, std::string path)
    : handle(libraryHandle), entryPoint(entryProc), libraryPath(std::move(path)) {}

PluginLibrary::~PluginLibrary() {
    clapModule.reset();
    if (handle != nullptr) FreeLibrary(static_cast<HMODULE>(handle));
}

vst::AEffect* PluginLibrary::createEffect(vst::HostCallback host) const {
    if (vst3Module) return createVst3Effect(host);
    return clapModule ? instantiateClap(clapModule, host) : entryPoint(host);
}

std::optional<Lv2Identity> PluginLibrary::lv2Identity() const { return std::nullopt; }

void* PluginLibrary::symbol(const char* name) const {
    if (handle == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

}  // namespace host
