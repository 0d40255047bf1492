// The registry kept in files, as a Wine prefix keeps its machine hive per
// user: HKEY_LOCAL_MACHINE is the folder
// ${XDG_CONFIG_HOME:-$HOME/.config}/registry/HKEY_LOCAL_MACHINE, a key is a
// folder below it and a value is a file holding the value's bytes exactly.
// Rights are what the folder allows the process. Names match without regard
// to ASCII case, as registry names do on Windows.
//
// A package installed for every user cannot write into each user's folder,
// so reading also looks in the machine-wide configuration folders, as the
// XDG rules look for any configuration file: the same layout under each
// folder of ${XDG_CONFIG_DIRS:-/etc/xdg}, after the user's own. A value is
// read from the first hive that holds it, so a user's own install wins.
// Writing only ever changes the user's hive.
#include "platform/posix/registry_files.h"
#include "platform/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class RegistryKey {
public:
    // A key opened for reading holds its folder in every hive that has it, the
    // user's first; one opened for writing holds the user's folder alone.
    RegistryKey(std::vector<std::string> keyFolders, RegistryRights keyRights)
        : folders(std::move(keyFolders)), rights(keyRights) {}

    const std::vector<std::string> folders;
    const RegistryRights rights;
};

namespace {

constexpr const char* kHiveBelowConfig = "/registry/HKEY_LOCAL_MACHINE";

std::optional<std::string> userHiveFolder() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') return std::nullopt;
        base = std::string(home) + "/.config";
    }
    return base + kHiveBelowConfig;
}

// The machine-wide hives in the order they are read. Unset or empty means
// /etc/xdg, and relative entries are ignored, as the XDG rules say.
std::vector<std::string> systemHiveFolders() {
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    const std::string_view list = dirs != nullptr && dirs[0] != '\0' ? dirs : "/etc/xdg";
    std::vector<std::string> hives;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string_view entry = list.substr(start, end - start);
        if (!entry.empty() && entry[0] == '/')
            hives.push_back(std::string(entry) + kHiveBelowConfig);
        start = end + 1;
    }
    return hives;
}

// One part of a key path or a value name. Anything that the file system
// would read as a step up, a separator or the folder itself is refused, so
// that no name reaches outside the hive.
bool isAcceptableName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The entry of folder that name stands for: itself when it exists,
// otherwise the first entry equal to it but for case.
std::optional<std::string> findEntry(const std::string& folder, std::string_view name) {
    std::string exact = folder + "/" + std::string(name);
    struct stat info {};
    if (::lstat(exact.c_str(), &info) == 0) return exact;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        if (equalIgnoringAsciiCase(entry->d_name, name)) {
            found = folder + "/" + entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool folderGrants(const std::string& folder, RegistryRights rights) {
    const int mode = rights == RegistryRights::read ? (R_OK | X_OK) : (W_OK | X_OK);
    return ::faccessat(AT_FDCWD, folder.c_str(), mode, AT_EACCESS) == 0;
}

bool readExactly(int fd, unsigned char* data, std::size_t capacity, std::size_t* size) {
    std::size_t total = 0;
    while (total < capacity) {
        const ssize_t got = ::read(fd, data + total, capacity - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    // A value that grew past the limit since it was measured is still too large.
    unsigned char extra = 0;
    ssize_t more = 0;
    do {
        more = ::read(fd, &extra, 1);
    } while (more < 0 && errno == EINTR);
    if (more != 0) return false;
    *size = total;
    return true;
}

bool writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t put = ::write(fd, data, length);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        length -= static_cast<std::size_t>(put);
    }
    return true;
}

// The key's folder in one hive, when it is there and grants the rights.
std::optional<std::string> keyFolderIn(std::string hive, const char* keyPath,
                                       RegistryRights rights) {
    std::optional<std::string> folder = std::move(hive);
    std::string_view rest(keyPath);
    while (true) {
        const std::size_t separator = rest.find('\\');
        const std::string_view part = rest.substr(0, separator);
        if (!isAcceptableName(part)) return std::nullopt;
        folder = findEntry(*folder, part);
        if (!folder || !isFolder(*folder)) return std::nullopt;
        if (separator == std::string_view::npos) break;
        rest.remove_prefix(separator + 1);
    }
    if (!folderGrants(*folder, rights)) return std::nullopt;
    return folder;
}

// The hives a key is opened in: for reading the user's, then the machine's;
// for writing the user's alone.
std::vector<std::string> hivesFor(RegistryRights rights) {
    std::vector<std::string> hives;
    if (std::optional<std::string> user = userHiveFolder()) hives.push_back(std::move(*user));
    if (rights == RegistryRights::read) {
        for (std::string& system : systemHiveFolders()) hives.push_back(std::move(system));
    }
    return hives;
}

}  // namespace

RegistryKey* openRegistryKey(RegistryRoot /*root*/, const char* keyPath, RegistryRights rights) {
    if (keyPath == nullptr) return nullptr;
    std::vector<std::string> hives = hivesFor(rights);
    std::vector<std::string> folders;
    for (std::string& hive : hives) {
        if (std::optional<std::string> folder = keyFolderIn(std::move(hive), keyPath, rights))
            folders.push_back(std::move(*folder));
    }
    if (folders.empty()) return nullptr;
    return new RegistryKey(std::move(folders), rights);
}

bool queryRegistryValue(RegistryKey* key, const char* valueName, void* data, std::size_t capacity,
                        std::size_t* size) {
    if (key == nullptr || valueName == nullptr || data == nullptr || size == nullptr) return false;
    if (key->rights != RegistryRights::read || !isAcceptableName(valueName)) return false;
    // The first hive that holds the value decides, even when its value is
    // unreadable: a broken entry of the user's is not hidden by the machine's.
    std::optional<std::string> file;
    for (const std::string& folder : key->folders) {
        file = findEntry(folder, valueName);
        if (file) break;
    }
    if (!file) return false;
    // Non-blocking so that a FIFO planted as a value cannot stall the host.
    const int fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    static_cast<std::size_t>(info.st_size) <= capacity &&
                    readExactly(fd, static_cast<unsigned char*>(data), capacity, size);
    ::close(fd);
    return ok;
}

bool setRegistryString(RegistryKey* key, const char* valueName, const char* text) {
    if (key == nullptr || valueName == nullptr || text == nullptr) return false;
    if (key->rights != RegistryRights::write || !isAcceptableName(valueName)) return false;
    const std::string& folder = key->folders.front();
    const std::string file = findEntry(folder, valueName).value_or(folder + "/" + valueName);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return false;
    const bool written = writeAll(fd, text, std::strlen(text) + 1);
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

std::string registryValueFile(const char* keyPath, const char* valueName) {
    for (std::string& hive : hivesFor(RegistryRights::read)) {
        const std::optional<std::string> folder =
            keyFolderIn(std::move(hive), keyPath, RegistryRights::read);
        if (!folder) continue;
        if (std::optional<std::string> file = findEntry(*folder, valueName)) return *file;
    }
    std::optional<std::string> file = userHiveFolder();
    if (!file) return {};
    *file += '/';
    for (const char* c = keyPath; *c != '\0'; ++c) *file += *c == '\\' ? '/' : *c;
    return *file + '/' + valueName;
}

bool closeRegistryKey(RegistryKey* key) {
    if (key == nullptr) return false;
    delete key;
    return true;
}

}  // namespace platform
