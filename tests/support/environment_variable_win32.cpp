#include "tests/support/environment_variable.h"

#include <stdlib.h>

namespace testing_support {

// Through the C run time, which the plug-in shares (msvcrt.dll), so that its
// getenv sees the value; the run time passes it on to the process's
// environment, which child processes inherit. An empty value removes the
// variable.
void setEnvironmentVariable(const char* name, const char* value) {
    _putenv_s(name, value != nullptr ? value : "");
}

}  // namespace testing_support
