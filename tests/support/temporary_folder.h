// Temporary folders for tests: a fresh folder under the system's temporary
// folder, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A new folder named prefix followed by a random part, readable and
// writable by its owner only; throws when none can be made.
std::filesystem::path makeTemporaryFolder(const std::string& prefix);

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return root; }

    std::filesystem::path writeFile(const std::string& name,
                                    const std::vector<unsigned char>& bytes) const;

private:
    std::filesystem::path root;
};

}  // namespace testing_support
