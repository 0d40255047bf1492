// The LV2 edition's run, reached through the built DSP library's descriptor,
// against the same real-time rules as processReplacing: no allocation, no
// lock, no system call, at every block size and with the buffers in place.
#include <gtest/gtest.h>

#include <vector>

#include "harness/lv2_instance.h"
#include "tests/realtime/realtime_watch.h"

namespace {

struct Lv2Run {
    testing_support::Lv2Instance lv2;
    std::vector<float> left = std::vector<float>(4096, 0.25f);
    std::vector<float> right = std::vector<float>(4096, -0.5f);
};

void runLv2(void* context) {
    auto& run = *static_cast<Lv2Run*>(context);
    for (const std::uint32_t frames : {1u, 64u, 512u, 4096u, 0u}) {
        for (int repeat = 0; repeat < 8; ++repeat) {
            run.lv2.connectAudio(run.left.data(), run.right.data(), run.left.data(),
                                 run.right.data());
            run.lv2.run(frames);
        }
    }
}

TEST(RealTimeTest, Lv2RunStaysRealTimeSafe) {
    Lv2Run run;
    ASSERT_TRUE(run.lv2.valid());
    run.lv2.controls[kBits] = 0.3f;
    run.lv2.controls[kRedType] = 1.0f;
    run.lv2.controls[kFreq] = 0.6f;
    run.lv2.controls[kInterpol] = 0.8f;
    run.lv2.controls[kIPolType] = 1.0f;
    run.lv2.controls[kRezo2] = 0.7f;
    run.lv2.activate();
    realtime::Watch watch;
    runLv2(&run);
    const realtime::Forbidden seen = watch.finish();
    EXPECT_EQ(seen.allocations, 0);
    EXPECT_EQ(seen.locks, 0);
    EXPECT_TRUE(realtime::runsWithoutSystemCalls(runLv2, &run));
}

}  // namespace
