#include "vst3/state_stream.h"

#include <cstdint>
#include <span>
#include <vector>

namespace crumbler_vst3 {

namespace {

constexpr std::size_t kBypassAt = core::kStateRecordSize;

}  // namespace

vst3::TResult writeState(vst3::IBStream* stream, const core::EffectCore& effect, bool bypassed) {
    if (stream == nullptr) return vst3::kInvalidArgument;
    std::vector<std::uint8_t> state;
    try {
        state = core::encodeState(effect);
        state.resize(kComponentStateSize);
    } catch (...) {
        return vst3::kOutOfMemory;
    }
    state[kBypassAt] = bypassed ? 1 : 0;
    const auto size = static_cast<vst3::Int32>(state.size());
    vst3::Int32 written = 0;
    if (stream->write(state.data(), size, &written) != vst3::kResultOk || written != size)
        return vst3::kResultFalse;
    return vst3::kResultOk;
}

vst3::TResult readState(vst3::IBStream* stream, core::EffectCore& effect, bool& bypassed) {
    if (stream == nullptr) return vst3::kInvalidArgument;
    // One byte more than a state holds, so that a longer stream shows as longer.
    constexpr std::size_t kReadLimit = kComponentStateSize + 1;
    std::uint8_t bytes[kReadLimit];
    std::size_t filled = 0;
    // Streams may hand over less than asked at a time.
    while (filled < kReadLimit) {
        vst3::Int32 read = 0;
        const vst3::TResult result =
            stream->read(bytes + filled, static_cast<vst3::Int32>(kReadLimit - filled), &read);
        if (result != vst3::kResultOk || read <= 0 ||
            static_cast<std::size_t>(read) > kReadLimit - filled)
            break;
        filled += static_cast<std::size_t>(read);
    }
    if (filled != kComponentStateSize) return vst3::kResultFalse;
    const std::uint32_t bypassWord = bytes[kBypassAt] | (bytes[kBypassAt + 1] << 8) |
                                     (bytes[kBypassAt + 2] << 16) |
                                     (static_cast<std::uint32_t>(bytes[kBypassAt + 3]) << 24);
    if (bypassWord > 1) return vst3::kResultFalse;
    if (!core::decodeState(std::span<const std::uint8_t>(bytes, core::kStateRecordSize), effect))
        return vst3::kResultFalse;
    bypassed = bypassWord == 1;
    return vst3::kResultOk;
}

}  // namespace crumbler_vst3
