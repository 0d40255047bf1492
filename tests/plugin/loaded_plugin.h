// The built plug-in, loaded once per test process. The test's isolated
// environment has nothing installed and routes boxes to standard error, where
// a test can read what the plug-in had to say.
#pragma once

#include <memory>
#include <string>

#include "host/hosted_effect.h"

namespace testing_support {

std::shared_ptr<host::PluginLibrary> builtPlugin();

// A started instance of the built plug-in (effOpen, rate, block size, resume).
std::unique_ptr<host::HostedEffect> startedEffect(const host::HostSettings& settings = {});

// Collects what the code run inside it writes to file descriptor 2.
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
