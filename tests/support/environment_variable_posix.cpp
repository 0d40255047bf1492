#include "tests/support/environment_variable.h"

#include <stdlib.h>

namespace testing_support {

void setEnvironmentVariable(const char* name, const char* value) {
    if (value != nullptr)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

}  // namespace testing_support
