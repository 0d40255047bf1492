// The built plug-in, loaded once per test process. The test's isolated
// environment has nothing installed and routes boxes to standard error, where
// a test can read what the plug-in had to say.
#pragma once

#include <memory>
#include <string>

#include "host/hosted_effect.h"
#include "tests/support/stderr_capture.h"

namespace testing_support {

std::shared_ptr<host::PluginLibrary> builtPlugin();

// A started instance of the built plug-in (effOpen, rate, block size, resume).
std::unique_ptr<host::HostedEffect> startedEffect(const host::HostSettings& settings = {});

}  // namespace testing_support
