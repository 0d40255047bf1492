// The DLL as the Windows loader and a Windows host find it: its export
// directory, and the resources it finds through the instance handle its
// library entry routine kept (shown by resource_probe.dll, built with the
// plug-in's entry routine, platform layer and resource script).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/plugin/loaded_plugin.h"

namespace {

// The names the module's export directory lists, read from its image.
std::set<std::string> exportedNames(HMODULE module) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::set<std::string> names;
    if (directory.Size == 0) return names;
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    const auto* nameOffsets = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.insert(reinterpret_cast<const char*>(base + nameOffsets[i]));
    return names;
}

HMODULE moduleAt(const void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        static_cast<const char*>(address), &module);
    return module;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Module, ExportsTheEntryUnderTwoNamesAndNothingElse) {
    const void* entry = testing_support::builtPlugin()->symbol("VSTPluginMain");
    ASSERT_NE(entry, nullptr);
    const HMODULE module = moduleAt(entry);
    ASSERT_NE(module, nullptr) << "the entry lies inside a loaded module";
    char file[MAX_PATH] = {};
    GetModuleFileNameA(module, file, MAX_PATH);
    EXPECT_TRUE(std::string(file).ends_with("Crumbler2.dll")) << "and that is the DLL: " << file;
    EXPECT_EQ(exportedNames(module), (std::set<std::string>{"VSTPluginMain", "main"}));
}

TEST(Module, ResourcesComeFromTheDllItself) {
    const HMODULE probe = LoadLibraryA(CRUMBLER_PROBE_PATH);
    ASSERT_NE(probe, nullptr) << CRUMBLER_PROBE_PATH;
    using InstanceProc = void* (*)();
    using ResourceProc = const unsigned char* (*)(const char*, const char*, std::size_t*);
    const auto instance = reinterpret_cast<InstanceProc>(
        reinterpret_cast<void*>(GetProcAddress(probe, "probeModuleInstance")));
    const auto resource = reinterpret_cast<ResourceProc>(
        reinterpret_cast<void*>(GetProcAddress(probe, "probeResource")));
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(instance(), probe) << "the library entry routine kept the DLL's own handle";
    for (const char* name : {"back.png", "knob.png"}) {
        std::size_t size = 0;
        const unsigned char* data = resource(name, "PNG", &size);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(moduleAt(data), probe) << name << " lies in the DLL's own image";
        EXPECT_EQ(std::vector<unsigned char>(data, data + size),
                  readFile(std::string(CRUMBLER_ARTWORK_FOLDER) + "/" + name))
            << name;
    }
    FreeLibrary(probe);
}

}  // namespace
