// The audio path never allocates, locks or calls the system, in the chain on
// its own and in processReplacing reached through the built plug-in.
#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <vector>

#include "engine/chain.h"
#include "engine/kernels.h"
#include "engine/program_slots.h"
#include "parameters/parameters.h"
#include "harness/loaded_plugin.h"
#include "tests/realtime/realtime_watch.h"

namespace {

using namespace engine;

using Program = std::vector<float>;

// Settings that take every branch of the chain, the sine's first
// computations and the recovery from non-finite state included.
std::vector<Program> everyPath() {
    Program base(kNumSlots, 0.0f);
    base[kSlotCutoff1] = base[kSlotCutoff2] = base[kSlotBits] = base[kSlotFreq] = base[kSlotMix] =
        1.0f;
    std::vector<Program> programs{base};
    for (const float mode : {0.0f, 0.5f, 1.0f}) {
        Program busy = base;
        busy[kSlotCutoff1] = 0.3f;
        busy[kSlotFiltTyp1] = 1.0f;
        busy[kSlotRezo1] = 0.9f;
        busy[kSlotBits] = 0.2f;
        busy[kSlotRedType] = mode == 0.5f ? 0.0f : 1.0f;
        busy[kSlotFreq] = 0.1f * mode;
        busy[kSlotInterpol] = 0.6f;
        busy[kSlotIPolType] = mode;
        busy[kSlotFiltTyp2] = 1.0f;
        busy[kSlotRezo2] = 1.0f;
        busy[kSlotMix] = 0.7f;
        programs.push_back(busy);
    }
    Program wild = programs.back();
    wild[kSlotRezo1] = 1e30f;
    wild[kSlotFreq] = -3.0f;
    programs.push_back(wild);
    return programs;
}

struct ChainRun {
    std::vector<Program> programs = everyPath();
    std::vector<float> left = std::vector<float>(8192);
    std::vector<float> right = std::vector<float>(8192);
    ChainState state;
};

void runChain(void* context) {
    auto& run = *static_cast<ChainRun*>(context);
    const float* inputs[2] = {run.left.data(), run.right.data()};
    float* outputs[2] = {run.left.data(), run.right.data()};
    for (const Program& program : run.programs)
        for (const std::int32_t frames : {1, 7, 64, 512, 8192, 0, -5})
            for (int repeat = 0; repeat < 4; ++repeat)
                processChain(run.state, program.data(), inputs, outputs, frames);
}

ChainRun preparedChainRun() {
    ChainRun run;
    seedDenormalNoise(true);
    for (std::size_t i = 0; i < run.left.size(); ++i) {
        run.left[i] = static_cast<float>(i % 97) / 50.0f - 0.9f;
        run.right[i] = static_cast<float>(i % 31) / 20.0f - 0.7f;
    }
    run.left[100] = std::numeric_limits<float>::quiet_NaN();
    return run;
}

TEST(RealTimeTest, ChainNeitherAllocatesNorLocks) {
    ChainRun run = preparedChainRun();
    realtime::Watch watch;
    runChain(&run);
    const realtime::Forbidden seen = watch.finish();
    EXPECT_EQ(seen.allocations, 0);
    EXPECT_EQ(seen.locks, 0);
}

TEST(RealTimeTest, ChainMakesNoSystemCall) {
    ChainRun run = preparedChainRun();
    EXPECT_TRUE(realtime::runsWithoutSystemCalls(runChain, &run));
}

// The watch itself must see what it is there to see.
TEST(RealTimeTest, WatchSeesAllocationsAndSystemCalls) {
    realtime::Watch watch;
    delete new std::vector<int>(1000);
    std::mutex mutex;
    { const std::lock_guard<std::mutex> guard(mutex); }
    const realtime::Forbidden seen = watch.finish();
    EXPECT_GT(seen.allocations, 0);
    EXPECT_GT(seen.locks, 0);
    EXPECT_FALSE(realtime::runsWithoutSystemCalls([](void*) { (void)getpid(); }, nullptr));
}

struct PluginRun {
    std::unique_ptr<host::HostedEffect> effect = testing_support::startedEffect();
    std::vector<float> left = std::vector<float>(4096, 0.25f);
    std::vector<float> right = std::vector<float>(4096, -0.5f);
};

void runPlugin(void* context) {
    auto& run = *static_cast<PluginRun*>(context);
    float* inputs[2] = {run.left.data(), run.right.data()};
    float* outputs[2] = {run.left.data(), run.right.data()};
    for (const vst::Int32 frames : {1, 64, 512, 4096, 0})
        for (int repeat = 0; repeat < 8; ++repeat)
            run.effect->processReplacing(inputs, outputs, frames);
}

TEST(RealTimeTest, PluginProcessReplacingStaysRealTimeSafe) {
    PluginRun run;
    for (const auto& [index, value] : {std::pair{kBits, 0.3f},
                                       {kRedType, 1.0f},
                                       {kFreq, 0.6f},
                                       {kInterpol, 0.8f},
                                       {kIPolType, 1.0f},
                                       {kRezo2, 0.7f}})
        run.effect->setParameter(index, value);
    realtime::Watch watch;
    runPlugin(&run);
    const realtime::Forbidden seen = watch.finish();
    EXPECT_EQ(seen.allocations, 0);
    EXPECT_EQ(seen.locks, 0);
    EXPECT_TRUE(realtime::runsWithoutSystemCalls(runPlugin, &run));
}

}  // namespace
