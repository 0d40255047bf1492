// A lock for the host's short critical sections (a push onto the event
// list). mingw-w64's win32 thread model has no std::mutex, and the events
// are rare enough that spinning, with a yield, costs nothing.
#pragma once

#include <atomic>
#include <thread>

namespace host {

class SpinLock {
public:
    void lock() noexcept {
        while (held.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    void unlock() noexcept { held.clear(std::memory_order_release); }

private:
    std::atomic_flag held;
};

}  // namespace host
