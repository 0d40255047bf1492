#include "host/staged_file.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace host {

StagedFile::StagedFile(std::string path) : finalPath(std::move(path)) {
    const std::filesystem::path target(finalPath);
    temporaryPath = (target.parent_path() /
                     ("." + target.filename().string() + ".part-" + std::to_string(::getpid())))
                        .string();
}

StagedFile::~StagedFile() {
    if (committed) return;
    std::error_code ignored;
    std::filesystem::remove(temporaryPath, ignored);
}

bool StagedFile::commit(std::string& error) {
    std::error_code failure;
    std::filesystem::rename(temporaryPath, finalPath, failure);
    if (failure) {
        error = "cannot write " + finalPath + ": " + failure.message();
        return false;
    }
    committed = true;
    return true;
}

}  // namespace host
