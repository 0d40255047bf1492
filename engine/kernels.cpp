#include "engine/kernels.h"

#include <bit>

namespace engine {

namespace detail {
alignas(64) std::atomic<std::uint64_t> noisePairs[kNoiseTableSize] = {};
}  // namespace detail

namespace {

detail::NoiseLane ownedLanes[kNoiseLanes];
detail::NoiseLane sharedLane;
// The thread each lane belongs to (0: none yet), apart from the positions: a
// thread that passes over another's lane on its way to its own reads only
// these, which change once per lane.
alignas(64) std::atomic<std::uintptr_t> laneOwners[kNoiseLanes];

alignas(64) std::atomic<ThreadIdentity> threadIdentity{nullptr};
// Advanced whenever lanes are let go or threads are told apart anew, so that
// no memo of a lane outlives its claim.
std::atomic<std::uint32_t> laneGeneration{1};

// The lane a thread looks at first: Fibonacci hashing spreads identities
// that differ only in their high or low bits (stack addresses, small
// counters) over all lanes.
int firstLaneOf(std::uintptr_t thread) {
    constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15u;
    return static_cast<int>((static_cast<std::uint64_t>(thread) * kGoldenRatio) >> 58);
}
static_assert(kNoiseLanes == 1 << (64 - 58));

std::atomic<std::uint32_t> noiseSeed{1};
std::atomic<std::uint32_t> randomSeed{1};

// Exponent field 60 (2^-67) and the generator's bits 16 to 22 as the top of
// the mantissa: about 1e-20, far above the subnormal range.
constexpr std::uint32_t kNoiseExponent = 0x1E000000;
constexpr std::uint32_t kNoiseMantissaBits = 0x007F0000;
constexpr std::uint32_t kSignBit = 0x80000000;

// 2^-31: a signed 32-bit state read as a fraction in [-1, 1).
constexpr float kSignedFraction = 4.656613e-10f;

void storeTable(const std::uint32_t (&entries)[kNoiseTableSize]) {
    for (int i = 0; i < kNoiseTableSize; ++i) {
        const std::uint64_t next = entries[(i + 1) % kNoiseTableSize];
        detail::noisePairs[i].store(entries[i] | next << 32, std::memory_order_relaxed);
    }
}

float signedFraction(std::uint32_t state) {
    return static_cast<float>(static_cast<std::int32_t>(state)) * kSignedFraction;
}

}  // namespace

namespace detail {

namespace {

constexpr std::int32_t kSharedLane = -1;

// The lane thread owns, claimed now if it has none: an index into
// ownedLanes, or kSharedLane when every lane is taken.
std::int32_t laneClaimedBy(std::uintptr_t thread) {
    const int first = firstLaneOf(thread);
    for (int probe = 0; probe < kNoiseLanes; ++probe) {
        const int lane = (first + probe) % kNoiseLanes;
        std::uintptr_t owner = laneOwners[lane].load(std::memory_order_relaxed);
        if (owner == 0)
            laneOwners[lane].compare_exchange_strong(owner, thread, std::memory_order_relaxed);
        // Claimed now, or earlier by this thread, or just now by another one.
        if (laneOwners[lane].load(std::memory_order_relaxed) == thread) return lane;
    }
    return kSharedLane;
}

NoiseLane& laneAt(std::int32_t lane) { return lane == kSharedLane ? sharedLane : ownedLanes[lane]; }

}  // namespace

NoiseLane& laneOfThisThread() {
    const ThreadIdentity identify = threadIdentity.load(std::memory_order_relaxed);
    if (identify == nullptr) return sharedLane;
    return laneAt(laneClaimedBy(identify()));
}

NoiseLane& laneOfThisThread(NoiseLaneMemo& memo) {
    const ThreadIdentity identify = threadIdentity.load(std::memory_order_relaxed);
    if (identify == nullptr) return sharedLane;
    const std::uintptr_t thread = identify();
    const std::uint32_t generation = laneGeneration.load(std::memory_order_relaxed);
    if (memo.thread != thread || memo.generation != generation) [[unlikely]]
        memo = {thread, generation, laneClaimedBy(thread)};
    return laneAt(memo.lane);
}

}  // namespace detail

void useThreadIdentity(ThreadIdentity identify) {
    if (threadIdentity.exchange(identify, std::memory_order_relaxed) != identify)
        laneGeneration.fetch_add(1, std::memory_order_relaxed);
}

void addDenormalNoise(float* sample) {
    detail::NoiseLane& lane = detail::laneOfThisThread();
    const std::int32_t index = lane.index.load(std::memory_order_relaxed);
    *sample += detail::lowHalf(detail::noisePairs[index].load(std::memory_order_relaxed));
    lane.index.store((index + 1) & (kNoiseTableSize - 1), std::memory_order_relaxed);
}

float interpolateQuintic(float t, float a, float b, float c, float d) {
    const float p5 = (a - d) * 2.0f + (c - b) * 6.0f;
    const float p4 = (d - a) * 5.0f + (b - c) * 15.0f + p5 * t;
    const float p3 = (a - d) * 3.0f + (c - b) * 9.0f + p4 * t;
    const float p2 = (c - 2.0f * b + a) + p3 * t;
    const float p1 = (c - a) + p2 * t;
    return p1 * (t * 0.5f) + b;
}

void seedDenormalNoise(bool positiveOnly) {
    const std::uint32_t keep = positiveOnly ? kNoiseMantissaBits : kNoiseMantissaBits | kSignBit;
    std::uint32_t seed = noiseSeed.load(std::memory_order_relaxed);
    std::uint32_t entries[kNoiseTableSize];
    for (auto& entry : entries) {
        seed = seed * 1234567u + 890123u;
        entry = kNoiseExponent | (seed & keep);
    }
    storeTable(entries);
    noiseSeed.store(seed, std::memory_order_relaxed);
}

float fastArcTangent(float x) {
    const float q = x * x;
    const float r = 1.3147472f / (q + 1.7982496f);
    const float s = (q + 3.9435298f) - r;
    return (2.4452055f / s + 0.23882297f) * x;
}

float randomMultiplicative() {
    const std::uint32_t state = randomSeed.load(std::memory_order_relaxed) * 16807u;
    randomSeed.store(state, std::memory_order_relaxed);
    return signedFraction(state);
}

float randomCongruential(float scale) {
    const std::uint32_t state = randomSeed.load(std::memory_order_relaxed) * 214013u + 2531011u;
    randomSeed.store(state, std::memory_order_relaxed);
    return signedFraction(state) * 2.0f * scale - scale;
}

KernelState captureKernelState() {
    KernelState state{};
    for (int i = 0; i < kNoiseTableSize; ++i)
        state.noiseTable[i] =
            detail::lowHalf(detail::noisePairs[i].load(std::memory_order_relaxed));
    state.noiseIndex = detail::laneOfThisThread().index.load(std::memory_order_relaxed);
    state.noiseSeed = noiseSeed.load(std::memory_order_relaxed);
    state.randomSeed = randomSeed.load(std::memory_order_relaxed);
    return state;
}

void restoreKernelState(const KernelState& state) {
    std::uint32_t entries[kNoiseTableSize];
    for (int i = 0; i < kNoiseTableSize; ++i)
        entries[i] = std::bit_cast<std::uint32_t>(state.noiseTable[i]);
    storeTable(entries);
    // As at load: no lane belongs to a thread, and every thread starts at the
    // restored position.
    const std::int32_t index = state.noiseIndex & (kNoiseTableSize - 1);
    sharedLane.index.store(index, std::memory_order_relaxed);
    for (int lane = 0; lane < kNoiseLanes; ++lane) {
        laneOwners[lane].store(0, std::memory_order_relaxed);
        ownedLanes[lane].index.store(index, std::memory_order_relaxed);
    }
    laneGeneration.fetch_add(1, std::memory_order_relaxed);
    noiseSeed.store(state.noiseSeed, std::memory_order_relaxed);
    randomSeed.store(state.randomSeed, std::memory_order_relaxed);
}

}  // namespace engine
