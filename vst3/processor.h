// The effect as a VST3 host processes it: the component with its stereo
// buses and its state, and the audio processor, over the effect core
// (core/effect_core.h), which holds the values, the programs and the chain.
// The factory programs are in place from construction, program 0 current.
//
// Thread tags: [UI] the host's main thread (every call but these), [audio]
// process, [any] setProcessing, which hosts call from either. process never
// allocates, locks or calls the system.
#pragma once

#include <atomic>

#include "core/effect_core.h"
#include "vst3/abi/vst3_editing.h"
#include "vst3/abi/vst3_messages.h"
#include "vst3/abi/vst3_object.h"
#include "vst3/abi/vst3_processing.h"

namespace crumbler_vst3 {

class Processor final : public vst3::IComponent,
                        public vst3::IAudioProcessor,
                        public vst3::IProcessContextRequirements,
                        public vst3::IConnectionPoint {
public:
    Processor();
    Processor(const Processor&) = delete;
    Processor& operator=(const Processor&) = delete;

    // FUnknown
    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override;
    vst3::UInt32 VST3_CALL addRef() override { return references.add(); }
    vst3::UInt32 VST3_CALL release() override;

    // IPluginBase
    vst3::TResult VST3_CALL initialize(vst3::FUnknown* context) override;
    vst3::TResult VST3_CALL terminate() override;

    // IComponent
    vst3::TResult VST3_CALL getControllerClassId(char* classId) override;
    vst3::TResult VST3_CALL setIoMode(vst3::IoMode mode) override;
    vst3::Int32 VST3_CALL getBusCount(vst3::MediaType type, vst3::BusDirection dir) override;
    vst3::TResult VST3_CALL getBusInfo(vst3::MediaType type, vst3::BusDirection dir,
                                       vst3::Int32 index, vst3::BusInfo& bus) override;
    vst3::TResult VST3_CALL getRoutingInfo(vst3::RoutingInfo& inInfo,
                                           vst3::RoutingInfo& outInfo) override;
    vst3::TResult VST3_CALL activateBus(vst3::MediaType type, vst3::BusDirection dir,
                                        vst3::Int32 index, vst3::TBool state) override;
    // Activation after a time inactive starts the chain from silence, as a
    // new instance.
    vst3::TResult VST3_CALL setActive(vst3::TBool state) override;
    vst3::TResult VST3_CALL setState(vst3::IBStream* state) override;
    vst3::TResult VST3_CALL getState(vst3::IBStream* state) override;

    // IAudioProcessor: stereo in, stereo out, 32-bit samples only.
    vst3::TResult VST3_CALL setBusArrangements(vst3::SpeakerArrangement* inputs, vst3::Int32 numIns,
                                               vst3::SpeakerArrangement* outputs,
                                               vst3::Int32 numOuts) override;
    vst3::TResult VST3_CALL getBusArrangement(vst3::BusDirection dir, vst3::Int32 index,
                                              vst3::SpeakerArrangement& arr) override;
    vst3::TResult VST3_CALL canProcessSampleSize(vst3::Int32 symbolicSampleSize) override;
    vst3::UInt32 VST3_CALL getLatencySamples() override { return 0; }
    vst3::TResult VST3_CALL setupProcessing(vst3::ProcessSetup& setup) override;
    vst3::TResult VST3_CALL setProcessing(vst3::TBool state) override;
    // [audio] The block's parameter changes at their sample offsets, the
    // block split there; numSamples 0 (or no buses) applies the changes
    // only. Inputs the host marks silent hold zeros and are processed as
    // such, so that the chain's state moves on as in a host that marks
    // nothing; each output channel that comes out all zeros is marked silent.
    vst3::TResult VST3_CALL process(vst3::ProcessData& data) override;
    vst3::UInt32 VST3_CALL getTailSamples() override { return vst3::kNoTail; }

    // IProcessContextRequirements: the effect reads nothing of the transport.
    vst3::UInt32 VST3_CALL getProcessContextRequirements() override { return 0; }

    // IConnectionPoint: the controller hears the sample rate, which its
    // Freq texts are computed at.
    vst3::TResult VST3_CALL connect(vst3::IConnectionPoint* other) override;
    vst3::TResult VST3_CALL disconnect(vst3::IConnectionPoint* other) override;
    vst3::TResult VST3_CALL notify(vst3::IMessage* message) override;

private:
    ~Processor() = default;
    // [audio] One change from the host.
    void apply(vst3::ParamID id, vst3::ParamValue value);
    // [audio] frames frames from start of the block's first input and output bus.
    void run(const vst3::ProcessData& data, vst3::Int32 start, vst3::Int32 frames);
    void tellControllerTheRate();

    vst3::ReferenceCount references;
    core::EffectCore effect;
    std::atomic<bool> bypassed{false};
    vst3::IHostApplication* host = nullptr;
    vst3::IConnectionPoint* controller = nullptr;
    double sampleRate = 0.0;  // 0 until setupProcessing
    bool active = false;
};

}  // namespace crumbler_vst3
