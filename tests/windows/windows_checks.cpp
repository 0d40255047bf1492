// The Windows DLL driven as a Windows host drives it, run under Wine by
// scripts/test-windows.sh:
//   windows_checks PLUGIN PROBE ARTWORK_FOLDER BANK [--installed]
// PROBE is resource_probe.dll, ARTWORK_FOLDER holds back.png and knob.png,
// BANK is the factory bank file. The checks set the registry value the
// plug-in reads (in this process's view, the one a DLL of the same bitness
// reads) and put back what was there. With --installed they only check that
// an installed plug-in finds its factory bank, leaving the registry alone.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/fxb_bank.h"
#include "host/hosted_effect.h"
#include "host/raw_render.h"
#include "parameters/parameters.h"
#include "tests/windows/check_report.h"
#include "tests/windows/misaligned_call.h"

namespace {

using namespace vst;
using windows_checks::CheckReport;

constexpr const char* kKey = "SOFTWARE\\quillmoor\\Crumbler2";
constexpr const char* kCaption = "Crumbler 2.1: Load Error";
constexpr const char* kRegistryLine =
    "Crumbler 2.1: Load Error: Registry key could not be opened. Please backup your settings "
    "and reinstall.\n";

std::string bankLine(const std::string& path) {
    return std::string(kCaption) + ": Preset file '" + path +
           "' could not be opened. Please backup your settings and reinstall.\n";
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

// Collects what the plug-in writes to standard error: the same C run time
// (msvcrt.dll) serves both modules, so redirecting its descriptor 2 catches
// the plug-in's lines too.
class StderrCapture {
public:
    StderrCapture() {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        GetTempFileNameA(folder, "cbx", 0, file);
        std::fflush(stderr);
        saved = _dup(2);
        const int capture = _open(file, _O_WRONLY | _O_TRUNC | _O_BINARY);
        _dup2(capture, 2);
        _close(capture);
    }
    ~StderrCapture() {
        finish();
        DeleteFileA(file);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string finish() {
        if (saved >= 0) {
            std::fflush(stderr);
            _dup2(saved, 2);
            _close(saved);
            saved = -1;
            const std::vector<unsigned char> bytes = readFile(file);
            text.assign(bytes.begin(), bytes.end());
        }
        return text;
    }

private:
    char file[MAX_PATH] = {};
    int saved = -1;
    std::string text;
};

// The "path" value as the checks need it, and afterwards as it was.
class RegistryScope {
public:
    RegistryScope() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
        char value[512] = {};
        DWORD size = sizeof value - 1;
        if (RegQueryValueExA(key, "path", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
            ERROR_SUCCESS)
            previous = std::string(value);
        RegCloseKey(key);
    }
    ~RegistryScope() {
        if (previous) {
            setPath(*previous);
        } else {
            removeKey();
        }
    }
    RegistryScope(const RegistryScope&) = delete;
    RegistryScope& operator=(const RegistryScope&) = delete;

    static bool setPath(const std::string& folder) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return false;
        const bool set = RegSetValueExA(key, "path", 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(folder.c_str()),
                                        static_cast<DWORD>(folder.size() + 1)) == ERROR_SUCCESS;
        return RegCloseKey(key) == ERROR_SUCCESS && set;
    }
    static void removeKey() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey); }

private:
    std::optional<std::string> previous;
};

// An empty folder of its own, the process's current folder while it lives,
// so that the bare bank name finds nothing.
class EmptyCurrentFolder {
public:
    EmptyCurrentFolder() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        GetCurrentDirectoryA(MAX_PATH, previous);
        path = std::string(temp) + "crumbler-empty-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path.c_str(), nullptr);
        SetCurrentDirectoryA(path.c_str());
    }
    ~EmptyCurrentFolder() {
        SetCurrentDirectoryA(previous);
        RemoveDirectoryA(path.c_str());
    }
    EmptyCurrentFolder(const EmptyCurrentFolder&) = delete;
    EmptyCurrentFolder& operator=(const EmptyCurrentFolder&) = delete;

    std::string path;

