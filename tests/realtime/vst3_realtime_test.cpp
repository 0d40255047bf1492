// The VST3 edition's process, reached through the built bundle's factory,
// against the same real-time rules as processReplacing: no allocation, no
// lock, no system call, at every block size, with parameter changes at
// offsets inside the blocks and in calls without audio.
#include <gtest/gtest.h>

#include <vector>

#include "harness/loaded_vst3.h"
#include "hosting/vst3/parameter_changes.h"
#include "parameters/parameters.h"
#include "tests/realtime/realtime_watch.h"

namespace {

constexpr vst3::ParamID kProgram = kNumParams;
constexpr vst3::ParamID kBypass = kNumParams + 1;

struct Vst3Run {
    std::unique_ptr<host::Vst3Instance> instance = testing_support::startedVst3Instance();
    // The host fills its changes before the watch: its room is made once.
    host::ParameterChanges changes{16, 16};
    std::vector<float> left = std::vector<float>(4096, 0.25f);
    std::vector<float> right = std::vector<float>(4096, -0.5f);
};

void runVst3(void* context) {
    auto& run = *static_cast<Vst3Run*>(context);
    const float* inputs[2] = {run.left.data(), run.right.data()};
    float* outputs[2] = {run.left.data(), run.right.data()};
    int round = 0;
    for (const vst3::Int32 frames : {0, 1, 64, 512, 4096}) {
        for (int repeat = 0; repeat < 8; ++repeat, ++round) {
            run.changes.clear();
            const vst3::Int32 middle = frames / 2;
            run.changes.add(kBits, 0, 0.3);
            run.changes.add(kBits, middle, 0.6);
            run.changes.add(kIPolType, middle, (round % 3) * 0.5);
            run.changes.add(kProgram, frames, (round % 32) / 31.0);
            run.changes.add(kBypass, middle, round % 5 == 0 ? 1.0 : 0.0);
            if (frames == 0)
                run.instance->process(nullptr, nullptr, 0, &run.changes);
            else
                run.instance->process(inputs, outputs, frames, &run.changes);
        }
    }
}

TEST(RealTimeTest, Vst3ProcessStaysRealTimeSafe) {
    Vst3Run run;
    realtime::Watch watch;
    runVst3(&run);
    const realtime::Forbidden seen = watch.finish();
    EXPECT_EQ(seen.allocations, 0);
    EXPECT_EQ(seen.locks, 0);
    EXPECT_TRUE(realtime::runsWithoutSystemCalls(runVst3, &run));
}

}  // namespace
