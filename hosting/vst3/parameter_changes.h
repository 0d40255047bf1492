// The parameter changes a host hands a processor with each block: one queue
// per parameter, points (sample offset, value) in rising offsets. Room for
// every queue and point is made at construction, so that a block's changes
// are set and read without allocating, on the audio thread.
#pragma once

#include <cstddef>
#include <vector>

#include "vst3/abi/vst3_object.h"
#include "vst3/abi/vst3_processing.h"

namespace host {

class ParameterChanges final : public vst3::IParameterChanges {
public:
    // Room for queues queues of points points each.
    ParameterChanges(std::size_t queues, std::size_t points);
    ParameterChanges(const ParameterChanges&) = delete;
    ParameterChanges& operator=(const ParameterChanges&) = delete;

    // [audio] Empties every queue, keeping their room.
    void clear();
    // [audio] Appends a point to id's queue (made if needed); false when full.
    bool add(vst3::ParamID id, vst3::Int32 sampleOffset, vst3::ParamValue value);

    // The host keeps the object on its own: these count nothing.
    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override;
    vst3::UInt32 VST3_CALL addRef() override { return 1; }
    vst3::UInt32 VST3_CALL release() override { return 1; }
    vst3::Int32 VST3_CALL getParameterCount() override;
    vst3::IParamValueQueue* VST3_CALL getParameterData(vst3::Int32 index) override;
    vst3::IParamValueQueue* VST3_CALL addParameterData(const vst3::ParamID& id,
                                                       vst3::Int32& index) override;

private:
    class Queue final : public vst3::IParamValueQueue {
    public:
        explicit Queue(std::size_t points) : offsets(points), values(points) {}
        void reset(vst3::ParamID newId) {
            id = newId;
            used = 0;
        }
        vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override;
        vst3::UInt32 VST3_CALL addRef() override { return 1; }
        vst3::UInt32 VST3_CALL release() override { return 1; }
        vst3::ParamID VST3_CALL getParameterId() override { return id; }
        vst3::Int32 VST3_CALL getPointCount() override { return static_cast<vst3::Int32>(used); }
        vst3::TResult VST3_CALL getPoint(vst3::Int32 index, vst3::Int32& sampleOffset,
                                         vst3::ParamValue& value) override;
        vst3::TResult VST3_CALL addPoint(vst3::Int32 sampleOffset, vst3::ParamValue value,
                                         vst3::Int32& index) override;

    private:
        vst3::ParamID id = 0;
        std::vector<vst3::Int32> offsets;
        std::vector<vst3::ParamValue> values;
        std::size_t used = 0;
    };

    std::vector<Queue> queues;
    std::size_t used = 0;
};

}  // namespace host