private:
    char previous[MAX_PATH] = {};
};

struct Setup {
    std::string plugin;
    std::string probe;
    std::string artwork;
    std::string bank;
};

std::unique_ptr<host::HostedEffect> started(const std::shared_ptr<host::PluginLibrary>& library,
                                            CheckReport& report) {
    std::string error;
    std::unique_ptr<host::HostedEffect> effect = host::HostedEffect::create(library, error);
    report.expect(effect != nullptr, "the plug-in returns an effect: " + error);
    if (effect) effect->start();
    return effect;
}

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

void checkExports(const Setup& setup, const std::shared_ptr<host::PluginLibrary>& library,
                  CheckReport& report) {
    report.begin("Exports.BothNamesAreOneFunctionInTheDll");
    void* entry = library->symbol("VSTPluginMain");
    report.expect(entry != nullptr, "VSTPluginMain is exported");
    report.expect(library->symbol("main") == entry, "main is exported at the same address");
    HMODULE module = GetModuleHandleA(setup.plugin.c_str());
    report.expect(module != nullptr && moduleAt(entry) == module,
                  "the entry lies inside the loaded DLL");
    if (module != nullptr)
        report.expect(exportedNames(module) == std::set<std::string>{"VSTPluginMain", "main"},
                      "nothing else is exported");
}

