#include "tests/support/temporary_hive.h"

#include "tests/support/registry_files_hive.h"

namespace testing_support {

struct TemporaryHive::Storage {
    RegistryFilesHive files;
};

TemporaryHive::TemporaryHive() : storage(std::make_unique<Storage>()) {}

TemporaryHive::~TemporaryHive() = default;

void TemporaryHive::makeKey(std::string_view keyPath) const { storage->files.makeKey(keyPath); }

void TemporaryHive::writeValue(std::string_view keyPath, const std::string& name,
                               std::string_view bytes) const {
    storage->files.writeValue(keyPath, name, bytes);
}

}  // namespace testing_support
