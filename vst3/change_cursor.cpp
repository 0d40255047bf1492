#include "vst3/change_cursor.h"

#include <algorithm>

namespace crumbler_vst3 {

ChangeCursor::ChangeCursor(vst3::IParameterChanges* changes) {
    const vst3::Int32 count = changes != nullptr ? changes->getParameterCount() : 0;
    for (vst3::Int32 index = 0; index < count && used < kMaxQueues; ++index) {
        vst3::IParamValueQueue* queue = changes->getParameterData(index);
        if (queue == nullptr) continue;
        Queue& entry = queues[used++];
        entry = {
            queue, queue->getParameterId(), std::max<vst3::Int32>(queue->getPointCount(), 0), 0, 0,
            0.0};
        load(entry);
    }
}

void ChangeCursor::load(Queue& entry) const {
    while (entry.next < entry.count) {
        vst3::Int32 offset = 0;
        vst3::ParamValue value = 0.0;
        if (entry.queue->getPoint(entry.next, offset, value) == vst3::kResultOk) {
            entry.offset = std::max<vst3::Int32>(offset, 0);
            entry.value = value;
            return;
        }
        ++entry.next;  // a point the host cannot give is passed over
    }
}

vst3::Int32 ChangeCursor::nextOffset() const {
    vst3::Int32 next = std::numeric_limits<vst3::Int32>::max();
    for (std::size_t i = 0; i < used; ++i)
        if (queues[i].next < queues[i].count) next = std::min(next, queues[i].offset);
    return next;
}

bool ChangeCursor::pending() const {
    for (std::size_t i = 0; i < used; ++i)
        if (queues[i].next < queues[i].count) return true;
    return false;
}

}  // namespace crumbler_vst3
