#include "gui/backend.h"

#include "gui/desktop_scale.h"

#include <atomic>
#include <optional>

namespace gui {

namespace {

// One for the whole process, as there is one window system.
std::atomic<const Backend*> namedBackend{nullptr};

}  // namespace

void useBackend(const Backend* backend) { namedBackend.store(backend, std::memory_order_release); }

const Backend* currentBackend() { return namedBackend.load(std::memory_order_acquire); }

std::optional<double> desktopScaleFactor(void* parent) {
    const Backend* backend = currentBackend();
    return backend != nullptr ? backend->desktopScaleFactor(parent) : std::nullopt;
}

}  // namespace gui
