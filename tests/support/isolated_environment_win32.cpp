#include "tests/support/isolated_environment.h"

#include <system_error>

#include "tests/support/environment_variable.h"
#include "tests/support/redirected_machine_key.h"
#include "tests/support/temporary_folder.h"

namespace testing_support {

struct IsolatedEnvironment::SystemState {
    RedirectedMachineKey machine;
};

IsolatedEnvironment::IsolatedEnvironment()
    : folder(makeTemporaryFolder("crumbler-test-home-")),
      systemState(std::make_unique<SystemState>()) {
    const std::filesystem::path temporary = folder / "temp";
    std::filesystem::create_directory(temporary);
    setEnvironmentVariable("TEMP", temporary.string().c_str());
    setEnvironmentVariable("TMP", temporary.string().c_str());
    setEnvironmentVariable("CRUMBLER_SCALE", nullptr);
    // A box on the desktop would wait for a click nobody gives.
    setEnvironmentVariable("CRUMBLER_ERROR_BOX", "stderr");
}

IsolatedEnvironment::~IsolatedEnvironment() {
    systemState.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace testing_support
