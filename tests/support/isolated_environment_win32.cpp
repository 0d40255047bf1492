#include "tests/support/isolated_environment.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "tests/support/redirected_machine_key.h"
#include "tests/support/temporary_folder.h"

namespace testing_support {

struct IsolatedEnvironment::SystemState {
    RedirectedMachineKey machine;
};

namespace {

// Through the C run time, which the plug-in shares (msvcrt.dll), so that its
// getenv sees the value; the run time passes it on to the process's
// environment, which child processes inherit.
void setVariable(const char* name, const std::string& value) { _putenv_s(name, value.c_str()); }

}  // namespace

IsolatedEnvironment::IsolatedEnvironment()
    : folder(makeTemporaryFolder("crumbler-test-home-")),
      systemState(std::make_unique<SystemState>()) {
    const std::filesystem::path temporary = folder / "temp";
    std::filesystem::create_directory(temporary);
    setVariable("TEMP", temporary.string());
    setVariable("TMP", temporary.string());
    // A box on the desktop would wait for a click nobody gives.
    setVariable("CRUMBLER_ERROR_BOX", "stderr");
}

IsolatedEnvironment::~IsolatedEnvironment() {
    systemState.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace testing_support
