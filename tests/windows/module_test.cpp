// The DLL as the Windows loader and a Windows host find it: its export
// directory, the resources it finds through the instance handle its library
// entry routine kept (shown by resource_probe.dll, built with the plug-in's
// entry routine, platform layer and resource script), and a DLL that stays
// loaded once a host has loaded it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hosting/hosted_effect.h"
#include "parameters/parameters.h"
#include "harness/loaded_plugin.h"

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

// The bytes in use in every heap of the process.
std::size_t heapBytesInUse() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    std::size_t total = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        PROCESS_HEAP_ENTRY entry{};
        HeapLock(heaps[i]);
        while (HeapWalk(heaps[i], &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) total += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return total;
}

// One load of the DLL: an instance, its texts and one block of audio, then
// the instance closed and the library let go.
std::vector<std::string> driveOneLoad() {
    const std::unique_ptr<host::HostedEffect> effect = testing_support::effectOfItsOwnLoad();
    std::vector<std::string> seen{effect->text(vst::effGetEffectName)};
    for (vst::Int32 index = 0; index < kNumParams; ++index)
        seen.push_back(effect->parameterName(index) + " " + effect->parameterDisplay(index));
    float in[64], left[64], right[64];
    for (int i = 0; i < 64; ++i) in[i] = 0.25f + 0.5f * static_cast<float>(i % 16) / 16.0f;
    float* inputs[2] = {in, in};
    float* outputs[2] = {left, right};
    effect->processReplacing(inputs, outputs, 64);
    std::string rendered(reinterpret_cast<const char*>(left), sizeof left);
    seen.push_back(rendered.append(reinterpret_cast<const char*>(right), sizeof right));
    return seen;
}

// ctest runs each case in a process of its own, so nothing else of the test
// holds the DLL here: a host that unloads it and loads it again finds it
// still loaded, as the first load left it.
TEST(Module, StaysLoadedAndTwentyReloadsBehaveAsTheFirstAndCostNoMemory) {
    constexpr int kReloads = 20;
    constexpr std::size_t kHeapGrowthBound = 16 * 1024;
    if (GetModuleHandleA("Crumbler2.dll") != nullptr)
        GTEST_SKIP() << "another case of this process loaded the DLL: run this one on its own";
    const std::vector<std::string> first = driveOneLoad();
    EXPECT_NE(GetModuleHandleA("Crumbler2.dll"), nullptr)
        << "the DLL stays loaded once the host lets it go";
    const std::size_t before = heapBytesInUse();
    for (int reload = 1; reload <= kReloads; ++reload)
        ASSERT_EQ(driveOneLoad(), first) << "load " << reload + 1 << " behaves as the first";
    const std::size_t after = heapBytesInUse();
    EXPECT_LE(after, before + kHeapGrowthBound)
        << "the heap grew by " << (after - before) << " bytes over " << kReloads << " reloads";
}

}  // namespace
