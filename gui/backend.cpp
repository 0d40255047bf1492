#include "gui/backend.h"

#include <atomic>

namespace gui {

namespace {

// One for the whole process, as there is one window system.
std::atomic<const Backend*> namedBackend{nullptr};

}  // namespace

void useBackend(const Backend* backend) { namedBackend.store(backend, std::memory_order_release); }

const Backend* currentBackend() { return namedBackend.load(std::memory_order_acquire); }

}  // namespace gui
