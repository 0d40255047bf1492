#include "harness/stderr_capture.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace testing_support {

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    std::string path = (std::filesystem::temp_directory_path() / "crumbler-stderr-XXXXXX").string();
    captureDescriptor = ::mkstemp(path.data());
    ::unlink(path.c_str());
    savedDescriptor = ::dup(2);
    ::dup2(captureDescriptor, 2);
}

StderrCapture::~StderrCapture() { finish(); }

std::string StderrCapture::finish() {
    if (savedDescriptor < 0) return text;
    std::fflush(stderr);
    ::dup2(savedDescriptor, 2);
    ::close(savedDescriptor);
    savedDescriptor = -1;
    ::lseek(captureDescriptor, 0, SEEK_SET);
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(captureDescriptor, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(captureDescriptor);
    return text;
}

}  // namespace testing_support
