// The floor under any design that keeps one noise position for the whole
// process: threads that each run blocks of private work and, as the chain
// does, read a position when a block starts and write it back when it ends.
// "shared" is one position for all threads, "own" one per thread on a cache
// line of its own. A frame's private work takes a table entry at the position
// and runs it through a dependent recurrence, as the chain takes its noise;
// the difference between the two in ns/block (each thread's wall time per
// block) is what the one transfer per block and thread costs at each thread
// count, whatever else a block does.
//   build/bench/sharing_floor_bench --benchmark_repetitions=5 \
//       --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <set>
#include <thread>

namespace {

constexpr int kMaxThreads = 64;

std::atomic<std::int32_t> sharedPosition{0};

struct alignas(64) OwnPosition {
    std::atomic<std::int32_t> index{0};
};
OwnPosition ownPositions[kMaxThreads];

// Read-only while the threads run, on lines of its own, as the noise table is.
alignas(64) const float kTable[32] = {0.5f, 0.25f, 0.125f, 0.75f, 0.5f, 0.25f, 0.125f, 0.75f,
                                      0.5f, 0.25f, 0.125f, 0.75f, 0.5f, 0.25f, 0.125f, 0.75f,
                                      0.5f, 0.25f, 0.125f, 0.75f, 0.5f, 0.25f, 0.125f, 0.75f,
                                      0.5f, 0.25f, 0.125f, 0.75f, 0.5f, 0.25f, 0.125f, 0.75f};

// A frame's work: the table entry at the position, as the chain takes its
// noise, into four one-pole stages that each wait for the one before.
float privateWork(float state, std::int32_t& index, std::int64_t frames) {
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const float input = kTable[index];
        index = (index + 2) & 31;
        for (int stage = 0; stage < 4; ++stage) state += (input - state) * 0.125f;
    }
    return state;
}

void runBlocks(benchmark::State& state, std::atomic<std::int32_t>& position) {
    const std::int64_t frames = state.range(0);
    float filter = 0.0f;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::int32_t index = position.load(std::memory_order_relaxed);
        filter = privateWork(filter, index, frames);
        position.store(index, std::memory_order_relaxed);
    }
    const std::chrono::duration<double, std::nano> busy =
        std::chrono::steady_clock::now() - started;
    benchmark::DoNotOptimize(filter);
    // Each thread's own wall time per block, averaged over the threads.
    state.counters["ns/block"] = benchmark::Counter(
        busy.count() / static_cast<double>(state.iterations()), benchmark::Counter::kAvgThreads);
}

void sharedBlocks(benchmark::State& state) { runBlocks(state, sharedPosition); }

void ownBlocks(benchmark::State& state) {
    runBlocks(state, ownPositions[state.thread_index() % kMaxThreads].index);
}

void threadsAndBlocks(benchmark::internal::Benchmark* benchmark) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    for (const int threads : std::set<int>{1, 2, 4, 8, std::clamp(cores, 1, kMaxThreads)})
        benchmark->Threads(threads);
    benchmark->ArgName("frames")->Arg(32)->Arg(64)->Arg(512)->UseRealTime();
}

BENCHMARK(sharedBlocks)->Apply(threadsAndBlocks);
BENCHMARK(ownBlocks)->Apply(threadsAndBlocks);

}  // namespace

BENCHMARK_MAIN();
