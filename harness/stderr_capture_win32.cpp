#include "harness/stderr_capture.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>

namespace testing_support {

// The file is deleted when its last descriptor closes; binary, so that the
// text comes back as it was written.
StderrCapture::StderrCapture() {
    std::fflush(stderr);
    char folder[MAX_PATH];
    char path[MAX_PATH];
    if (GetTempPathA(MAX_PATH, folder) == 0 || GetTempFileNameA(folder, "cse", 0, path) == 0)
        return;
    captureDescriptor =
        _open(path, _O_RDWR | _O_TRUNC | _O_BINARY | _O_TEMPORARY, _S_IREAD | _S_IWRITE);
    if (captureDescriptor < 0) return;
    savedDescriptor = _dup(2);
    _dup2(captureDescriptor, 2);
}

StderrCapture::~StderrCapture() { finish(); }

std::string StderrCapture::finish() {
    if (savedDescriptor < 0) return text;
    std::fflush(stderr);
    _dup2(savedDescriptor, 2);
    _close(savedDescriptor);
    savedDescriptor = -1;
    _lseek(captureDescriptor, 0, SEEK_SET);
    char buffer[4096];
    int got;
    while ((got = _read(captureDescriptor, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    _close(captureDescriptor);
    return text;
}

}  // namespace testing_support
