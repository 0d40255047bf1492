// The CLAP edition's process, reached through the built module as a host
// reaches it, against the same real-time rules as processReplacing: no
// allocation, no lock, no system call, at every block size, in place, with
// parameter events in every block and the first block's start and flush.
#include <gtest/gtest.h>

#include <vector>

#include "harness/clap_plugin.h"
#include "parameters/parameters.h"
#include "tests/realtime/realtime_watch.h"

namespace {

struct ClapRun {
    std::unique_ptr<host::ClapInstance> clap = testing_support::activeClapInstance(4096);
    std::vector<float> left = std::vector<float>(4096, 0.25f);
    std::vector<float> right = std::vector<float>(4096, -0.5f);
};

void runClap(void* context) {
    auto& run = *static_cast<ClapRun*>(context);
    float* channels[2] = {run.left.data(), run.right.data()};
    for (const std::uint32_t frames : {0u, 1u, 64u, 512u, 4096u}) {
        for (int repeat = 0; repeat < 8; ++repeat) {
            run.clap->queueValue(kBits, 0.1 * repeat, frames / 2);
            run.clap->queueValue(kIPolType, repeat % 3, frames / 3);
            run.clap->queueValue(kFreq, 0.6, frames > 0 ? frames - 1 : 0);
            run.clap->process(channels, channels, frames);
        }
    }
    run.clap->stopProcessing();
}

TEST(RealTimeTest, ClapProcessStaysRealTimeSafe) {
    ClapRun run;
    for (const auto& [id, value] :
         {std::pair{clap::Id{kRedType}, 1.0}, {kInterpol, 0.8}, {kRezo2, 0.7}})
        run.clap->queueValue(id, value);
    realtime::Watch watch;
    runClap(&run);
    const realtime::Forbidden seen = watch.finish();
    EXPECT_EQ(seen.allocations, 0);
    EXPECT_EQ(seen.locks, 0);
    EXPECT_TRUE(realtime::runsWithoutSystemCalls(runClap, &run));
}

}  // namespace
