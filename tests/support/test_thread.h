// A thread for tests that run code on several threads at once, as hosts do.
// It is std::thread where the C++ library has one; mingw-w64's win32 thread
// model has none, and there a Win32 thread runs the function.
#pragma once

#include <functional>
#include <memory>

namespace testing_support {

class TestThread {
public:
    // Starts body at once on a thread of its own.
    explicit TestThread(std::function<void()> body);
    // Waits for the thread when nobody has yet.
    ~TestThread();
    TestThread(TestThread&&) noexcept;
    TestThread& operator=(TestThread&&) = delete;

    void join();

private:
    struct Running;
    std::unique_ptr<Running> running;
};

}  // namespace testing_support
