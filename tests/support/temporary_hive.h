// Temporary folders for tests, and a registry hive of the test's own:
// XDG_CONFIG_HOME points at a fresh temporary folder while the hive lives, so
// that no test reads or writes the user's real hive.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "crumbler-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return root; }

    std::filesystem::path writeFile(const std::string& name,
                                    const std::vector<unsigned char>& bytes) const {
        const std::filesystem::path file = root / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path root;
};

class TemporaryHive {
public:
    TemporaryHive() {
        if (const char* old = ::getenv("XDG_CONFIG_HOME")) previous = old;
        ::setenv("XDG_CONFIG_HOME", folder().c_str(), 1);
    }
    ~TemporaryHive() {
        if (previous) {
            ::setenv("XDG_CONFIG_HOME", previous->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }
    TemporaryHive(const TemporaryHive&) = delete;
    TemporaryHive& operator=(const TemporaryHive&) = delete;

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
    TemporaryFolder storage;
    std::optional<std::string> previous;
};

}  // namespace testing_support
