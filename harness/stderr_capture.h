// Collects what the code run while it lives writes to file descriptor 2:
// the test's own lines and the plug-in's, which shares the C run time's
// standard error with it (libc here, msvcrt.dll on Windows).
#pragma once

#include <string>

namespace testing_support {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    // Stops capturing and returns the text.
    std::string finish();

private:
    int savedDescriptor = -1;
    int captureDescriptor = -1;
    std::string text;
};

}  // namespace testing_support
