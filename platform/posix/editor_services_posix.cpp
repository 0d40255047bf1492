#include <chrono>

#include "platform/editor_services.h"

namespace platform {

std::uint32_t tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// No component services to start on POSIX systems.
void initialiseEditorServices() {}

void releaseEditorServices() {}

}  // namespace platform
