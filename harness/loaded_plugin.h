// The built plug-in, loaded once per test process. The test's isolated
// environment has nothing installed and routes boxes to standard error, where
// a test can read what the plug-in had to say.
#pragma once

#include <memory>
#include <string>

#include "hosting/hosted_effect.h"
#include "harness/stderr_capture.h"

namespace testing_support {

std::shared_ptr<host::PluginLibrary> builtPlugin();

// A started instance of the built plug-in (effOpen, rate, block size, resume).
std::unique_ptr<host::HostedEffect> startedEffect(const host::HostSettings& settings = {});

// A started instance from a load of the built plug-in of its own, which holds
// the library's last reference: the library is let go with the instance, as
// a host that unloads plug-ins lets it go.
std::unique_ptr<host::HostedEffect> effectOfItsOwnLoad();

}  // namespace testing_support
