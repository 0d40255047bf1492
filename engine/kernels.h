// The toolbox's numerical kernels as plain functions: interpolators, the
// anti-denormal noise source, an arc-tangent approximation and two random
// generators. The noise table and the random state are process-wide, shared
// by every effect instance, and may be touched from several audio threads at
// once: every access is a relaxed atomic, so instances never race and a read
// position always stays inside the table.
//
// The position the noise is read at is kept per thread once a module names
// how to tell threads apart (useThreadIdentity): instances on one thread
// continue one sequence, as they would with one position for the process,
// while threads never write to a cache line another thread reads, so that
// many instances on many threads each cost what one costs alone.
//
// [any]: none of them allocates, locks or does I/O.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>

#include "engine/chain_state.h"

namespace engine {

constexpr int kNoiseTableSize = 32;

namespace detail {
// Entry i in the low 32 bits of noisePairs[i], entry i + 1 (mod 32) in the high
// ones, so that the chain fetches the offsets of a frame's two channels with
// one load. Read on every frame and written only when an instance is made, so
// it has cache lines of its own.
alignas(64) extern std::atomic<std::uint64_t> noisePairs[kNoiseTableSize];

// A read position alone on its cache line: while audio runs only the thread
// it belongs to writes it.
struct alignas(64) NoiseLane {
    std::atomic<std::int32_t> index{0};
};

// [any] The calling thread's lane: its own, claimed on its first call, or the
// one lane all threads share when no identity was named or every lane is
// taken.
NoiseLane& laneOfThisThread();

// [any] The same, found again without looking when memo names the calling
// thread's lane (memo is updated when it does not): a lane stays with its
// thread's identity until the lanes are let go.
NoiseLane& laneOfThisThread(NoiseLaneMemo& memo);

inline float lowHalf(std::uint64_t pair) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(pair));
}
}  // namespace detail

// (b - a) * t + a.
inline float interpolateLinear(float t, float a, float b) { return (b - a) * t + a; }

// The uniform cubic B-spline segment over a, b, c, d. The coefficients are
// formed in double from single-precision sums, then rounded to single.
inline float interpolateBSpline(float t, float a, float b, float c, float d) {
    const float c3 = static_cast<float>(static_cast<double>(d - a) * (1.0 / 6.0) +
                                        static_cast<double>(b - c) * 0.5);
    const float c2 = static_cast<float>(static_cast<double>(a + c) * 0.5 - static_cast<double>(b));
    const float c1 = static_cast<float>(static_cast<double>(c - a) * 0.5);
    const float c0 = static_cast<float>(static_cast<double>(a + c) * (1.0 / 6.0) +
                                        static_cast<double>(b) * (2.0 / 3.0));
    return ((c3 * t + c2) * t + c1) * t + c0;
}

// A fifth-order polynomial through b (t = 0) and c (t = 1).
float interpolateQuintic(float t, float a, float b, float c, float d);

// Overwrites the whole shared table with the next 32 draws of its generator.
void seedDenormalNoise(bool positiveOnly);

// A number that tells the calling thread from every other running thread,
// never 0, got without allocating, locking or calling the system.
using ThreadIdentity = std::uintptr_t (*)();

// How many threads get a position of their own; the threads beyond them share
// one. A lane stays with its thread's identity, which the system gives again
// to a later thread.
constexpr int kNoiseLanes = 64;

// [any] From now on each thread that reads noise has a position of its own,
// starting where the process's position was at load (or at the last restore).
// Until this is called, and with nullptr, all threads share one position.
void useThreadIdentity(ThreadIdentity identify);

// Adds the table entry at the calling thread's read position and advances
// it. Where threads share a position, another thread may advance it
// meanwhile; that only changes which entry a sample gets, never where the
// position can point.
void addDenormalNoise(float* sample);

// The offsets that two calls of addDenormalNoise would add, left in the low
// 32 bits, right in the high ones, for the frames of one block. The position
// is kept in a register: taken from the thread's lane when the block starts
// and handed back when it ends, on one thread the same as the calls.
class DenormalNoiseCursor {
public:
    explicit DenormalNoiseCursor(NoiseLaneMemo& memo)
        : lane(detail::laneOfThisThread(memo)), index(lane.index.load(std::memory_order_relaxed)) {}

    std::uint64_t takePair() {
        const std::uint64_t pair = detail::noisePairs[index].load(std::memory_order_relaxed);
        index = (index + 2) & (kNoiseTableSize - 1);
        return pair;
    }

    void handBack() const { lane.index.store(index, std::memory_order_relaxed); }

private:
    detail::NoiseLane& lane;
    std::int32_t index;
};

// Close to the arc tangent on [-1, 1]; grows without bound beyond.
float fastArcTangent(float x);

// In [-1, 1): the shared generator state times 16807, as a signed fraction.
float randomMultiplicative();

// r * 2 * scale - scale for r in [-1, 1) from the shared generator state.
float randomCongruential(float scale);

// The process-wide state as plain values, so that a test can replay the same
// noise into two forms of the chain or start again from the library's load.
// noiseIndex is the calling thread's position; a restore puts every
// thread's position there and lets every lane go, as at load.
struct KernelState {
    float noiseTable[kNoiseTableSize];
    std::int32_t noiseIndex;
    std::uint32_t noiseSeed;
    std::uint32_t randomSeed;
};

constexpr KernelState kKernelStateAtLoad = {{}, 0, 1, 1};

KernelState captureKernelState();
void restoreKernelState(const KernelState& state);

}  // namespace engine
