// Stereo pairs as two plain floats, for processors without SSE2.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace engine {

struct Stereo {
    float left;
    float right;
};

struct StereoDouble {
    double left;
    double right;
};

inline Stereo stereo(float left, float right) { return {left, right}; }
inline Stereo stereoFromBits(std::uint64_t bits) {
    return {std::bit_cast<float>(static_cast<std::uint32_t>(bits)),
            std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32))};
}
inline Stereo stereoBoth(float value) { return {value, value}; }
// The first two of four lanes laid out in memory.
inline Stereo lanesOf(const float (&four)[4]) { return {four[0], four[1]}; }
// Four lanes, a in the first two and b in the last two.
inline void storeLanes(float (&four)[4], float a, float b) {
    four[0] = four[1] = a;
    four[2] = four[3] = b;
}
// Two adjacent floats, left first.
inline Stereo loadPair(const float* pair) { return {pair[0], pair[1]}; }
inline void storePair(float* pair, Stereo s) {
    pair[0] = s.left;
    pair[1] = s.right;
}
inline float leftOf(Stereo s) { return s.left; }
inline float rightOf(Stereo s) { return s.right; }

inline Stereo operator+(Stereo a, Stereo b) { return {a.left + b.left, a.right + b.right}; }
inline Stereo operator-(Stereo a, Stereo b) { return {a.left - b.left, a.right - b.right}; }
inline Stereo operator*(Stereo a, Stereo b) { return {a.left * b.left, a.right * b.right}; }
inline Stereo operator/(Stereo a, Stereo b) { return {a.left / b.left, a.right / b.right}; }

inline float clipToUnit(float value) {
    if (value > 1.0f) value = 1.0f;
    if (value < -1.0f) value = -1.0f;
    return value;
}
inline Stereo clipToUnit(Stereo s) { return {clipToUnit(s.left), clipToUnit(s.right)}; }

inline Stereo floorOf(Stereo s) { return {std::floor(s.left), std::floor(s.right)}; }

// Out of range and NaN give -2^31, as x86's conversion does, so that every
// build sounds the same.
inline float truncatedToInt32(float value) {
    if (value >= -2147483648.0f && value < 2147483648.0f)
        return static_cast<float>(static_cast<std::int32_t>(value));
    return -2147483648.0f;
}
inline Stereo truncatedToInt32(Stereo s) {
    return {truncatedToInt32(s.left), truncatedToInt32(s.right)};
}

struct FilterLanes {
    Stereo input;
    Stereo output;
};

inline FilterLanes filterLanes(Stereo input, Stereo output) { return {input, output}; }
inline FilterLanes filterLanes(const float* coefficients) {
    return {{coefficients[0], coefficients[1]}, {coefficients[2], coefficients[3]}};
}
inline Stereo inputHalf(FilterLanes f) { return f.input; }
inline Stereo outputHalf(FilterLanes f) { return f.output; }
inline FilterLanes operator+(FilterLanes a, FilterLanes b) {
    return {a.input + b.input, a.output + b.output};
}
inline FilterLanes operator-(FilterLanes a, FilterLanes b) {
    return {a.input - b.input, a.output - b.output};
}
inline FilterLanes operator*(FilterLanes a, FilterLanes b) {
    return {a.input * b.input, a.output * b.output};
}

inline bool anyNonFinite(Stereo s) { return !std::isfinite(s.left) || !std::isfinite(s.right); }

inline bool anyNonFinite(FilterLanes f) {
    for (const Stereo s : {f.input, f.output})
        if (!std::isfinite(s.left) || !std::isfinite(s.right)) return true;
    return false;
}

inline float whereBothFinite(float value, float a, float b) {
    return std::isfinite(a) && std::isfinite(b) ? value : 0.0f;
}
inline Stereo whereBothFinite(Stereo value, Stereo a, Stereo b) {
    return {whereBothFinite(value.left, a.left, b.left),
            whereBothFinite(value.right, a.right, b.right)};
}
inline FilterLanes whereBothFinite(FilterLanes value, FilterLanes a, FilterLanes b) {
    return {whereBothFinite(value.input, a.input, b.input),
            whereBothFinite(value.output, a.output, b.output)};
}

inline StereoDouble widened(Stereo s) {
    return {static_cast<double>(s.left), static_cast<double>(s.right)};
}
inline Stereo narrowed(StereoDouble d) {
    return {static_cast<float>(d.left), static_cast<float>(d.right)};
}
inline StereoDouble operator+(StereoDouble a, StereoDouble b) {
    return {a.left + b.left, a.right + b.right};
}
inline StereoDouble operator-(StereoDouble a, StereoDouble b) {
    return {a.left - b.left, a.right - b.right};
}
inline StereoDouble operator*(StereoDouble a, double k) { return {a.left * k, a.right * k}; }

}  // namespace engine
