#include "host/cli/installation_note.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/identity.h"
#include "platform/file_input.h"
#include "platform/posix/registry_files.h"
#include "platform/registry.h"

namespace host {

namespace {

// The value the effect reads its bank's folder from, and the most bytes it
// reads of it, as its toolbox does while the effect is constructed.
constexpr const char* kFolderValue = "path";
constexpr std::size_t kValueLimit = 200;

// The folder the registry value names, up to its terminator.
std::optional<std::string> bankFolder() {
    platform::RegistryKey* key = platform::openRegistryKey(
        platform::RegistryRoot::localMachine, core::kRegistryKey, platform::RegistryRights::read);
    if (key == nullptr) return std::nullopt;
    char data[kValueLimit] = {};
    std::size_t size = 0;
    const bool read = platform::queryRegistryValue(key, kFolderValue, data, sizeof data, &size);
    platform::closeRegistryKey(key);
    if (!read) return std::nullopt;
    return std::string(data, ::strnlen(data, size));
}

bool opens(const std::string& path) {
    std::FILE* file = platform::openFileForReading(path.c_str());
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

}  // namespace

std::string installationNote(const HostedEffect& effect) {
    if (effect.record()->uniqueID != core::kVst2UniqueId) return {};
    const std::optional<std::string> folder = bankFolder();
    // The effect joins the folder and the file name the Windows way.
    const std::string bank = folder ? *folder + "\\" + core::kBankFileName : core::kBankFileName;
    if (folder && opens(bank)) return {};
    std::string valueFile = platform::registryValueFile(core::kRegistryKey, kFolderValue);
    if (valueFile.empty()) valueFile = "(none: HOME is not set)";
    const std::string end = "; scripts/install.sh, or the crumbler2 package, installs both";
    if (!folder) {
        std::error_code unknown;
        const std::filesystem::path here = std::filesystem::current_path(unknown);
        return std::string("crumbler-host: Crumbler 2 could not read the registry file ") +
               valueFile + ", so it looked for its bank as " + core::kBankFileName +
               " in the current folder" + (unknown ? "" : ", " + here.string()) + end;
    }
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
