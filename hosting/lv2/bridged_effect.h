// An LV2 instance answering through a VST 2.4 record, so that the host's
// commands drive it as any effect:
//   parameters    the control input ports, in port order, their ranges
//                 mapped linearly onto 0..1;
//   texts         port names; a value shows as its scale point's label, or
//                 as a number in the port's own units;
//   programs      the presets, by URI; none is current until one is chosen;
//   processing    the audio ports, activated on resume and deactivated on
//                 suspend, instantiated at the latest rate when resumed;
//   editor        the X11 UI, its writes reported as automation and its
//                 touches as begin and end of edits.
// It lives from Lv2Plugin::instantiate until effClose.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosting/lv2/lv2_plugin.h"
#include "hosting/lv2/lv2_ui_host.h"
#include "vst/vst_abi.h"

namespace host {

class BridgedEffect final : private Lv2UiListener {
public:
    static vst::AEffect* create(std::shared_ptr<Lv2Plugin> plugin, vst::HostCallback host);
    ~BridgedEffect();
    BridgedEffect(const BridgedEffect&) = delete;
    BridgedEffect& operator=(const BridgedEffect&) = delete;

private:
    template <typename Bridge>
    friend void bindBridgedRecord(vst::AEffect& record, Bridge* bridge);

    BridgedEffect(std::shared_ptr<Lv2Plugin> plugin, vst::HostCallback host);

    static BridgedEffect* of(vst::AEffect* record);
    vst::IntPtr dispatch(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value, void* ptr,
                         float opt);
    void setParameter(vst::Int32 index, float normalized);
    float getParameter(vst::Int32 index) const;
    void process(float** inputs, float** outputs, vst::Int32 frames);

    void resume();
    void suspend();
    void setProgram(vst::IntPtr index);
    std::string display(vst::Int32 index) const;
    bool openEditor(void* parent);
    void uiWrote(std::uint32_t port, float value) override;
    void uiTouched(std::uint32_t port, bool grabbed) override;
    std::optional<vst::Int32> parameterOfPort(std::uint32_t port) const;
    vst::IntPtr tellHost(vst::Int32 opcode, vst::Int32 index, float opt = 0.0f);

    std::shared_ptr<Lv2Plugin> plugin;
    vst::HostCallback host;
    vst::AEffect record{};
    // Port indices of the parameters, and of the audio inputs and outputs.
    std::vector<std::uint32_t> parameterPorts;
    std::vector<std::uint32_t> audioInputs;
    std::vector<std::uint32_t> audioOutputs;
    // Every port's value, controls and the output controls' sinks alike.
    std::vector<float> portValues;
    LilvInstance* instance = nullptr;
    double instanceRate = 0.0;
    bool active = false;
    float sampleRate = 44100.0f;
    // The scale a scaling host asked for, passed to the UI as ui:scaleFactor
    // when it next opens; 0 until one is asked.
    float scaleFactor = 0.0f;
    vst::Int32 currentProgram = -1;
    std::unique_ptr<Lv2UiHost> ui;
    vst::ERect editorRect{};
};

}  // namespace host
