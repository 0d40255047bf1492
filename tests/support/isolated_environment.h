// The environment every test program runs in, set up by its main before the
// first test, so that nothing of the machine's or the user's state reaches a
// test: a fresh temporary folder of its own (empty, so nothing is installed
// until a test installs it) and error boxes routed to standard error. Child
// processes the tests start inherit it.
//   Linux: HOME and the XDG folders below that folder, the machine-wide
//   configuration folders (XDG_CONFIG_DIRS) too, and no display (the X tests
//   start their own server); the registry's files follow the XDG
//   configuration folders.
//   Windows: TEMP and TMP below that folder, and HKEY_LOCAL_MACHINE standing
//   for a fresh key of the process's own (under Wine the whole prefix is
//   the test run's, in a temporary folder).
//   On both, no CRUMBLER_SCALE: the editor's size follows the host and the
//   desktop, not the user's setting.
#pragma once

#include <filesystem>
#include <memory>

namespace testing_support {

class IsolatedEnvironment {
public:
    IsolatedEnvironment();
    ~IsolatedEnvironment();
    IsolatedEnvironment(const IsolatedEnvironment&) = delete;
    IsolatedEnvironment& operator=(const IsolatedEnvironment&) = delete;

    const std::filesystem::path& root() const { return folder; }

private:
    struct SystemState;
    std::filesystem::path folder;
    std::unique_ptr<SystemState> systemState;
};

}  // namespace testing_support
