#include "tests/support/temporary_folder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace testing_support {

std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::random_device entropy;
    std::uniform_int_distribution<unsigned> digit(0, 35);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 10; ++i) name += "0123456789abcdefghijklmnopqrstuvwxyz"[digit(entropy)];
        const std::filesystem::path folder = parent / name;
        std::error_code error;
        // Creating fails for a name that exists, so the folder is this
        // caller's alone, as with mkdtemp.
        if (std::filesystem::create_directory(folder, error)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
            return folder;
        }
    }
    throw std::runtime_error("no temporary folder could be made in " + parent.string());
}

TemporaryFolder::TemporaryFolder() : root(makeTemporaryFolder("crumbler-test-")) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path TemporaryFolder::writeFile(const std::string& name,
                                                 const std::vector<unsigned char>& bytes) const {
    const std::filesystem::path file = root / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace testing_support
