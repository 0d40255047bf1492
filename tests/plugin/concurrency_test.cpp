// Host threads write parameters and switch programs while the audio thread
// processes and reads them, as hosts do. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "parameters/parameters.h"
#include "tests/plugin/loaded_plugin.h"
#include "tests/support/test_thread.h"

namespace {

using namespace vst;

TEST(Concurrency, ParametersAndProgramsChangeWhileAudioRuns) {
    auto effect = testing_support::startedEffect();
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};

    testing_support::TestThread audio([&] {
        constexpr Int32 kFrames = 64;
        std::vector<float> left(kFrames, 0.25f), right(kFrames, -0.25f);
        std::vector<float> outLeft(kFrames), outRight(kFrames);
        float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        while (!stop.load()) {
            effect->processReplacing(inputs, outputs, kFrames);
            for (Int32 i = 0; i < kNumParams; ++i) (void)effect->getParameter(i);
            blocks.fetch_add(1);
        }
    });
    testing_support::TestThread automation([&] {
        for (int round = 0; round < 2000; ++round)
            effect->setParameter(round % kNumParams, static_cast<float>(round % 101) / 100.0f);
    });
    testing_support::TestThread userInterface([&] {
        for (int round = 0; round < 500; ++round) {
            effect->dispatch(effSetProgram, 0, round % 32);
            char text[64];
            effect->dispatch(effGetParamDisplay, round % kNumParams, 0, text);
            effect->dispatch(effGetProgramName, 0, 0, text);
        }
    });
    automation.join();
    userInterface.join();
    while (blocks.load() < 10) std::this_thread::yield();
    stop.store(true);
    audio.join();

    for (Int32 i = 0; i < kNumParams; ++i) EXPECT_TRUE(std::isfinite(effect->getParameter(i)));
}

}  // namespace
