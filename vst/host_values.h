// Numbers from the host, converted only once they are known to fit. A value
// outside the target's range, a NaN or an infinity gives no value, and the
// opcode that brought it answers neutrally instead of converting it.
#pragma once

#include <cmath>
#include <optional>
#include <utility>

#include "vst/vst_abi.h"

namespace vst {

// An opcode's value as a 32-bit integer (pointer-sized on 64-bit hosts).
constexpr std::optional<Int32> int32Of(IntPtr value) {
    if (!std::in_range<Int32>(value)) return std::nullopt;
    return static_cast<Int32>(value);
}

// A key code or modifier byte, sent as an integer value.
constexpr std::optional<unsigned char> byteOf(IntPtr value) {
    if (!std::in_range<unsigned char>(value)) return std::nullopt;
    return static_cast<unsigned char>(value);
}

// A modifier byte sent as a float option; the comparisons also fail for NaN.
constexpr std::optional<unsigned char> byteOf(float value) {
    if (!(value >= 0.0f && value < 256.0f)) return std::nullopt;
    return static_cast<unsigned char>(value);
}

// A sample rate worth storing: positive and finite.
inline bool isSampleRate(float rate) { return rate > 0.0f && std::isfinite(rate); }

// A block size worth storing: a positive 32-bit count of frames.
constexpr std::optional<Int32> blockSizeOf(IntPtr value) {
    const std::optional<Int32> frames = int32Of(value);
    if (!frames || *frames <= 0) return std::nullopt;
    return frames;
}

}  // namespace vst
