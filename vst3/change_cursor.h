// [audio] A block's parameter changes in the order of their sample offsets.
// The host gives one queue per changed parameter, each with points (offset,
// value) in rising offsets; each point's value holds from its sample on, the
// way a VST 2.4 host's setParameter between two processReplacing calls does.
// The processor splits the block at every offset that has a point, so that
// automation sounds the same at the same samples in every edition.
//
// Nothing is allocated: the queues' cursors live in a fixed array; a host
// sends at most one queue per parameter, and queues beyond the array's room
// are passed over. A point whose offset is below its predecessor's (which
// hosts must not send) is applied at once.
#pragma once

#include <cstddef>
#include <limits>

#include "vst3/abi/vst3_processing.h"

namespace crumbler_vst3 {

class ChangeCursor {
public:
    // changes may be null: a block without changes.
    explicit ChangeCursor(vst3::IParameterChanges* changes);

    bool pending() const;
    // The offset of the next point not yet applied, while one is pending:
    // points before the block count as at 0. Points at or beyond the block's
    // end (all of them in a call without audio) come after its last sample,
    // in the order of their offsets.
    vst3::Int32 nextOffset() const;
    // apply(id, value) for every point not yet applied up to offset, queue by
    // queue in the host's order.
    template <typename Apply>
    void applyUpTo(vst3::Int32 offset, Apply&& apply);

private:
    struct Queue {
        vst3::IParamValueQueue* queue;
        vst3::ParamID id;
        vst3::Int32 count;
        vst3::Int32 next;    // the index of the next point
        vst3::Int32 offset;  // its offset, 0 for any before the block
        vst3::ParamValue value;
    };
    static constexpr std::size_t kMaxQueues = 64;

    // Reads the point at queue.next, or marks the queue done.
    void load(Queue& queue) const;

    Queue queues[kMaxQueues];
    std::size_t used = 0;
};

template <typename Apply>
void ChangeCursor::applyUpTo(vst3::Int32 offset, Apply&& apply) {
    for (std::size_t i = 0; i < used; ++i) {
        Queue& queue = queues[i];
        while (queue.next < queue.count && queue.offset <= offset) {
            apply(queue.id, queue.value);
            ++queue.next;
            load(queue);
        }
    }
}

}  // namespace crumbler_vst3
