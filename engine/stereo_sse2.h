// Stereo pairs in the low two lanes of an SSE register. The upper lanes hold
// zeros or constants and never reach memory.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace engine {

struct Stereo {
    __m128 lanes;
};

struct StereoDouble {
    __m128d lanes;
};

inline Stereo stereo(float left, float right) {
    return {_mm_unpacklo_ps(_mm_set_ss(left), _mm_set_ss(right))};
}
// Left from the low 32 bits, right from the high ones.
inline Stereo stereoFromBits(std::uint64_t bits) {
#if defined(__x86_64__) || defined(_M_X64)
    return {_mm_castsi128_ps(_mm_cvtsi64_si128(static_cast<long long>(bits)))};
#else
    return {_mm_castsi128_ps(
        _mm_set_epi32(0, 0, static_cast<int>(bits >> 32), static_cast<int>(bits)))};
#endif
}
inline Stereo stereoBoth(float value) { return {_mm_set1_ps(value)}; }
// The first two of four lanes laid out in memory (16-byte aligned), loaded
// whole.
inline Stereo lanesOf(const float (&four)[4]) { return {_mm_load_ps(four)}; }
// Four lanes, a in the first two and b in the last two, stored whole: a load
// of all four right after then takes them from the store, which it could not
// from four stores of one lane each.
inline void storeLanes(float (&four)[4], float a, float b) {
    _mm_store_ps(four, _mm_setr_ps(a, a, b, b));
}
// Two adjacent floats, left first, with one 64-bit move each way.
inline Stereo loadPair(const float* pair) {
    return {_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair)))};
}
inline void storePair(float* pair, Stereo s) {
    _mm_storel_pi(reinterpret_cast<__m64*>(pair), s.lanes);
}
inline float leftOf(Stereo s) { return _mm_cvtss_f32(s.lanes); }
inline float rightOf(Stereo s) {
    return _mm_cvtss_f32(_mm_shuffle_ps(s.lanes, s.lanes, _MM_SHUFFLE(1, 1, 1, 1)));
}

inline Stereo operator+(Stereo a, Stereo b) { return {_mm_add_ps(a.lanes, b.lanes)}; }
inline Stereo operator-(Stereo a, Stereo b) { return {_mm_sub_ps(a.lanes, b.lanes)}; }
inline Stereo operator*(Stereo a, Stereo b) { return {_mm_mul_ps(a.lanes, b.lanes)}; }
inline Stereo operator/(Stereo a, Stereo b) { return {_mm_div_ps(a.lanes, b.lanes)}; }

// Above 1 becomes 1, then below -1 becomes -1; NaN passes. minps and maxps
// return their second operand when a comparison fails, which keeps NaN.
inline Stereo clipToUnit(Stereo s) {
    const __m128 upper = _mm_min_ps(_mm_set1_ps(1.0f), s.lanes);
    return {_mm_max_ps(_mm_set1_ps(-1.0f), upper)};
}

// floor, exactly, without SSE4.1: every float of magnitude 2^23 or more is
// already whole, and the sign bit keeps floor(-0) at -0.
inline Stereo floorOf(Stereo s) {
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 magnitude = _mm_andnot_ps(sign, s.lanes);
    const __m128 fractional = _mm_cmplt_ps(magnitude, _mm_set1_ps(8388608.0f));
    const __m128 truncated = _mm_cvtepi32_ps(_mm_cvttps_epi32(s.lanes));
    const __m128 roundedUp = _mm_cmpgt_ps(truncated, s.lanes);
    __m128 floored = _mm_sub_ps(truncated, _mm_and_ps(roundedUp, _mm_set1_ps(1.0f)));
    floored = _mm_or_ps(floored, _mm_and_ps(s.lanes, sign));
    return {_mm_or_ps(_mm_and_ps(fractional, floored), _mm_andnot_ps(fractional, s.lanes))};
}

