// The toolbox's numerical kernels as plain functions: interpolators, the
// anti-denormal noise source, an arc-tangent approximation and two random
// generators. The noise and random state is process-wide, shared by every
// effect instance, and may be touched from several audio threads at once:
// every access is a relaxed atomic, so instances never race and the read
// position always stays inside the table.
//
// [any]: none of them allocates, locks or does I/O.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>

namespace engine {

constexpr int kNoiseTableSize = 32;

namespace detail {
// Entry i in the low 32 bits of noisePairs[i], entry i + 1 (mod 32) in the high
// ones, so that the chain fetches the offsets of a frame's two channels with
// one load.
extern std::atomic<std::uint64_t> noisePairs[kNoiseTableSize];
extern std::atomic<std::int32_t> noiseIndex;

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

// Adds the table entry at the shared read position and advances it. Another
// thread may advance it meanwhile; that only changes which entry a sample
// gets, never where the position can point.
inline void addDenormalNoise(float* sample) {
    const std::int32_t index = detail::noiseIndex.load(std::memory_order_relaxed);
    *sample += detail::lowHalf(detail::noisePairs[index].load(std::memory_order_relaxed));
    detail::noiseIndex.store((index + 1) & (kNoiseTableSize - 1), std::memory_order_relaxed);
}

// The offsets that two calls of addDenormalNoise would add, left in the low
// 32 bits, right in the high ones, for the frames of one block. The position
// is kept in a register: taken from the shared one when the block starts and
// handed back when it ends, on one thread the same as the calls. An instance on
// another thread meanwhile may give its samples the same entries, which only
// changes which entry a sample gets.
class DenormalNoiseCursor {
public:
    DenormalNoiseCursor() : index(detail::noiseIndex.load(std::memory_order_relaxed)) {}

    std::uint64_t takePair() {
        const std::uint64_t pair = detail::noisePairs[index].load(std::memory_order_relaxed);
        index = (index + 2) & (kNoiseTableSize - 1);
        return pair;
    }

    void handBack() const { detail::noiseIndex.store(index, std::memory_order_relaxed); }

private:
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
