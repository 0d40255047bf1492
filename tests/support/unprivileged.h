// Runs a check as an ordinary user, so that file rights bind even when the
// tests run as root. The check runs in a child process and reports through
// its exit status.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

namespace testing_support {

constexpr uid_t kNobody = 65534;

// The check's exit status, or nothing when no ordinary user could be had.
template <typename Check>
std::optional<int> runAsOrdinaryUser(Check check) {
    const bool root = ::geteuid() == 0;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (root &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(255);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
    if (WEXITSTATUS(status) == 255) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace testing_support
