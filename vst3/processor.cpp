#include "vst3/processor.h"

#include <algorithm>
#include <cstring>

#include "core/factory_programs.h"
#include "core/identity.h"
#include "vst3/abi/vst3_text.h"
#include "vst3/change_cursor.h"
#include "vst3/parameter_ids.h"
#include "vst3/parameter_mapping.h"
#include "vst3/rate_message.h"
#include "vst3/state_stream.h"

namespace crumbler_vst3 {

namespace {

constexpr vst3::Int32 kChannels = 2;

bool isMainAudioBus(vst3::MediaType type, vst3::Int32 index) {
    return type == vst3::kAudio && index == 0;
}

// Bit c set when output channel c holds zeros only.
vst3::UInt64 silentChannels(const vst3::AudioBusBuffers& bus, vst3::Int32 frames) {
    vst3::UInt64 silent = 0;
    for (vst3::Int32 channel = 0; channel < bus.numChannels && channel < 64; ++channel) {
        const float* samples = bus.channelBuffers32[channel];
        if (samples == nullptr) continue;
        bool zero = true;
        for (vst3::Int32 i = 0; i < frames && zero; ++i) zero = samples[i] == 0.0f;
        if (zero) silent |= vst3::UInt64{1} << channel;
    }
    return silent;
}

// The first input bus with a channel at least, the first output bus with two.
bool hasStereoBuffers(const vst3::ProcessData& data) {
    if (data.numInputs < 1 || data.numOutputs < 1 || data.inputs == nullptr ||
        data.outputs == nullptr)
        return false;
    const vst3::AudioBusBuffers& in = data.inputs[0];
    const vst3::AudioBusBuffers& out = data.outputs[0];
    return in.numChannels >= 1 && in.channelBuffers32 != nullptr &&
           in.channelBuffers32[0] != nullptr && out.numChannels >= kChannels &&
           out.channelBuffers32 != nullptr && out.channelBuffers32[0] != nullptr &&
           out.channelBuffers32[1] != nullptr;
}

}  // namespace

Processor::Processor() {
    core::storeFactoryPrograms(effect);
    effect.selectProgram(0);
}

vst3::TResult Processor::queryInterface(const char* wanted, void** obj) {
    return vst3::lookUpInterface(
        wanted, obj,
        {{vst3::FUnknown::iid, static_cast<vst3::IComponent*>(this)},
         {vst3::IPluginBase::iid, static_cast<vst3::IComponent*>(this)},
         {vst3::IComponent::iid, static_cast<vst3::IComponent*>(this)},
         {vst3::IAudioProcessor::iid, static_cast<vst3::IAudioProcessor*>(this)},
         {vst3::IProcessContextRequirements::iid,
          static_cast<vst3::IProcessContextRequirements*>(this)},
         {vst3::IConnectionPoint::iid, static_cast<vst3::IConnectionPoint*>(this)}});
}

vst3::UInt32 Processor::release() {
    const vst3::UInt32 left = references.drop();
    if (left == 0) delete this;
    return left;
}

vst3::TResult Processor::initialize(vst3::FUnknown* context) {
    if (host != nullptr) return vst3::kResultFalse;
    void* found = nullptr;
    if (context != nullptr &&
        context->queryInterface(vst3::IHostApplication::iid.bytes, &found) == vst3::kResultOk)
        host = static_cast<vst3::IHostApplication*>(found);
    return vst3::kResultOk;
}

vst3::TResult Processor::terminate() {
    if (host != nullptr) host->release();
    host = nullptr;
    controller = nullptr;
    return vst3::kResultOk;
}

vst3::TResult Processor::getControllerClassId(char* classId) {
    if (classId == nullptr) return vst3::kInvalidArgument;
    const vst3::Uid id = vst3::uidFromPrinted(core::kVst3ControllerId);
    std::memcpy(classId, id.bytes, sizeof id.bytes);
    return vst3::kResultOk;
}

vst3::TResult Processor::setIoMode(vst3::IoMode /*mode*/) { return vst3::kNotImplemented; }

vst3::Int32 Processor::getBusCount(vst3::MediaType type, vst3::BusDirection /*dir*/) {
    return type == vst3::kAudio ? 1 : 0;
}

vst3::TResult Processor::getBusInfo(vst3::MediaType type, vst3::BusDirection dir, vst3::Int32 index,
                                    vst3::BusInfo& bus) {
    if (!isMainAudioBus(type, index) || (dir != vst3::kInput && dir != vst3::kOutput))
        return vst3::kInvalidArgument;
    bus = {};
    bus.mediaType = vst3::kAudio;
    bus.direction = dir;
    bus.channelCount = kChannels;
    vst3::copyToUtf16(bus.name, vst3::kString128Length,
                      dir == vst3::kInput ? "Stereo In" : "Stereo Out");
    bus.busType = vst3::kMain;
    bus.flags = vst3::BusInfo::kDefaultActive;
    return vst3::kResultOk;
}

vst3::TResult Processor::getRoutingInfo(vst3::RoutingInfo& inInfo, vst3::RoutingInfo& outInfo) {
    if (!isMainAudioBus(inInfo.mediaType, inInfo.busIndex) || inInfo.channel >= kChannels)
        return vst3::kResultFalse;
    outInfo = {vst3::kAudio, 0, inInfo.channel};
    return vst3::kResultOk;
}

vst3::TResult Processor::activateBus(vst3::MediaType type, vst3::BusDirection dir,
                                     vst3::Int32 index, vst3::TBool /*state*/) {
    if (!isMainAudioBus(type, index) || (dir != vst3::kInput && dir != vst3::kOutput))
        return vst3::kInvalidArgument;
    return vst3::kResultOk;
}

vst3::TResult Processor::setActive(vst3::TBool state) {
    const bool activating = state != 0;
    if (activating && !active) effect.resetChain();
    active = activating;
    return vst3::kResultOk;
}

vst3::TResult Processor::setState(vst3::IBStream* state) {
    bool bypass = bypassed.load(std::memory_order_relaxed);
    const vst3::TResult result = readState(state, effect, bypass);
    bypassed.store(bypass, std::memory_order_relaxed);
    return result;
}

vst3::TResult Processor::getState(vst3::IBStream* state) {
    return writeState(state, effect, bypassed.load(std::memory_order_relaxed));
}

vst3::TResult Processor::setBusArrangements(vst3::SpeakerArrangement* inputs, vst3::Int32 numIns,
                                            vst3::SpeakerArrangement* outputs,
                                            vst3::Int32 numOuts) {
    if (numIns != 1 || numOuts != 1 || inputs == nullptr || outputs == nullptr)
        return vst3::kResultFalse;
    return inputs[0] == vst3::kArrangementStereo && outputs[0] == vst3::kArrangementStereo
               ? vst3::kResultTrue
               : vst3::kResultFalse;
}

vst3::TResult Processor::getBusArrangement(vst3::BusDirection dir, vst3::Int32 index,
                                           vst3::SpeakerArrangement& arr) {
    if (index != 0 || (dir != vst3::kInput && dir != vst3::kOutput)) return vst3::kInvalidArgument;
    arr = vst3::kArrangementStereo;
    return vst3::kResultOk;
}

vst3::TResult Processor::canProcessSampleSize(vst3::Int32 symbolicSampleSize) {
    return symbolicSampleSize == vst3::kSample32 ? vst3::kResultTrue : vst3::kResultFalse;
}

vst3::TResult Processor::setupProcessing(vst3::ProcessSetup& setup) {
    if (setup.symbolicSampleSize != vst3::kSample32) return vst3::kResultFalse;
    sampleRate = setup.sampleRate;
    tellControllerTheRate();
    return vst3::kResultOk;
}

vst3::TResult Processor::setProcessing(vst3::TBool /*state*/) { return vst3::kResultOk; }

vst3::TResult Processor::process(vst3::ProcessData& data) {
    if (data.symbolicSampleSize != vst3::kSample32) return vst3::kResultFalse;
    const bool audio = data.numSamples > 0 && hasStereoBuffers(data);
    const vst3::Int32 frames = audio ? data.numSamples : 0;
    ChangeCursor changes(data.inputParameterChanges);
    vst3::Int32 done = 0;
    for (;;) {
        const bool more = changes.pending();
        const vst3::Int32 next = more ? changes.nextOffset() : frames;
        const vst3::Int32 until = std::min(next, frames);
        if (until > done) {
            run(data, done, until - done);
            done = until;
        }
        if (!more) break;
        changes.applyUpTo(next,
                          [this](vst3::ParamID id, vst3::ParamValue value) { apply(id, value); });
    }
    if (audio) {
        data.outputs[0].silenceFlags = bypassed.load(std::memory_order_relaxed)
                                           ? data.inputs[0].silenceFlags
                                           : silentChannels(data.outputs[0], frames);
    }
    return vst3::kResultOk;
}

void Processor::apply(vst3::ParamID id, vst3::ParamValue value) {
    if (isEffectParameter(id)) {
        const int index = static_cast<int>(id);
        effect.setParameter(index, fromHost(index, value));
    } else if (id == kProgramParameter) {
        effect.selectProgram(programOf(value));
    } else if (id == kBypassParameter) {
        bypassed.store(bypassOf(value), std::memory_order_relaxed);
    }
}

void Processor::run(const vst3::ProcessData& data, vst3::Int32 start, vst3::Int32 frames) {
    const vst3::AudioBusBuffers& in = data.inputs[0];
    const vst3::AudioBusBuffers& out = data.outputs[0];
    // A mono input feeds both sides, as in every edition.
    const float* inputs[kChannels] = {in.channelBuffers32[0] + start,
                                      in.numChannels > 1 && in.channelBuffers32[1] != nullptr
                                          ? in.channelBuffers32[1] + start
                                          : in.channelBuffers32[0] + start};
    float* outputs[kChannels] = {out.channelBuffers32[0] + start, out.channelBuffers32[1] + start};
    if (!bypassed.load(std::memory_order_relaxed)) {
        effect.process(inputs, outputs, frames);
        return;
    }
    for (int side = 0; side < kChannels; ++side) {
        if (outputs[side] != inputs[side])
            std::memmove(outputs[side], inputs[side],
                         sizeof(float) * static_cast<std::size_t>(frames));
    }
}

vst3::TResult Processor::connect(vst3::IConnectionPoint* other) {
    if (other == nullptr) return vst3::kInvalidArgument;
    if (controller != nullptr) return vst3::kResultFalse;
    controller = other;
    tellControllerTheRate();
    return vst3::kResultOk;
}

vst3::TResult Processor::disconnect(vst3::IConnectionPoint* other) {
    if (other == nullptr || other != controller) return vst3::kInvalidArgument;
    controller = nullptr;
    return vst3::kResultOk;
}

vst3::TResult Processor::notify(vst3::IMessage* message) {
    return message != nullptr ? vst3::kResultFalse : vst3::kInvalidArgument;
}

void Processor::tellControllerTheRate() {
    if (sampleRate > 0.0) sendRate(host, controller, sampleRate);
}

}  // namespace crumbler_vst3
