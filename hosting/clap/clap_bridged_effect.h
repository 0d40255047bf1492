// A CLAP instance answering through a VST 2.4 record, so that the host's
// commands drive it as any effect:
//   parameters    the plug-in's, in its order, their ranges mapped linearly
//                 onto 0..1; a change reaches the plug-in as a value event of
//                 the next block, or by a flush while it does not process;
//   texts         the parameter names and value_to_text; no unit labels;
//   programs      the presets of its preset-discovery factory, loaded by
//                 preset-load; none is current until one is chosen;
//   processing    activated on resume at the latest rate and block size,
//                 deactivated on suspend;
//   editor        the embedded editor (ClapInstance::openEditor), idled by
//                 running its timers and descriptors; its value events
//                 reported as automation and its gestures as begin and end
//                 of edits.
// It lives from ClapModule's instantiate until effClose.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hosting/clap/clap_instance.h"
#include "vst/vst_abi.h"

namespace host {

class ClapBridgedEffect {
public:
    // Null when the module makes no instance; the reason on standard error.
    static vst::AEffect* create(std::shared_ptr<ClapModule> module, vst::HostCallback host);
    ClapBridgedEffect(const ClapBridgedEffect&) = delete;
    ClapBridgedEffect& operator=(const ClapBridgedEffect&) = delete;

private:
    template <typename Bridge>
    friend void bindBridgedRecord(vst::AEffect& record, Bridge* bridge);

    ClapBridgedEffect(std::unique_ptr<ClapInstance> instance, vst::HostCallback host);

    static ClapBridgedEffect* of(vst::AEffect* record);
    vst::IntPtr dispatch(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value, void* ptr,
                         float opt);
    void setParameter(vst::Int32 index, float normalized);
    float getParameter(vst::Int32 index) const;
    void process(float** inputs, float** outputs, vst::Int32 frames);
    void resume();
    void suspend();
    void setProgram(vst::IntPtr index);
    bool validParameter(vst::Int32 index) const;
    void reportEditorEvents();

    std::unique_ptr<ClapInstance> instance;
    vst::HostCallback host;
    vst::AEffect record{};
    std::vector<ClapPreset> presets;
    float sampleRate = 44100.0f;
    vst::Int32 blockSize = 512;
    float scaleFactor = 0.0f;  // 0 until a scaling host asks for one
    vst::Int32 currentProgram = -1;
    vst::ERect editorRect{};
};

}  // namespace host
