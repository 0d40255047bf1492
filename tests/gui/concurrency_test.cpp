// The editor's setParameter and the host's scale request called from another
// thread while the editor thread opens, idles and closes: run under
// ThreadSanitizer by the test script.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "editor_fixture.h"
#include "tests/support/test_thread.h"

namespace editor_test {
namespace {

TEST(EditorConcurrency, ChangesFromAnotherThreadWhileTheEditorOpensIdlesAndCloses) {
    TestEffect effect;
    std::atomic<bool> running{true};
    std::atomic<int> sent{0};
    testing_support::TestThread automation([&] {
        for (int i = 0; running.load(); ++i) {
            effect.setParameter(i % kNumParams, static_cast<float>(i % 100) / 100.0f);
            sent.fetch_add(1);
        }
    });
    for (int cycle = 0; cycle < 20; ++cycle) {
        ASSERT_TRUE(effect.open());
        for (int i = 0; i < 5; ++i) effect.idle();
        effect.close();
    }
    while (sent.load() < 1000) std::this_thread::yield();
    running.store(false);
    automation.join();

    // Once the other thread has stopped, one idle shows the values it left.
    ASSERT_TRUE(effect.open());
    effect.setParameter(kMix, 0.42f);
    testing_support::TestThread last([&] { effect.setParameter(kBits, 0.37f); });
    last.join();
    effect.idle();
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ(effect.slider(i).getValue(), effect.getParameter(i)) << "parameter " << i;
}

// Hosts send the scale request on their user-interface thread; one that sends
// it from another while the editor is open has it taken at the next idle.
TEST(EditorConcurrency, ScaleRequestsFromAnotherThreadReachTheOpenEditorAtItsIdle) {
    TestEffect effect;
    ASSERT_TRUE(effect.open());
    std::atomic<bool> stop{false};
    testing_support::TestThread host([&] {
        for (int i = 0; !stop.load(); ++i) effect.requestScale(i % 2 == 0 ? 1.5f : 2.0f);
        effect.requestScale(2.0f);
    });
    for (int i = 0; i < 50; ++i) effect.idle();
    stop.store(true);
    host.join();
    effect.idle();
    EXPECT_EQ(effect.window().width(), 698);
    EXPECT_EQ(effect.rect().right, 698);
}

}  // namespace
}  // namespace editor_test
