// Sets a variable of the test process's environment where the plug-in's
// getenv sees it and the programs a test starts inherit it.
#pragma once

namespace testing_support {

// value null: the variable is removed.
void setEnvironmentVariable(const char* name, const char* value);

}  // namespace testing_support
