// The instance's state as editions that save it themselves (VST3, CLAP)
// store it in a host's session: the current program and the twelve values.
//
// Layout, little-endian, 60 bytes:
//   0  4 bytes  "CR2S", the record's tag
//   4  uint32   layout version, 1
//   8  uint32   current program, 0-31
//  12  12 x float32, the parameters' values by parameter index
// A later layout gets a new version number; a reader refuses what it does
// not know rather than guess.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace core {

class EffectCore;

constexpr std::uint32_t kStateVersion = 1;
constexpr std::size_t kStateRecordSize = 60;

// [any] The record of effect's current program and values.
std::vector<std::uint8_t> encodeState(const EffectCore& effect);

// [any] Restores effect from record. False, and effect stays as it was, when
// the record is short or too long, carries another tag or version, names no
// program 0-31, or holds a value that is not finite or outside 0-1.
bool decodeState(std::span<const std::uint8_t> record, EffectCore& effect);

}  // namespace core
