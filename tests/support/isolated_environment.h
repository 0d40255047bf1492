// The environment every test program runs in, set up by its main before the
// first test: a home and XDG folders of its own in a fresh temporary folder
// (empty, so nothing is installed until a test installs it), error boxes
// routed to standard error, and no display (the X tests start their own
// server). Child processes the tests start inherit all of it. Nothing of the
// machine's or the user's state reaches a test.
#pragma once

#include <filesystem>

namespace testing_support {

class IsolatedEnvironment {
public:
    IsolatedEnvironment();
    ~IsolatedEnvironment();
    IsolatedEnvironment(const IsolatedEnvironment&) = delete;
    IsolatedEnvironment& operator=(const IsolatedEnvironment&) = delete;

    const std::filesystem::path& root() const { return folder; }

private:
    std::filesystem::path folder;
};

}  // namespace testing_support
