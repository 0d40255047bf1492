#include "bench/scale_instance.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>

#include "bench/bench_settings.h"
#include "bench/stereo_signal.h"
#include "harness/loaded_plugin.h"
#include "harness/stderr_capture.h"

namespace scale {

namespace {

using Clock = std::chrono::steady_clock;

// About 1.5 s of audio before the clock starts: caches, branch predictors and
// the filters' state settle.
constexpr int kWarmUpFrames = 1 << 16;
// The clock is read once per this many frames at least, so that reading it
// costs well under a percent of the time it measures even at 32 frames.
constexpr int kFramesPerClockRead = 4096;

}  // namespace

std::unique_ptr<host::HostedEffect> heavyInstance(int blockFrames,
                                                  std::set<std::string>& messages) {
    host::HostSettings settings;
    settings.blockSize = blockFrames;
    // Standard error is the process's: one capture at a time.
    static std::mutex captureTurn;
    const std::lock_guard<std::mutex> turn(captureTurn);
    testing_support::StderrCapture capture;
    std::unique_ptr<host::HostedEffect> effect = testing_support::startedEffect(settings);
    for (int index = 0; index < kNumParams; ++index)
        effect->setParameter(index, kHeavySetting.values[index]);
    std::istringstream lines(capture.finish());
    for (std::string line; std::getline(lines, line);) messages.insert(line);
    return effect;
}

InstanceRun processFor(const host::HostedEffect& effect, int blockFrames, double seconds,
                       const std::function<void()>& waitForStart) {
    StereoSignal signal(static_cast<std::size_t>(blockFrames));
    const auto process = [&] {
        effect.processReplacing(signal.inputs, signal.outputs, blockFrames);
    };
    for (int done = 0; done < kWarmUpFrames; done += blockFrames) process();

    const int blocksPerClockRead = std::max(1, kFramesPerClockRead / blockFrames);
    const auto wallTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    waitForStart();
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + wallTime;
    std::uint64_t blocks = 0;
    Clock::time_point now;
    do {
        for (int i = 0; i < blocksPerClockRead; ++i) process();
        blocks += static_cast<std::uint64_t>(blocksPerClockRead);
        now = Clock::now();
    } while (now < deadline);
    return {blocks * static_cast<std::uint64_t>(blockFrames),
            std::chrono::duration_cast<std::chrono::nanoseconds>(now - start).count()};
}

bool pinToCore(unsigned core) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core % cores, &set);
    return ::sched_setaffinity(0, sizeof set, &set) == 0;
}

}  // namespace scale
