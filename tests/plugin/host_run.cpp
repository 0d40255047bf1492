/*
 * Runs a shell command through popen and gathers its whole output and exit status; runHost only
 * builds the command line, with a cd in front when a folder is given.
 */
#include "tests/plugin/host_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

HostRun runHost(const std::string& arguments, const std::string& workingFolder) {
    return runCommand((workingFolder.empty() ? "" : "cd '" + workingFolder + "' && ") +
                      CRUMBLER_HOST_PATH + " " + arguments);
}

HostRun runCommand(const std::string& command) {
    HostRun run{-1, {}};
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    // Only a normal exit has a status, 0 to 255; otherwise -1 stays distinct from it.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace testing_support
