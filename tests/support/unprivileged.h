// Runs a check as an ordinary user, so that file rights bind even when the
// tests run as root. The check runs in a child process and reports through
// its exit status and what it prints.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace testing_support {

constexpr uid_t kNobody = 65534;

struct OrdinaryUserRun {
    int status;          // the check's exit status
    std::string output;  // what the child wrote to standard output and error
};

// Nothing when no ordinary user could be had. A program the check starts
// finds the files its sanitizer options name (suppressions=...) in copies
// the user can read, wherever the originals are: the build may sit in a
// folder that only root may enter.
std::optional<OrdinaryUserRun> runAsOrdinaryUser(const std::function<int()>& check);

}  // namespace testing_support
