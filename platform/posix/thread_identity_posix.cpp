#include <pthread.h>

#include <type_traits>

#include "platform/thread_identity.h"

namespace platform {

// A thread's own handle, read from its thread pointer: an integer on Linux.
std::uintptr_t currentThreadId() {
    static_assert(std::is_integral_v<pthread_t>);
    return static_cast<std::uintptr_t>(::pthread_self());
}

}  // namespace platform
