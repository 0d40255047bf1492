// The editor's setParameter called from another thread while the editor
// thread opens, idles and closes: run under ThreadSanitizer by the test
// script.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fake_host_editor.h"
#include "tests/support/test_thread.h"

namespace editor_test {
namespace {

TEST(EditorConcurrency, ChangesFromAnotherThreadWhileTheEditorOpensIdlesAndCloses) {
    FakeHostEditor effect;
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

}  // namespace
}  // namespace editor_test