void checkModuleInstance(const Setup& setup, CheckReport& report) {
    report.begin("ModuleInstance.ResourcesComeFromTheDllItself");
    HMODULE probe = LoadLibraryA(setup.probe.c_str());
    if (!report.expect(probe != nullptr, "the probe loads: " + setup.probe)) return;
    using InstanceProc = void* (*)();
    using ResourceProc = const unsigned char* (*)(const char*, const char*, std::size_t*);
    const auto instance = reinterpret_cast<InstanceProc>(
        reinterpret_cast<void*>(GetProcAddress(probe, "probeModuleInstance")));
    const auto resource = reinterpret_cast<ResourceProc>(
        reinterpret_cast<void*>(GetProcAddress(probe, "probeResource")));
    if (report.expect(instance != nullptr && resource != nullptr, "the probe exports")) {
        report.expect(instance() == probe, "DllMain kept the DLL's own handle");
        report.expect(moduleAt(reinterpret_cast<void*>(resource)) == probe,
                      "the lookup runs inside the DLL");
        struct Lookup {
            const char* name;
            const char* type;
            const char* file;  // null: not found
        };
        const Lookup lookups[] = {
            {"back.png", "PNG", "back.png"}, {"KNOB.PNG", "png", "knob.png"},
            {"Back.Png", "PNG", "back.png"}, {"back.png", "BMP", nullptr},
            {"missing.png", "PNG", nullptr},
        };
        for (const Lookup& lookup : lookups) {
            std::size_t size = 0;
            const unsigned char* data = resource(lookup.name, lookup.type, &size);
            const std::string what = std::string(lookup.name) + " of type " + lookup.type;
            if (lookup.file == nullptr) {
                report.expect(data == nullptr && size == 0, what + " is not found");
                continue;
            }
            const std::vector<unsigned char> expected =
                readFile(setup.artwork + "\\" + lookup.file);
            report.expect(!expected.empty() && data != nullptr &&
                              std::vector<unsigned char>(data, data + size) == expected,
                          what + " holds the bytes of " + lookup.file);
        }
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
std::vector<std::string> driveOneLoad(const Setup& setup, CheckReport& report) {
    std::string error;
    std::shared_ptr<host::PluginLibrary> library = host::PluginLibrary::open(setup.plugin, error);
    if (!report.expect(library != nullptr, error)) return {};
    std::unique_ptr<host::HostedEffect> effect = started(library, report);
    library.reset();
    if (!effect) return {};
    std::vector<std::string> seen{effect->text(effGetEffectName)};
    for (Int32 index = 0; index < kNumParams; ++index)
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

// Run before anything else holds the DLL: a host that unloads it and loads
// it again finds it still loaded, as the first load left it.
void checkReloads(const Setup& setup, CheckReport& report) {
    report.begin("Reload.TwentyReloadsBehaveAsTheFirstAndCostNoMemory");
    constexpr int kReloads = 20;
    constexpr std::size_t kHeapGrowthBound = 16 * 1024;
    const std::vector<std::string> first = driveOneLoad(setup, report);
    report.expect(GetModuleHandleA(setup.plugin.c_str()) != nullptr,
                  "the DLL stays loaded once the host lets it go");
    const std::size_t before = heapBytesInUse();
    for (int reload = 1; reload <= kReloads; ++reload) {
        if (!report.expect(driveOneLoad(setup, report) == first,
                           "load " + std::to_string(reload + 1) + " behaves as the first"))
            break;
    }
    const std::size_t after = heapBytesInUse();
    report.expect(after <= before + kHeapGrowthBound,
                  "the heap grew by " + std::to_string(after - before) + " bytes over " +
                      std::to_string(kReloads) + " reloads");
}

void checkVersionZero(const std::shared_ptr<host::PluginLibrary>& library, CheckReport& report) {
    report.begin("Entry.HostWithoutVersionGetsNothingAndNoBox");
    host::HostSettings silent;
    silent.versionAnswer = 0;
    std::string error;
    StderrCapture capture;
    const std::unique_ptr<host::HostedEffect> effect =
        host::HostedEffect::create(library, error, silent);
    const std::string shown = capture.finish();
    report.expect(effect == nullptr, "no effect");
    report.expect(shown.empty(), "no box: " + shown);
}

void checkRecordAndFixedAnswers(host::HostedEffect& effect, CheckReport& report) {
    report.begin("Record.AsTheHostFindsIt");
    const AEffect& record = *effect.record();
    report.expect(record.magic == kEffectMagic, "magic");
    report.expect(record.numPrograms == 32 && record.numParams == 12, "32 programs, 12 parameters");
    report.expect(record.numInputs == 2 && record.numOutputs == 2, "2 in, 2 out");
    report.expect(record.flags == (effFlagsCanReplacing | effFlagsHasEditor),
                  "flags " + std::to_string(record.flags));
    report.expect(record.uniqueID == fourCC('Q', 'M', 'C', 'R'), "unique ID");
    report.expect(record.version == 1 && record.initialDelay == 0, "version 1, no delay");

    report.begin("FixedAnswers.EveryOpcodeAnswersAsFixed");
    struct FixedAnswer {
        Int32 opcode;
        Int32 index;
        IntPtr value;
        IntPtr expected;
    };
    const FixedAnswer answers[] = {
        {effGetVstVersion, 0, 0, 2400}, {effGetVendorVersion, 0, 0, 2100},
        {effGetPlugCategory, 0, 0, kPlugCategEffect}, {effCanBeAutomated, 11, 0, 1},
        {effString2Parameter, 0, 0, 0}, {effGetTailSize, 0, 0, 0}, {effSetBypass, 0, 1, 0},
        {effGetCurrentMidiProgram, 0, 0, -1}, {effSetProcessPrecision, 0, 1, 0},
        {effSetTotalSampleToProcess, 0, 12345, 12345}, {effGetChunk, 0, 0, 0},
        {effIdentify, 0, 0, fourCC('N', 'v', 'E', 'f')}, {static_cast<Int32>(0xdeadbeef), 0, 0, 0},
    };
    for (const FixedAnswer& row : answers) {
        const IntPtr answer = effect.dispatch(row.opcode, row.index, row.value);
        report.expect(answer == row.expected, "opcode " + std::to_string(row.opcode) +
                                                  " answered " + std::to_string(answer));
    }
    char midi[] = "receiveVstMidiEvent";
    report.expect(effect.dispatch(effCanDo, 0, 0, midi) == 0, "canDo answers 0");

    report.begin("Identity.StringsAreFixed");
    report.expect(effect.text(effGetEffectName) == "Crumbler2", "effect name");
    report.expect(effect.text(effGetVendorString) == "Quillmoor", "vendor");
    report.expect(effect.text(effGetProductString) == "Crumbler 2.1", "product");
}

void checkParameters(host::HostedEffect& effect, CheckReport& report) {
    report.begin("Parameters.NamesAndLabels");
    const char* names[] = {"Cutoff1", "Rezo1", "Bits", "Freq", "Cutoff2", "Rezo2",
                           "Mix", "FiltTyp1", "FiltTyp2", "Interpol", "IPolType", "RedType"};
    const char* labels[] = {"%", "%", "Bits", "Hz", "%", "%", "", "", "", "%", "", ""};
    for (Int32 i = 0; i < kNumParams; ++i) {
        report.expect(effect.parameterName(i) == names[i], "name of " + std::to_string(i));
        report.expect(effect.parameterLabel(i) == labels[i], "label of " + std::to_string(i));
    }

    report.begin("Parameters.SwitchesAreQuantisedOthersStoredAsGiven");
    struct Stored {
        Int32 index;
        float value;
        float stored;
    };
    const Stored stores[] = {
        {kFiltTyp1, 0.7f, 0.0f}, {kFiltTyp1, 1.0f, 1.0f}, {kRedType, 0.999f, 0.0f},
        {kIPolType, 0.74f, 0.5f}, {kIPolType, 0.49f, 0.0f}, {kIPolType, 1.0f, 1.0f},
        {kMix, 1.5f, 1.5f}, {kRezo1, -0.25f, -0.25f}, {kCutoff1, 0.123f, 0.123f},
    };
    for (const Stored& row : stores) {
        effect.setParameter(row.index, row.value);
        report.expect(effect.getParameter(row.index) == row.stored,
                      "parameter " + std::to_string(row.index) + " set to " +
                          std::to_string(row.value));
    }

    report.begin("Parameters.DisplayTexts");
    struct Display {
        Int32 index;
        float value;
        const char* text;
    };
    const Display displays[] = {
        {kCutoff1, 0.994f, "99"}, {kCutoff1, 1.0f, "100"}, {kBits, 1.0f, "Off"},
        {kBits, 0.5f, "17.0"}, {kBits, 0.99f, "31.7"}, {kFreq, 0.0f, "882"},
        {kFreq, 0.5f, "1729"}, {kMix, 0.3f, "70:30"}, {kFiltTyp2, 1.0f, "HP"},
        {kFiltTyp1, 0.0f, "LP"}, {kInterpol, 0.0f, "Off"}, {kInterpol, 0.25f, "25"},
        {kIPolType, 0.5f, "Spline"}, {kIPolType, 1.0f, "Sin"}, {kRedType, 1.0f, "Hard"},
        {kRedType, 0.0f, "Redu"},
    };
    for (const Display& row : displays) {
        effect.setParameter(row.index, row.value);
        const std::string shown = effect.parameterDisplay(row.index);
        report.expect(shown == row.text, "parameter " + std::to_string(row.index) + " at " +
                                             std::to_string(row.value) + " shows '" + shown +
                                             "'");
    }
}

void checkPrograms(host::HostedEffect& effect, CheckReport& report) {
    report.begin("Programs.EachKeepsItsOwnValuesAndName");
    for (Int32 program = 0; program < kNumPrograms; ++program) {
        effect.dispatch(effSetProgram, 0, program);
        effect.setParameter(kMix, static_cast<float>(program) / 64.0f);
    }
    for (Int32 program = kNumPrograms - 1; program >= 0; --program) {
        effect.dispatch(effSetProgram, 0, program);
        report.expect(effect.dispatch(effGetProgram) == program, "current program");
        report.expect(effect.getParameter(kMix) == static_cast<float>(program) / 64.0f,
                      "program " + std::to_string(program) + " keeps its Mix");
    }
    char name[64];
    std::memset(name, 'n', sizeof name);
    name[63] = '\0';
    effect.dispatch(effSetProgram, 0, 3);
    effect.dispatch(effSetProgramName, 0, 0, name);
    report.expect(effect.text(effGetProgramName) == std::string(kMaxProgNameLen, 'n'),
                  "a name is cut at 24 characters");
    report.expect(effect.programName(3) == std::string(kMaxProgNameLen, 'n'),
                  "the list shows the new name");
    report.expect(effect.dispatch(effSetProgram, 0, 32) == 0 &&
                      effect.dispatch(effGetProgram) == 3,
                  "a program outside the store is not selected");
}

void expectDefaultPrograms(host::HostedEffect& effect, CheckReport& report) {
    report.expect(effect.dispatch(effGetProgram) == 0, "program 0 is current");
    for (Int32 program = 0; program < kNumPrograms; ++program)
        report.expect(effect.programName(program) == "Default",
                      "program " + std::to_string(program) + " is a default program");
}

float quantised(Int32 index, float value) {
    if (index == kFiltTyp1 || index == kFiltTyp2 || index == kRedType)
        return static_cast<float>(static_cast<int>(value));
    if (index == kIPolType) return static_cast<float>(static_cast<int>(value * 2.0f)) * 0.5f;
    return value;
}

void expectBankPrograms(host::HostedEffect& effect, const std::string& bankPath,
                        CheckReport& report) {
    host::Bank bank;
    std::string error;
    if (!report.expect(host::decodeBank(readFile(bankPath), bank, error),
                       "the bank file reads: " + error))
        return;
    report.expect(bank.programs.size() == kNumPrograms, "the bank has 32 programs");
    report.expect(effect.dispatch(effGetProgram) == 0, "program 0 is current");
    for (std::size_t p = 0; p < bank.programs.size() && p < kNumPrograms; ++p) {
        const auto program = static_cast<Int32>(p);
        const host::BankProgram& expected = bank.programs[p];
        report.expect(effect.programName(program) == expected.name.substr(0, kMaxProgNameLen),
                      "program " + std::to_string(p) + " is named " + expected.name);
        effect.dispatch(effSetProgram, 0, program);
        for (Int32 i = 0; i < kNumParams && static_cast<std::size_t>(i) < expected.values.size();
             ++i) {
            report.expect(effect.getParameter(i) ==
                              quantised(i, expected.values[static_cast<std::size_t>(i)]),
                          "program " + std::to_string(p) + " parameter " + std::to_string(i));
        }
    }
}

#if defined(__i386__)
std::uint32_t argument(const void* pointer) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

void processOffBy4(AEffect* effect, float** inputs, float** outputs, Int32 frames) {
    const std::uint32_t arguments[] = {argument(effect), argument(inputs), argument(outputs),
                                       static_cast<std::uint32_t>(frames)};
    windows_checks::callWithStackOffBy4(reinterpret_cast<const void*>(effect->processReplacing),
                                        arguments, 4);
}

// Every setting of the render table, and a display text, through entries
// called on a stack aligned to 4 bytes: the same results as on an aligned
// one, and no fault.
void checkMisalignedStack(const std::shared_ptr<host::PluginLibrary>& library,
                          CheckReport& report) {
    report.begin("Alignment.EntriesCalledOnAStackAlignedToFourBytes");
    const std::intptr_t offBy4 = windows_checks::callWithStackOffBy4(
        reinterpret_cast<const void*>(&windows_checks::stackPointerAtCall), nullptr, 0);
    report.expect(offBy4 % 16 == 4, "the calls are made 4 bytes off alignment");
    for (const host::RenderSetting& setting : host::renderSettings()) {
        std::unique_ptr<host::HostedEffect> aligned = started(library, report);
        std::unique_ptr<host::HostedEffect> misaligned = started(library, report);
        if (!aligned || !misaligned) return;
        std::string error;
        const std::vector<float> expected = host::renderSetting(*aligned, setting, error);
        report.expect(!expected.empty(), error);
        report.expect(host::renderSetting(*misaligned, setting, error, processOffBy4) == expected,
                      std::string("the same sound at ") + setting.name);
    }
    std::unique_ptr<host::HostedEffect> effect = started(library, report);
    if (!effect) return;
    effect->setParameter(kBits, 0.5f);
    char text[64] = {};
    float noValue = 0.0f;
    std::uint32_t optBits = 0;
    std::memcpy(&optBits, &noValue, sizeof optBits);
    const std::uint32_t arguments[] = {argument(effect->record()), effGetParamDisplay,
                                       static_cast<std::uint32_t>(kBits), 0, argument(text),
                                       optBits};
    windows_checks::callWithStackOffBy4(reinterpret_cast<const void*>(effect->record()->dispatcher),
                                        arguments, 6);
    report.expect(std::string(text) == "17.0", std::string("the display text: ") + text);
}
#endif

void checkConfiguration(const Setup& setup, const std::shared_ptr<host::PluginLibrary>& library,
                        CheckReport& report) {
    RegistryScope registry;
    EmptyCurrentFolder here;

    report.begin("Configuration.NoKeyShowsTwoBoxesInOrderThenDefaults");
    RegistryScope::removeKey();
    {
        StderrCapture capture;
        std::unique_ptr<host::HostedEffect> effect = started(library, report);
        const std::string shown = capture.finish();
        report.expect(shown == kRegistryLine + bankLine("Crumbler2.fxb"), "boxes:\n" + shown);
        if (effect) expectDefaultPrograms(*effect, report);
    }

    report.begin("Configuration.KeyWithoutBankShowsTheBankBox");
    if (report.expect(RegistryScope::setPath(here.path), "the value is written")) {
        StderrCapture capture;
        std::unique_ptr<host::HostedEffect> effect = started(library, report);
        const std::string shown = capture.finish();
        report.expect(shown == bankLine(here.path + "\\Crumbler2.fxb"), "boxes:\n" + shown);
        if (effect) expectDefaultPrograms(*effect, report);
    }

    report.begin("Configuration.FactoryBankFoundThroughTheRegistry");
    if (report.expect(RegistryScope::setPath(folderOf(setup.bank)), "the value is written")) {
        StderrCapture capture;
        std::unique_ptr<host::HostedEffect> effect = started(library, report);
        const std::string shown = capture.finish();
        report.expect(shown.empty(), "no box: " + shown);
        if (effect) expectBankPrograms(*effect, setup.bank, report);
    }
}

void checkInstalled(const Setup& setup, const std::shared_ptr<host::PluginLibrary>& library,
                    CheckReport& report) {
    report.begin("Installed.FactoryBankWithoutABox");
    StderrCapture capture;
    std::unique_ptr<host::HostedEffect> effect = started(library, report);
    const std::string shown = capture.finish();
    report.expect(shown.empty(), "no box: " + shown);
    if (effect) expectBankPrograms(*effect, setup.bank, report);
}

}  // namespace

int main(int argc, char** argv) {
    const bool installed = argc == 6 && std::strcmp(argv[5], "--installed") == 0;
    if (argc != 5 && !installed) {
        std::fprintf(stderr, "usage: windows_checks PLUGIN PROBE ARTWORK_FOLDER BANK [--installed]\n");
        return 2;
    }
    // Every box becomes a line on standard error: a check never waits for a click.
    _putenv("CRUMBLER_ERROR_BOX=stderr");
    const Setup setup{argv[1], argv[2], argv[3], argv[4]};
    CheckReport report;
    if (!installed) checkReloads(setup, report);
    std::string error;
    const std::shared_ptr<host::PluginLibrary> library = host::PluginLibrary::open(setup.plugin, error);
    report.begin("Library.Loads");
    if (!report.expect(library != nullptr, error)) return report.finish();

    if (installed) {
        checkInstalled(setup, library, report);
        return report.finish();
    }
    checkExports(setup, library, report);
    checkModuleInstance(setup, report);
    checkVersionZero(library, report);
    {
        RegistryScope registry;
        RegistryScope::setPath(folderOf(setup.bank));
        std::unique_ptr<host::HostedEffect> effect = started(library, report);
        if (effect) {
            checkRecordAndFixedAnswers(*effect, report);
            checkParameters(*effect, report);
            checkPrograms(*effect, report);
        }
#if defined(__i386__)
        checkMisalignedStack(library, report);
#endif
    }
    checkConfiguration(setup, library, report);
    return report.finish();
}
