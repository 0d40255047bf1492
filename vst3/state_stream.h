// The component's state through a host's IBStream: what getState writes and
// setState and the controller's setComponentState read. Layout, 64 bytes:
//    0  60 bytes  the core's state record (core/state_record.h): the current
//                 program and the twelve values
//   60  uint32    little-endian, the bypass switch: 0 off, 1 on
// A reader refuses what it does not know rather than guess.
#pragma once

#include <cstddef>

#include "core/state_record.h"
#include "vst3/abi/vst3_base.h"

namespace core {
class EffectCore;
}

namespace crumbler_vst3 {

constexpr std::size_t kComponentStateSize = core::kStateRecordSize + 4;

// [UI] kResultOk when the whole state went into stream.
vst3::TResult writeState(vst3::IBStream* stream, const core::EffectCore& effect, bool bypassed);

// [UI] Reads the stream from where it stands to its end and restores effect
// and bypassed from it: kResultOk, or kResultFalse with both as they were
// when the stream holds anything but one state of this layout that the core
// accepts (nothing, less, more, another tag or version, a bypass word other
// than 0 or 1).
vst3::TResult readState(vst3::IBStream* stream, core::EffectCore& effect, bool& bypassed);

}  // namespace crumbler_vst3
