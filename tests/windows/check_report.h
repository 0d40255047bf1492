// A small report of named checks for programs that run where GoogleTest is
// not built (the Windows checks under Wine): each failed expectation is
// printed as it happens, and the closing line counts the checks.
#pragma once

#include <cstdio>
#include <string>

namespace windows_checks {

class CheckReport {
public:
    // Starts the group of checks that the following expectations belong to.
    void begin(const char* name) {
        finishGroup();
        group = name;
        groupFailed = false;
        open = true;
    }

    // Records one expectation of the current group.
    bool expect(bool holds, const std::string& what) {
        if (!holds) {
            groupFailed = true;
            std::printf("  FAILED %s: %s\n", group.c_str(), what.c_str());
        }
        return holds;
    }

    // Prints the closing line; the process's exit code follows from it.
    int finish() {
        finishGroup();
        std::printf("%d passed, %d failed\n", passed, failed);
        std::fflush(stdout);
        return failed == 0 && passed > 0 ? 0 : 1;
    }

private:
    void finishGroup() {
        if (!open) return;
        open = false;
        std::printf("%s %s\n", groupFailed ? "[FAIL]" : "[ OK ]", group.c_str());
        std::fflush(stdout);
        if (groupFailed) {
            ++failed;
        } else {
            ++passed;
        }
    }

    std::string group;
    bool groupFailed = false;
    bool open = false;
    int passed = 0;
    int failed = 0;
};

}  // namespace windows_checks
