/*
 * Runs the body on a std::thread; join() does nothing for a moved-from object or a thread already
 * joined, so the destructor may always call it.
 */
#include "tests/support/test_thread.h"

#include <thread>

namespace testing_support {

struct TestThread::Running {
    std::thread thread;
};

TestThread::TestThread(std::function<void()> body)
    : running(std::make_unique<Running>(Running{std::thread(std::move(body))})) {}

TestThread::~TestThread() { join(); }

TestThread::TestThread(TestThread&&) noexcept = default;

void TestThread::join() {
    if (running && running->thread.joinable()) running->thread.join();
}

}  // namespace testing_support
