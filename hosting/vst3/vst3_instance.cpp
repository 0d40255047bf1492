#include "hosting/vst3/vst3_instance.h"

#include <cstring>

namespace host {

std::unique_ptr<Vst3Instance> Vst3Instance::create(
    std::shared_ptr<Vst3Module> module, std::string& error,
    std::function<void(const ControllerEvent&)> events) {
    std::unique_ptr<Vst3Instance> instance(new Vst3Instance());
    if (!instance->make(std::move(module), error, std::move(events))) return nullptr;
    return instance;
}

bool Vst3Instance::make(std::shared_ptr<Vst3Module> module, std::string& error,
                        std::function<void(const ControllerEvent&)> events) {
    vst3Module = std::move(module);
    const std::string& bundle = vst3Module->bundlePath();
    vst3::IPluginFactory* factory = vst3Module->factory();
    hostContext = Held<HostApplication>(new HostApplication());
    handler = Held<ComponentHandler>(
        new ComponentHandler(events ? std::move(events) : [](const ControllerEvent&) {}));

    vst3::Uid cid = vst3Module->effectClass().cid;
    void* made = nullptr;
    if (factory->createInstance(cid.bytes, vst3::IComponent::iid.bytes, &made) != vst3::kResultOk ||
        made == nullptr) {
        error = bundle + ": the factory made no component";
        return false;
    }
    componentPart = Held<vst3::IComponent>(static_cast<vst3::IComponent*>(made));
    if (componentPart->initialize(hostContext.get()) != vst3::kResultOk) {
        componentPart.reset();
        error = bundle + ": the component refused to initialize";
        return false;
    }
    processorPart = queryOf<vst3::IAudioProcessor>(componentPart.get());
    if (!processorPart) {
        error = bundle + ": the component is no audio processor";
        return false;
    }

    // A component may be its own controller; otherwise it names the class.
    controllerPart = queryOf<vst3::IEditController>(componentPart.get());
    controllerIsComponent = static_cast<bool>(controllerPart);
    if (!controllerIsComponent) {
        vst3::Uid controllerId{};
        made = nullptr;
        if (componentPart->getControllerClassId(controllerId.bytes) == vst3::kResultOk &&
            factory->createInstance(controllerId.bytes, vst3::IEditController::iid.bytes, &made) ==
                vst3::kResultOk &&
            made != nullptr) {
            controllerPart = Held<vst3::IEditController>(static_cast<vst3::IEditController*>(made));
            controllerInitialized =
                controllerPart->initialize(hostContext.get()) == vst3::kResultOk;
            if (!controllerInitialized) controllerPart.reset();
        }
    }
    if (!controllerPart) {
        error = bundle + ": the component has no edit controller";
        return false;
    }
    controllerPart->setComponentHandler(handler.get());
    if (!controllerIsComponent) {
        componentPoint = queryOf<vst3::IConnectionPoint>(componentPart.get());
        controllerPoint = queryOf<vst3::IConnectionPoint>(controllerPart.get());
        if (componentPoint && controllerPoint) {
            componentPoint->connect(controllerPoint.get());
            controllerPoint->connect(componentPoint.get());
        }
    }
    Held<MemoryStream> state(new MemoryStream());
    if (componentPart->getState(state.get()) == vst3::kResultOk) {
        state->rewind();
        controllerPart->setComponentState(state.get());
    }

    vst3::SpeakerArrangement in = vst3::kArrangementStereo;
    vst3::SpeakerArrangement out = vst3::kArrangementStereo;
    if (processorPart->setBusArrangements(&in, 1, &out, 1) != vst3::kResultTrue) {
        error = bundle + ": the processor refuses stereo in and out";
        return false;
    }
    componentPart->activateBus(vst3::kAudio, vst3::kInput, 0, 1);
    componentPart->activateBus(vst3::kAudio, vst3::kOutput, 0, 1);

    const vst3::Int32 count = controllerPart->getParameterCount();
    for (vst3::Int32 index = 0; index < count; ++index) {
        vst3::ParameterInfo info{};
        if (controllerPart->getParameterInfo(index, info) == vst3::kResultOk)
            parameterList.push_back(info);
    }
    inputBus.numChannels = 2;
    inputBus.channelBuffers32 = inputChannels;
    outputBus.numChannels = 2;
    outputBus.channelBuffers32 = outputChannels;
    return true;
}

Vst3Instance::~Vst3Instance() {
    if (running) stop();
    if (componentPoint && controllerPoint) {
        componentPoint->disconnect(controllerPoint.get());
        controllerPoint->disconnect(componentPoint.get());
    }
    componentPoint.reset();
    controllerPoint.reset();
    if (controllerPart) controllerPart->setComponentHandler(nullptr);
    if (controllerInitialized) controllerPart->terminate();
    controllerPart.reset();
    processorPart.reset();
    if (componentPart) componentPart->terminate();
    componentPart.reset();
}

int Vst3Instance::parameterIndex(vst3::ParamID id) const {
    for (std::size_t i = 0; i < parameterList.size(); ++i)
        if (parameterList[i].id == id) return static_cast<int>(i);
    return -1;
}

const vst3::ParameterInfo* Vst3Instance::parameterWith(vst3::Int32 flag) const {
    for (const vst3::ParameterInfo& info : parameterList)
        if ((info.flags & flag) != 0) return &info;
    return nullptr;
}

bool Vst3Instance::setup(double rate, vst3::Int32 maxBlock) {
    processSetup = {vst3::kRealtime, vst3::kSample32, maxBlock, rate};
    return processorPart->setupProcessing(processSetup) == vst3::kResultOk;
}

bool Vst3Instance::start() {
    if (running) return true;
    if (componentPart->setActive(1) != vst3::kResultOk) return false;
    processorPart->setProcessing(1);
    running = true;
    return true;
}

void Vst3Instance::stop() {
    if (!running) return;
    processorPart->setProcessing(0);
    componentPart->setActive(0);
    running = false;
}

vst3::TResult Vst3Instance::process(const float* const* inputs, float* const* outputs,
                                    vst3::Int32 frames, vst3::IParameterChanges* changes) {
    // The interface passes writable channel pointers both ways; the input
    // is only read.
    for (int side = 0; side < 2; ++side) {
        inputChannels[side] = const_cast<float*>(inputs != nullptr ? inputs[side] : nullptr);
        outputChannels[side] = outputs != nullptr ? outputs[side] : nullptr;
    }
    outputBus.silenceFlags = 0;
    vst3::ProcessData data{};
    data.processMode = processSetup.processMode;
    data.symbolicSampleSize = vst3::kSample32;
    data.numSamples = frames;
    data.numInputs = inputs != nullptr ? 1 : 0;
    data.numOutputs = outputs != nullptr ? 1 : 0;
    data.inputs = inputs != nullptr ? &inputBus : nullptr;
    data.outputs = outputs != nullptr ? &outputBus : nullptr;
    data.inputParameterChanges = changes;
    return processorPart->process(data);
}

std::vector<std::uint8_t> Vst3Instance::componentState() const {
    Held<MemoryStream> stream(new MemoryStream());
    if (componentPart->getState(stream.get()) != vst3::kResultOk) return {};
    return stream->bytes();
}

vst3::TResult Vst3Instance::restoreState(const std::vector<std::uint8_t>& bytes) {
    Held<MemoryStream> stream(new MemoryStream(bytes));
    const vst3::TResult result = componentPart->setState(stream.get());
    if (result != vst3::kResultOk) return result;
    stream->rewind();
    controllerPart->setComponentState(stream.get());
    return result;
}

}  // namespace host
