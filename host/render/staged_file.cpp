#include "host/render/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace host {

StagedFile::StagedFile(std::string path) : finalPath(std::move(path)) {
    const std::filesystem::path target(finalPath);
    std::string name = ".";
    name += target.filename().string();
    name += ".part-" + std::to_string(::getpid());
    temporaryPath = (target.parent_path() / name).string();
}

StagedFile::~StagedFile() {
    if (committed) return;
    std::error_code ignored;
    std::filesystem::remove(temporaryPath, ignored);
}

bool StagedFile::claim(std::string& error) {
    const std::filesystem::path target(finalPath);
    const std::filesystem::path folder = target.parent_path();
    std::error_code ignored;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        error = "no folder " + folder.string() + " to write " + finalPath + " into";
        return false;
    }
    if (std::filesystem::is_directory(target, ignored)) {
        error = finalPath + " is a folder: give the name of a file";
        return false;
    }
    const int descriptor =
        ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = "cannot write " + finalPath + ": " + std::strerror(errno);
        return false;
    }
    ::close(descriptor);
    return true;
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
