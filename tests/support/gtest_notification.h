// GoogleTest's Notification, which it uses only for its own thread tests,
// waits on a std::mutex and std::condition_variable; mingw-w64's win32
// thread model has neither. This one, read by GoogleTest in their place,
// spins on an atomic flag with a yield.
#pragma once

#include <atomic>
#include <thread>

namespace testing::internal {

class Notification {
public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { notified.store(true); }
    void WaitForNotification() {
        while (!notified.load()) std::this_thread::yield();
    }

private:
    std::atomic<bool> notified{false};
};

}  // namespace testing::internal

#define GTEST_HAS_NOTIFICATION_ 1
