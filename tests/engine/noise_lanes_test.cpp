// Where each thread reads the noise once the module names how to tell
// threads apart. The input is mostly silence, where the output's bits are the
// filtered noise itself: a sample that got another entry shows.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/chain.h"
#include "engine/kernels.h"
#include "tests/engine/chain_fixture.h"
#include "tests/support/test_thread.h"

namespace {

using namespace chain_test;
using namespace engine;

constexpr std::size_t kBlock = 100;  // moves the position by 200: 8 entries

std::uintptr_t testThreadId() {
    static std::atomic<std::uintptr_t> next{1};
    thread_local const std::uintptr_t id = next.fetch_add(1);
    return id;
}

StereoSignal quietSignal() {
    StereoSignal signal = testSignal(600);
    signal.left.resize(3000, 0.0f);
    signal.right.resize(3000, 0.0f);
    return signal;
}

Program resonantProgram() {
    Program program = defaultProgram();
    program[kSlotRezo1] = 0.6f;
    program[kSlotRezo2] = 0.4f;
    return program;
}

bool allFinite(const StereoSignal& signal) {
    for (std::size_t i = 0; i < signal.frames(); ++i)
        if (!std::isfinite(signal.left[i]) || !std::isfinite(signal.right[i])) return false;
    return true;
}

class NoiseLanesTest : public ::testing::Test {
protected:
    void SetUp() override {
        useThreadIdentity(nullptr);
        resetNoiseAsAtFirstEffect();
        start = captureKernelState();
    }
    void TearDown() override {
        useThreadIdentity(nullptr);
        restoreKernelState(kKernelStateAtLoad);
    }

    KernelState start{};
};

// Two instances on one thread, block by block in turn, as a host runs two
// tracks on one thread: each block continues where the other one's ended.
std::vector<StereoSignal> twoInstancesInTurn() {
    const StereoSignal input = quietSignal();
    const Program program = resonantProgram();
    ChainState states[2];
    std::vector<StereoSignal> outputs(2);
    for (std::size_t first = 0; first < input.frames(); first += kBlock) {
        const StereoSignal block{
            {input.left.begin() + first, input.left.begin() + first + kBlock},
            {input.right.begin() + first, input.right.begin() + first + kBlock}};
        for (int instance = 0; instance < 2; ++instance) {
            const StereoSignal output =
                render(processChain, states[instance], program, block, kBlock);
            outputs[instance].left.insert(outputs[instance].left.end(), output.left.begin(),
                                          output.left.end());
            outputs[instance].right.insert(outputs[instance].right.end(), output.right.begin(),
                                           output.right.end());
        }
    }
    return outputs;
}

TEST_F(NoiseLanesTest, InstancesOnOneThreadContinueOneSequenceAsWithOnePosition) {
    const std::vector<StereoSignal> onePosition = twoInstancesInTurn();
    const std::int32_t endOfOnePosition = captureKernelState().noiseIndex;

    restoreKernelState(start);
    useThreadIdentity(&testThreadId);
    const std::vector<StereoSignal> ownLane = twoInstancesInTurn();
    EXPECT_TRUE(sameBits(ownLane[0], onePosition[0]));
    EXPECT_TRUE(sameBits(ownLane[1], onePosition[1]));
    EXPECT_EQ(captureKernelState().noiseIndex, endOfOnePosition);
    // The sequences are really interleaved: alone, an instance renders otherwise.
    restoreKernelState(start);
    ChainState alone;
    EXPECT_FALSE(sameBits(render(processChain, alone, resonantProgram(), quietSignal(), kBlock),
                          ownLane[1]));
}

// Threads processing at once each render what one thread alone renders from
// the same start: none moves another's position. Under ThreadSanitizer this
// is also the proof that they share nothing unsynchronised.
TEST_F(NoiseLanesTest, ThreadsProcessingAtOnceNeverMoveEachOthersPosition) {
    const auto twentyPasses = [] {
        const StereoSignal input = quietSignal();
        ChainState state;
        StereoSignal output;
        for (int pass = 0; pass < 20; ++pass)
            output = render(processChain, state, resonantProgram(), input, kBlock);
        return output;
    };
    const StereoSignal alone = twentyPasses();
    ASSERT_TRUE(allFinite(alone));

    restoreKernelState(start);
    useThreadIdentity(&testThreadId);
    constexpr int kThreads = 8;
    std::vector<StereoSignal> outputs(kThreads);
    std::atomic<int> ready{0};
    {
        std::vector<testing_support::TestThread> threads;
        for (int thread = 0; thread < kThreads; ++thread)
            threads.emplace_back([&, thread] {
                ready.fetch_add(1);
                while (ready.load() < kThreads) {
                }
                outputs[thread] = twentyPasses();
            });
    }
    for (int thread = 0; thread < kThreads; ++thread)
        EXPECT_TRUE(sameBits(outputs[thread], alone)) << thread;
}

// Beyond the lanes, threads share one position: each still gets valid entries.
TEST_F(NoiseLanesTest, ThreadsBeyondTheLanesShareOnePosition) {
    static std::uintptr_t pretended = 0;
    useThreadIdentity([] { return pretended; });
    const auto entryFor = [](std::uintptr_t thread) {
        pretended = thread;
        float sample = 0.0f;
        addDenormalNoise(&sample);
        return sample;
    };
    const auto entry = [this](int step) {
        return start.noiseTable[(start.noiseIndex + step) % kNoiseTableSize];
    };
    for (std::uintptr_t thread = 1; thread <= kNoiseLanes; ++thread)
        EXPECT_EQ(entryFor(thread), entry(0)) << thread;
    for (int call = 0; call < 4; ++call)
        EXPECT_EQ(entryFor(kNoiseLanes + 1 + call), entry(call)) << call;
    EXPECT_EQ(entryFor(1), entry(1));
}

}  // namespace