#if defined(__GNUC__)
// floor with the one SSE4.1 instruction, written out so that code compiled
// for any x86 processor can hold it; only processors that have SSE4.1 may run
// it. As exact as floorOf: rounding toward minus infinity, the sign of zero
// kept, and no exception flag raised.
#define CRUMBLER_SSE41_FLOOR 1
inline Stereo floorBySse41(Stereo s) {
    __m128 floored;
    asm("roundps $9, %1, %0" : "=x"(floored) : "x"(s.lanes));
    return {floored};
}
#endif

// Cut toward zero into a signed 32-bit integer and back. Out of range and
// NaN give the integer -2^31, as the processor's own conversion does.
inline Stereo truncatedToInt32(Stereo s) { return {_mm_cvtepi32_ps(_mm_cvttps_epi32(s.lanes))}; }

// True when either lane is infinite or NaN: only those make x - x a NaN.
inline bool anyNonFinite(Stereo s) {
    const __m128 zeros = _mm_sub_ps(s.lanes, s.lanes);
    return (_mm_movemask_ps(_mm_cmpunord_ps(zeros, zeros)) & 0x3) != 0;
}

// value where both a and b are finite, else 0.
inline Stereo whereBothFinite(Stereo value, Stereo a, Stereo b) {
    const __m128 finite = _mm_and_ps(_mm_cmpord_ps(_mm_sub_ps(a.lanes, a.lanes), _mm_setzero_ps()),
                                     _mm_cmpord_ps(_mm_sub_ps(b.lanes, b.lanes), _mm_setzero_ps()));
    return {_mm_and_ps(finite, value.lanes)};
}

// Both filters at once: the input filter's pair in the low lanes, the output
// filter's in the high lanes.
struct FilterLanes {
    __m128 lanes;
};

inline FilterLanes filterLanes(Stereo input, Stereo output) {
    return {_mm_movelh_ps(input.lanes, output.lanes)};
}
inline FilterLanes filterLanes(const float* coefficients) { return {_mm_load_ps(coefficients)}; }
inline Stereo inputHalf(FilterLanes f) { return {_mm_movelh_ps(f.lanes, _mm_setzero_ps())}; }
inline Stereo outputHalf(FilterLanes f) { return {_mm_movehl_ps(_mm_setzero_ps(), f.lanes)}; }
inline FilterLanes operator+(FilterLanes a, FilterLanes b) {
    return {_mm_add_ps(a.lanes, b.lanes)};
}
inline FilterLanes operator-(FilterLanes a, FilterLanes b) {
    return {_mm_sub_ps(a.lanes, b.lanes)};
}
inline FilterLanes operator*(FilterLanes a, FilterLanes b) {
    return {_mm_mul_ps(a.lanes, b.lanes)};
}

// True when any lane is infinite or NaN: only those make x - x a NaN.
inline bool anyNonFinite(FilterLanes f) {
    const __m128 zeros = _mm_sub_ps(f.lanes, f.lanes);
    return _mm_movemask_ps(_mm_cmpunord_ps(zeros, zeros)) != 0;
}

// value where both a and b are finite, else 0: x - x is NaN only for
// infinities and NaN.
inline FilterLanes whereBothFinite(FilterLanes value, FilterLanes a, FilterLanes b) {
    const __m128 finite = _mm_and_ps(_mm_cmpord_ps(_mm_sub_ps(a.lanes, a.lanes), _mm_setzero_ps()),
                                     _mm_cmpord_ps(_mm_sub_ps(b.lanes, b.lanes), _mm_setzero_ps()));
    return {_mm_and_ps(finite, value.lanes)};
}

inline StereoDouble widened(Stereo s) { return {_mm_cvtps_pd(s.lanes)}; }
inline Stereo narrowed(StereoDouble d) { return {_mm_cvtpd_ps(d.lanes)}; }
inline StereoDouble operator+(StereoDouble a, StereoDouble b) {
    return {_mm_add_pd(a.lanes, b.lanes)};
}
inline StereoDouble operator-(StereoDouble a, StereoDouble b) {
    return {_mm_sub_pd(a.lanes, b.lanes)};
}
inline StereoDouble operator*(StereoDouble a, double k) {
    return {_mm_mul_pd(a.lanes, _mm_set1_pd(k))};
}

}  // namespace engine
