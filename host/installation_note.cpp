#include "host/installation_note.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/file_input.h"
#include "platform/posix/registry_files.h"
#include "platform/registry.h"

namespace host {

namespace {

// Where Crumbler 2 looks, as its effect reads it while it is constructed.
constexpr vst::Int32 kCrumblerId = vst::fourCC('Q', 'M', 'C', 'R');
constexpr const char* kKey = "SOFTWARE\\quillmoor\\Crumbler2";
constexpr const char* kValue = "path";
constexpr const char* kBankFile = "Crumbler2.fxb";
constexpr std::size_t kValueLimit = 200;

// The folder the registry value names, up to its terminator.
std::optional<std::string> bankFolder() {
    platform::RegistryKey* key = platform::openRegistryKey(platform::RegistryRoot::localMachine,
                                                           kKey, platform::RegistryRights::read);
    if (key == nullptr) return std::nullopt;
    char data[kValueLimit] = {};
    std::size_t size = 0;
    const bool read = platform::queryRegistryValue(key, kValue, data, sizeof data, &size);
    platform::closeRegistryKey(key);
    if (!read) return std::nullopt;
    return std::string(data, ::strnlen(data, size));
}

bool opens(const std::string& path) {
    std::FILE* file = platform::openFileForReading(path.c_str());
    const bool opened = file != nullptr;
    if (opened) std::fclose(file);
    return opened;
}

}  // namespace

std::string installationNote(const HostedEffect& effect) {
    if (effect.record()->uniqueID != kCrumblerId) return {};
    const std::optional<std::string> folder = bankFolder();
    // The effect joins the folder and the file name the Windows way.
    const std::string bank = folder ? *folder + "\\" + kBankFile : kBankFile;
    if (folder && opens(bank)) return {};
    std::string valueFile = platform::registryValueFile(kKey, kValue);
    if (valueFile.empty()) valueFile = "(none: HOME is not set)";
    const std::string end = "; scripts/install.sh installs both";
    if (!folder)
        return "crumbler-host: Crumbler 2 found no registry file " + valueFile +
               ", so it looked for its bank as " + kBankFile + " in the current folder" + end;
    std::string shown = bank;
    std::replace(shown.begin(), shown.end(), '\\', '/');
    return "crumbler-host: Crumbler 2 read the folder " + *folder + " from the registry file " +
           valueFile + ", and found no bank " + shown + end;
}

void noteMissingInstallation(const HostedEffect& effect) {
    const std::string note = installationNote(effect);
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
}

}  // namespace host
