#include "hosting/hosted_effect.h"

#include <cstring>

namespace host {

namespace {

// The instance under construction: a plug-in may call back from inside its
// entry, before the host has stored itself in the record.
thread_local HostedEffect* constructing = nullptr;

constexpr std::size_t kTextBufferSize = 512;

}  // namespace

HostedEffect::HostedEffect(std::shared_ptr<PluginLibrary> lib, const HostSettings& settings)
    : library(std::move(lib)), hostSettings(settings) {}

std::unique_ptr<HostedEffect> HostedEffect::create(std::shared_ptr<PluginLibrary> library,
                                                   std::string& error,
                                                   const HostSettings& settings) {
    std::unique_ptr<HostedEffect> hosted(new HostedEffect(library, settings));
    constructing = hosted.get();
    vst::AEffect* effect = library->createEffect(&HostedEffect::callback);
    constructing = nullptr;
    if (effect == nullptr) {
        error = library->path() + ": the plug-in returned no effect";
        return nullptr;
    }
    if (effect->magic != vst::kEffectMagic) {
        error = library->path() + ": the plug-in returned a record without the VST magic";
        return nullptr;
    }
    effect->resvd1 = reinterpret_cast<vst::IntPtr>(hosted.get());
    hosted->effect = effect;
    return hosted;
}

HostedEffect::~HostedEffect() {
    if (effect != nullptr) effect->dispatcher(effect, vst::effClose, 0, 0, nullptr, 0.0f);
}

vst::IntPtr HostedEffect::dispatch(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value,
                                   void* ptr, float opt) const {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

void HostedEffect::start() {
    dispatch(vst::effOpen);
    setSampleRate(hostSettings.sampleRate);
    setBlockSize(hostSettings.blockSize);
    dispatch(vst::effMainsChanged, 0, 1);
}

void HostedEffect::setSampleRate(float rate) {
    hostSettings.sampleRate = rate;
    dispatch(vst::effSetSampleRate, 0, 0, nullptr, rate);
}

void HostedEffect::setBlockSize(vst::Int32 frames) {
    hostSettings.blockSize = frames;
    dispatch(vst::effSetBlockSize, 0, frames);
}

void HostedEffect::setParameter(vst::Int32 index, float value) const {
    effect->setParameter(effect, index, value);
}

float HostedEffect::getParameter(vst::Int32 index) const {
    return effect->getParameter(effect, index);
}

void HostedEffect::processReplacing(float** inputs, float** outputs, vst::Int32 frames) const {
    effect->processReplacing(effect, inputs, outputs, frames);
}

std::string HostedEffect::text(vst::Int32 opcode, vst::Int32 index) const {
    char buffer[kTextBufferSize] = {};
    dispatch(opcode, index, 0, buffer);
    buffer[kTextBufferSize - 1] = '\0';
    return buffer;
}

std::string HostedEffect::parameterLabel(vst::Int32 index) const {
    return text(vst::effGetParamLabel, index);
}

std::string HostedEffect::parameterDisplay(vst::Int32 index) const {
    return text(vst::effGetParamDisplay, index);
}

std::string HostedEffect::programName(vst::Int32 index) {
    char buffer[kTextBufferSize] = {};
    if (dispatch(vst::effGetProgramNameIndexed, index, 0, buffer) != 0) {
        buffer[kTextBufferSize - 1] = '\0';
        return buffer;
    }
    const vst::IntPtr current = dispatch(vst::effGetProgram);
    dispatch(vst::effSetProgram, 0, index);
    std::string name = text(vst::effGetProgramName);
    dispatch(vst::effSetProgram, 0, current);
    return name;
}

bool HostedEffect::requestScale(float factor) {
    std::string capability = vst::kCanDoViewScaling;
    if (dispatch(vst::effCanDo, 0, 0, capability.data()) != 1) return false;
    return dispatch(vst::effVendorSpecific, vst::kScaleRequestIndex, vst::kScaleRequestValue,
                    nullptr, factor) != 0;
}

std::optional<WindowSize> HostedEffect::takeSizeRequest() {
    std::lock_guard<SpinLock> guard(eventsLock);
    std::optional<WindowSize> taken = sizeRequest;
    sizeRequest.reset();
    return taken;
}

std::vector<HostEvent> HostedEffect::takeEvents() {
    std::lock_guard<SpinLock> guard(eventsLock);
    std::vector<HostEvent> taken;
    taken.swap(events);
    return taken;
}

void HostedEffect::onEvent(std::function<void(const HostEvent&)> newListener) {
    std::lock_guard<SpinLock> guard(eventsLock);
    listener = std::move(newListener);
}

void HostedEffect::record(HostEvent event) {
    std::lock_guard<SpinLock> guard(eventsLock);
    events.push_back(event);
    if (listener) listener(event);
}

vst::IntPtr VST_CALL HostedEffect::callback(vst::AEffect* effect, vst::Int32 opcode,
                                            vst::Int32 index, vst::IntPtr value, void* ptr,
                                            float opt) {
    HostedEffect* self = constructing;
    if (effect != nullptr && effect->resvd1 != 0)
        self = reinterpret_cast<HostedEffect*>(effect->resvd1);
    if (self == nullptr) return opcode == vst::audioMasterVersion ? vst::kVstVersion : 0;
    return self->answer(opcode, index, value, ptr, opt);
}

vst::IntPtr HostedEffect::answer(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value, void* ptr,
                                 float opt) {
    switch (opcode) {
        case vst::audioMasterVersion: return hostSettings.versionAnswer;
        case vst::audioMasterAutomate: record({HostEvent::Kind::automate, index, opt}); return 0;
        case vst::audioMasterBeginEdit: record({HostEvent::Kind::beginEdit, index, 0.0f}); return 1;
        case vst::audioMasterEndEdit: record({HostEvent::Kind::endEdit, index, 0.0f}); return 1;
        case vst::audioMasterIdle: record({HostEvent::Kind::idle, 0, 0.0f}); return 0;
        case vst::audioMasterSizeWindow: {
            std::lock_guard<SpinLock> guard(eventsLock);
            sizeRequest = WindowSize{index, static_cast<int>(value)};
            return 1;
        }
        case vst::audioMasterGetSampleRate:
            return static_cast<vst::IntPtr>(hostSettings.sampleRate);
        case vst::audioMasterGetBlockSize: return hostSettings.blockSize;
        case vst::audioMasterGetVendorString:
            if (ptr != nullptr) std::strcpy(static_cast<char*>(ptr), "Crumbler tools");
            return 1;
        case vst::audioMasterGetProductString:
            if (ptr != nullptr) std::strcpy(static_cast<char*>(ptr), "crumbler-host");
            return 1;
        case vst::audioMasterGetVendorVersion: return 1;
        default: return 0;
    }
}

}  // namespace host
