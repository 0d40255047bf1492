// A bank installed for one test as the install script installs the factory
// bank: the file as Crumbler2.fxb in a folder of its own, and the registry
// value that names the folder, in a hive of the test's own.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/temporary_folder.h"
#include "tests/support/temporary_hive.h"

namespace testing_support {

class InstalledBank {
public:
    explicit InstalledBank(const std::filesystem::path& bankFile) {
        std::filesystem::copy_file(bankFile, folder.path() / "Crumbler2.fxb");
        // A string value holds its terminator.
        const std::string value = folder.path().string() + '\0';
        hive.writeValue("SOFTWARE\\quillmoor\\Crumbler2", "path", value);
    }

private:
    TemporaryHive hive;
    TemporaryFolder folder;
};

}  // namespace testing_support
