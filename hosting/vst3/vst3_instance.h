// One instance of a VST3 module's audio effect, its two parts set up the way
// hosts set them up: the component made and initialized with the host's
// context, its edit controller (the component itself, or the class it
// names) made and initialized, the two connected, the component's state
// handed to the controller, a component handler for the controller's edits,
// and the buses stereo in and stereo out. The processing calls are the
// host's own: set up, activate, process, deactivate.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosting/vst3/host_objects.h"
#include "hosting/vst3/vst3_module.h"
#include "vst3/abi/vst3_editing.h"
#include "vst3/abi/vst3_processing.h"

namespace host {

class ParameterChanges;

class Vst3Instance {
public:
    // Null with a one-line reason when a part cannot be made or initialized,
    // or the processor refuses stereo in and out. events hears what the
    // controller tells the host, on the thread it tells it.
    static std::unique_ptr<Vst3Instance> create(
        std::shared_ptr<Vst3Module> module, std::string& error,
        std::function<void(const ControllerEvent&)> events = {});
    // Stops processing, disconnects, terminates and releases both parts.
    ~Vst3Instance();
    Vst3Instance(const Vst3Instance&) = delete;
    Vst3Instance& operator=(const Vst3Instance&) = delete;

    vst3::IComponent* component() const { return componentPart.get(); }
    vst3::IAudioProcessor* processor() const { return processorPart.get(); }
    vst3::IEditController* controller() const { return controllerPart.get(); }
    const Vst3Module& module() const { return *vst3Module; }

    // The controller's parameters, as it listed them when the instance was made.
    const std::vector<vst3::ParameterInfo>& parameters() const { return parameterList; }
    // The index in parameters() of id, or -1.
    int parameterIndex(vst3::ParamID id) const;
    // The first parameter with the flag (kIsProgramChange, kIsBypass), or null.
    const vst3::ParameterInfo* parameterWith(vst3::Int32 flag) const;

    // [UI] While inactive: the rate and the largest block. False when refused.
    bool setup(double rate, vst3::Int32 maxBlock);
    // [UI] setActive and setProcessing together, in the order hosts use.
    bool start();
    void stop();
    bool active() const { return running; }

    // [audio] One block: two input and two output channels, with changes
    // (null for none). Returns what process answered.
    vst3::TResult process(const float* const* inputs, float* const* outputs, vst3::Int32 frames,
                          vst3::IParameterChanges* changes = nullptr);
    // The silence flags of the last block's output.
    vst3::UInt64 outputSilence() const { return outputBus.silenceFlags; }
    // Marks the next blocks' input channels silent (bit c for channel c).
    void setInputSilence(vst3::UInt64 flags) { inputBus.silenceFlags = flags; }

    // [UI] The component's state, and a state restored to the component and
    // then handed to the controller (as hosts load a session); the
    // component's answer.
    std::vector<std::uint8_t> componentState() const;
    vst3::TResult restoreState(const std::vector<std::uint8_t>& bytes);

private:
    Vst3Instance() = default;
    bool make(std::shared_ptr<Vst3Module> module, std::string& error,
              std::function<void(const ControllerEvent&)> events);

    std::shared_ptr<Vst3Module> vst3Module;
    Held<HostApplication> hostContext;
    Held<ComponentHandler> handler;
    Held<vst3::IComponent> componentPart;
    Held<vst3::IAudioProcessor> processorPart;
    Held<vst3::IEditController> controllerPart;
    Held<vst3::IConnectionPoint> componentPoint;
    Held<vst3::IConnectionPoint> controllerPoint;
    bool controllerIsComponent = false;
    bool controllerInitialized = false;
    bool running = false;
    std::vector<vst3::ParameterInfo> parameterList;
    vst3::AudioBusBuffers inputBus{};
    vst3::AudioBusBuffers outputBus{};
    float* inputChannels[2] = {};
    float* outputChannels[2] = {};
    vst3::ProcessSetup processSetup{vst3::kRealtime, vst3::kSample32, 4096, 44100.0};
};

}  // namespace host
