// crumbler-host run as a person or a script runs it, from a test.
#pragma once

#include <string>

namespace testing_support {

struct HostRun {
    int status;
    std::string output;  // standard output and standard error together
};

// Runs the built crumbler-host with these arguments (shell words). It
// inherits the quiet environment the built plug-in is loaded into
// (loaded_plugin.h).
HostRun runHost(const std::string& arguments);

bool contains(const std::string& text, const std::string& part);

}  // namespace testing_support
