#include "tests/support/under_wine.h"

#include <windows.h>

namespace testing_support {

// Wine's ntdll exports its version; Windows' has no such entry.
bool runningUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace testing_support
