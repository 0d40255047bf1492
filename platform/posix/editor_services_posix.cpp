#include <pthread.h>

#include <chrono>
#include <type_traits>

#include "platform/editor_services.h"

namespace platform {

// A thread's own handle, read from its thread pointer: an integer on Linux.
std::uintptr_t currentThreadId() {
    static_assert(std::is_integral_v<pthread_t>);
    return static_cast<std::uintptr_t>(::pthread_self());
}

std::uint32_t tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// No component services to start on POSIX systems.
void initialiseEditorServices() {}

void releaseEditorServices() {}

}  // namespace platform
