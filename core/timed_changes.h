// A block processed with parameter changes at their sample positions, as the
// formats that deliver changes with the block (CLAP's events, VST3's
// parameter queues) need: the block is cut at each change, so that frames
// before it run on the old value and frames from it on the new one. Cut this
// way, a block with a change at frame t renders the same bits as a VST 2.4
// host that processes t frames, sets the parameter and processes the rest.
//
// [audio] No allocation, lock or I/O.
#pragma once

#include <cstdint>

#include "core/effect_core.h"

namespace core {

// One parameter change: parameter index takes value (normalized, as
// EffectCore::setParameter takes it) from frame offset of the block on.
struct TimedChange {
    std::int64_t offset;
    int index;
    float value;
};

// Processes frames stereo frames of inputs into outputs (as
// EffectCore::process takes them), applying every change that next() gives
// at its offset. next(change) fills in the next change and answers true, or
// answers false when there is none left; changes come in the order of their
// offsets. An offset behind the frames already processed applies at once; one
// at or beyond the block's end applies after its last frame.
template <typename NextChange>
void processWithChanges(EffectCore& effect, const float* const* inputs, float* const* outputs,
                        std::int64_t frames, NextChange&& next) {
    const float* in[2] = {inputs[0], inputs[1]};
    float* out[2] = {outputs[0], outputs[1]};
    std::int64_t done = 0;
    TimedChange change{};
    while (next(change)) {
        const std::int64_t until = change.offset < frames ? change.offset : frames;
        if (until > done) {
            effect.process(in, out, until - done);
            for (int side = 0; side < 2; ++side) {
                if (in[side] != nullptr) in[side] += until - done;
                if (out[side] != nullptr) out[side] += until - done;
            }
            done = until;
        }
        effect.setParameter(change.index, change.value);
    }
    if (frames > done) effect.process(in, out, frames - done);
}

}  // namespace core
