#include "hosting/vst3/parameter_changes.h"

namespace host {

ParameterChanges::ParameterChanges(std::size_t count, std::size_t points)
    : queues(count, Queue(points)) {}

void ParameterChanges::clear() { used = 0; }

bool ParameterChanges::add(vst3::ParamID id, vst3::Int32 sampleOffset, vst3::ParamValue value) {
    vst3::Int32 index = 0;
    vst3::IParamValueQueue* queue = addParameterData(id, index);
    vst3::Int32 point = 0;
    return queue != nullptr && queue->addPoint(sampleOffset, value, point) == vst3::kResultOk;
}

vst3::TResult ParameterChanges::queryInterface(const char* wanted, void** obj) {
    return vst3::lookUpInterface(
        wanted, obj, {{vst3::FUnknown::iid, this}, {vst3::IParameterChanges::iid, this}});
}

vst3::Int32 ParameterChanges::getParameterCount() { return static_cast<vst3::Int32>(used); }

vst3::IParamValueQueue* ParameterChanges::getParameterData(vst3::Int32 index) {
    if (index < 0 || static_cast<std::size_t>(index) >= used) return nullptr;
    return &queues[static_cast<std::size_t>(index)];
}

vst3::IParamValueQueue* ParameterChanges::addParameterData(const vst3::ParamID& id,
                                                           vst3::Int32& index) {
    for (std::size_t i = 0; i < used; ++i) {
        if (queues[i].getParameterId() != id) continue;
        index = static_cast<vst3::Int32>(i);
        return &queues[i];
    }
    if (used == queues.size()) return nullptr;
    queues[used].reset(id);
    index = static_cast<vst3::Int32>(used);
    return &queues[used++];
}

vst3::TResult ParameterChanges::Queue::queryInterface(const char* wanted, void** obj) {
    return vst3::lookUpInterface(
        wanted, obj, {{vst3::FUnknown::iid, this}, {vst3::IParamValueQueue::iid, this}});
}

vst3::TResult ParameterChanges::Queue::getPoint(vst3::Int32 index, vst3::Int32& sampleOffset,
                                                vst3::ParamValue& value) {
    if (index < 0 || static_cast<std::size_t>(index) >= used) return vst3::kInvalidArgument;
    sampleOffset = offsets[static_cast<std::size_t>(index)];
    value = values[static_cast<std::size_t>(index)];
    return vst3::kResultOk;
}

vst3::TResult ParameterChanges::Queue::addPoint(vst3::Int32 sampleOffset, vst3::ParamValue value,
                                                vst3::Int32& index) {
    // A point at the last one's offset replaces it, as the last word counts.
    if (used > 0 && offsets[used - 1] == sampleOffset) {
        values[used - 1] = value;
        index = static_cast<vst3::Int32>(used - 1);
        return vst3::kResultOk;
    }
    if (used == offsets.size()) return vst3::kResultFalse;
    offsets[used] = sampleOffset;
    values[used] = value;
    index = static_cast<vst3::Int32>(used++);
    return vst3::kResultOk;
}

}  // namespace host
