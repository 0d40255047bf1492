#include "tests/support/isolated_environment.h"

#include <stdlib.h>

#include <system_error>

#include "tests/support/temporary_folder.h"

namespace testing_support {

namespace {

// Settings of ours or of the platform that would let the machine's state in.
constexpr const char* kClearedVariables[] = {
    "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "VST_PATH", "CRUMBLER_SCALE",
};

// Where each variable points, below the temporary folder.
constexpr struct {
    const char* variable;
    const char* folder;
} kFolders[] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "config"},
    // The machine-wide configuration, where a package puts the registry value
    // for every user: empty, so that an install on this machine stays out.
    {"XDG_CONFIG_DIRS", "config-dirs"},
    {"XDG_DATA_HOME", "data"},
    {"XDG_CACHE_HOME", "cache"},
    {"XDG_STATE_HOME", "state"},
};

}  // namespace

struct IsolatedEnvironment::SystemState {};

IsolatedEnvironment::IsolatedEnvironment() : folder(makeTemporaryFolder("crumbler-test-home-")) {
    for (const auto& entry : kFolders) {
        const std::filesystem::path path = folder / entry.folder;
        std::filesystem::create_directory(path);
        ::setenv(entry.variable, path.c_str(), 1);
    }
    for (const char* variable : kClearedVariables) ::unsetenv(variable);
    // A box on a display would wait for a click nobody gives.
    ::setenv("CRUMBLER_ERROR_BOX", "stderr", 1);
}

IsolatedEnvironment::~IsolatedEnvironment() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace testing_support
