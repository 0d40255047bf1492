/*
 * Runs the body on a thread from _beginthreadex. The thread gets a pointer into the heap-held
 * Running, which stays put when the TestThread is moved.
 */
#include "tests/support/test_thread.h"

#include <windows.h>
#include <process.h>

#include <stdexcept>

namespace testing_support {

struct TestThread::Running {
    std::function<void()> body;
    HANDLE handle = nullptr;
};

namespace {

unsigned __stdcall runBody(void* running) {
    static_cast<std::function<void()>*>(running)->operator()();
    return 0;
}

}  // namespace

// Started through the C run time, which then sets up its per-thread state.
TestThread::TestThread(std::function<void()> body)
    : running(std::make_unique<Running>(Running{std::move(body), nullptr})) {
    const std::uintptr_t handle = _beginthreadex(nullptr, 0, &runBody, &running->body, 0, nullptr);
    if (handle == 0) throw std::runtime_error("no thread could be started");
    running->handle = reinterpret_cast<HANDLE>(handle);
}

TestThread::~TestThread() { join(); }

TestThread::TestThread(TestThread&&) noexcept = default;

void TestThread::join() {
    // A moved-from object has no Running, and a null handle means the thread was joined before or
    // never started; either way there is nothing to wait for.
    if (!running || running->handle == nullptr) return;
    WaitForSingleObject(running->handle, INFINITE);
    CloseHandle(running->handle);
    running->handle = nullptr;
}

}  // namespace testing_support
