// The registry's files as the portable platform layer keeps them, in a hive
// of the test's own: XDG_CONFIG_HOME (the user's hive) or XDG_CONFIG_DIRS (the
// machine-wide one) points at a fresh temporary folder while the object
// lives, and a test can reach the files behind each key.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/temporary_folder.h"

namespace testing_support {

class RegistryFilesHive {
public:
    enum class Scope { user, machine };

    explicit RegistryFilesHive(Scope scope = Scope::user)
        : variable(scope == Scope::user ? "XDG_CONFIG_HOME" : "XDG_CONFIG_DIRS") {
        if (const char* old = ::getenv(variable)) previous = old;
        ::setenv(variable, folder().c_str(), 1);
    }
    ~RegistryFilesHive() {
        if (previous) {
            ::setenv(variable, previous->c_str(), 1);
        } else {
            ::unsetenv(variable);
        }
    }
    RegistryFilesHive(const RegistryFilesHive&) = delete;
    RegistryFilesHive& operator=(const RegistryFilesHive&) = delete;

    // The folder of a key given the Windows way, "SOFTWARE\\maker\\product".
    std::filesystem::path keyFolder(std::string_view keyPath) const {
        std::filesystem::path folder = machineHive();
        std::size_t start = 0;
        while (start <= keyPath.size()) {
            const std::size_t end = std::min(keyPath.find('\\', start), keyPath.size());
            folder /= std::string(keyPath.substr(start, end - start));
            start = end + 1;
        }
        return folder;
    }

    std::filesystem::path makeKey(std::string_view keyPath) const {
        const std::filesystem::path folder = keyFolder(keyPath);
        std::filesystem::create_directories(folder);
        return folder;
    }

    // Stores bytes exactly, as a value of any type is stored.
    void writeValue(std::string_view keyPath, const std::string& name,
                    std::string_view bytes) const {
        std::ofstream file(makeKey(keyPath) / name, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path machineHive() const {
        return folder() / "registry" / "HKEY_LOCAL_MACHINE";
    }
    const std::filesystem::path& folder() const { return storage.path(); }

private:
    const char* variable;
    TemporaryFolder storage;
    std::optional<std::string> previous;
};

}  // namespace testing_support
