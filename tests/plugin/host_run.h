// crumbler-host run as a person or a script runs it, from a test.
#pragma once

#include <string>

namespace testing_support {

struct HostRun {
    int status;
    std::string output;  // standard output and standard error together
};

// Runs the built crumbler-host with these arguments (shell words), in the
// test's environment, from workingFolder when one is given.
HostRun runHost(const std::string& arguments, const std::string& workingFolder = {});

// Runs a shell command line, its standard error with its output.
HostRun runCommand(const std::string& command);

bool contains(const std::string& text, const std::string& part);

}  // namespace testing_support
