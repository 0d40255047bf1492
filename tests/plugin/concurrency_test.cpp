// Host threads write parameters and switch programs while the audio thread
// processes and reads them, and instances process on threads of their own
// while new ones are made, as hosts do. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "parameters/parameters.h"
#include "harness/loaded_plugin.h"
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

// One track per processing thread: each thread reads the noise at a position
// of its own while a new instance reseeds the shared table.
TEST(Concurrency, InstancesOnManyThreadsStayFiniteWhileNewOnesAreMade) {
    constexpr int kInstances = 8;
    std::vector<std::unique_ptr<host::HostedEffect>> effects;
    for (int instance = 0; instance < kInstances; ++instance) {
        effects.push_back(testing_support::startedEffect());
        effects.back()->setParameter(kRezo1, 0.8f);
        effects.back()->setParameter(kBits, 0.4f);
    }
    std::vector<int> nonFinite(kInstances, 0);
    {
        std::vector<testing_support::TestThread> threads;
        for (int instance = 0; instance < kInstances; ++instance)
            threads.emplace_back([&, instance] {
                constexpr Int32 kFrames = 100;
                std::vector<float> left(kFrames), right(kFrames, 0.0f);
                for (Int32 i = 0; i < kFrames; ++i) left[i] = (i % 20 < 10) ? 0.5f : -0.5f;
                std::vector<float> outLeft(kFrames), outRight(kFrames);
                float* inputs[] = {left.data(), right.data()};
                float* outputs[] = {outLeft.data(), outRight.data()};
                for (int block = 0; block < 300; ++block) {
                    effects[instance]->processReplacing(inputs, outputs, kFrames);
                    for (Int32 i = 0; i < kFrames; ++i)
                        if (!std::isfinite(outLeft[i]) || !std::isfinite(outRight[i]))
                            ++nonFinite[instance];
                }
            });
        threads.emplace_back([] {
            for (int made = 0; made < 5; ++made) testing_support::startedEffect();
        });
    }
    for (int instance = 0; instance < kInstances; ++instance)
        EXPECT_EQ(nonFinite[instance], 0) << instance;
}

}  // namespace
