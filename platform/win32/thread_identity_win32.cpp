#include <windows.h>

#include "platform/thread_identity.h"

namespace platform {

// Read from the thread's own block; ids of running threads never repeat.
std::uintptr_t currentThreadId() { return GetCurrentThreadId(); }

}  // namespace platform
