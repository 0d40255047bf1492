// A file written under a temporary name beside its final one and renamed
// into place only when complete, so that a failed run leaves whatever was
// there before, never a truncated file.
#pragma once

#include <string>

namespace host {

class StagedFile {
public:
    explicit StagedFile(std::string finalPath);
    ~StagedFile();  // removes the temporary file unless committed
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Creates the temporary file, which proves before any work that the
    // final name can be written; false with a reason that names the final
    // file (no folder, a folder by that name, no permission).
    bool claim(std::string& error);

    const std::string& writingPath() const { return temporaryPath; }
    const std::string& path() const { return finalPath; }
    // Renames the temporary file to the final name; false with a reason.
    bool commit(std::string& error);

private:
    std::string finalPath;
    std::string temporaryPath;
    bool committed = false;
};

}  // namespace host
