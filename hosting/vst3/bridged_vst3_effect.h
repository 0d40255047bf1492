// A VST3 instance answering through a VST 2.4 record, so that the host's
// commands drive it as any effect:
//   parameters    the controller's parameters but the program chooser and
//                 the bypass, in its order, with their normalized values;
//                 each change reaches the controller at once and the
//                 processor at the start of the next block;
//   bypass        effSetBypass, as VST 2.4 hosts bypass a plug-in that
//                 does it itself;
//   texts         titles, units and the controller's value texts;
//   programs      the root unit's program list, chosen through the
//                 program-change parameter;
//   processing    set up at the latest rate and block size on resume,
//                 stopped on suspend;
//   editor        the controller's view in the host's window, its run loop
//                 turned at each editor idle; performEdit reported as
//                 automation, beginEdit and endEdit as such.
// It lives from Vst3Plugin's createEffect until effClose.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosting/spin_lock.h"
#include "hosting/vst3/host_objects.h"
#include "hosting/vst3/parameter_changes.h"
#include "hosting/vst3/vst3_instance.h"
#include "vst/vst_abi.h"
#include "vst3/abi/vst3_view.h"

namespace host {

class ViewFrame;

class BridgedVst3Effect {
public:
    // Null when the module's effect cannot be made (the reason on standard error).
    static vst::AEffect* create(std::shared_ptr<Vst3Module> module, vst::HostCallback host);
    ~BridgedVst3Effect();
    BridgedVst3Effect(const BridgedVst3Effect&) = delete;
    BridgedVst3Effect& operator=(const BridgedVst3Effect&) = delete;

private:
    template <typename Bridge>
    friend void bindBridgedRecord(vst::AEffect& record, Bridge* bridge);

    explicit BridgedVst3Effect(vst::HostCallback host);
    bool make(std::shared_ptr<Vst3Module> module, std::string& error);

    static BridgedVst3Effect* of(vst::AEffect* record);
    vst::IntPtr dispatch(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value, void* ptr,
                         float opt);
    void setParameter(vst::Int32 index, float normalized);
    float getParameter(vst::Int32 index) const;
    void process(float** inputs, float** outputs, vst::Int32 frames);

    void resume();
    void suspend();
    void setProgram(vst::IntPtr index);
    vst::Int32 currentProgram() const;
    std::string programName(vst::Int32 index) const;
    std::string display(vst::Int32 index) const;
    bool openEditor(void* parent);
    void closeEditor();
    bool editorRect(vst::ERect** rect);
    void heard(const ControllerEvent& event);
    // A change for the processor's next block.
    void queueChange(vst3::ParamID id, vst3::ParamValue value);
    std::optional<vst::Int32> indexOf(vst3::ParamID id) const;
    vst::IntPtr tellHost(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value = 0,
                         float opt = 0.0f);

    vst::HostCallback host;
    vst::AEffect record{};
    std::unique_ptr<Vst3Instance> instance;
    // The parameters the record numbers, by their index in the controller's list.
    std::vector<const vst3::ParameterInfo*> exposed;
    const vst3::ParameterInfo* programParameter = nullptr;
    const vst3::ParameterInfo* bypassParameter = nullptr;
    vst3::ProgramListID programList = -1;
    vst::Int32 programCount = 0;

    SpinLock changesLock;
    std::vector<std::pair<vst3::ParamID, vst3::ParamValue>> pendingChanges;
    std::unique_ptr<ParameterChanges> blockChanges;
    float sampleRate = 44100.0f;
    vst::Int32 blockSize = 512;

    Held<vst3::IPlugView> view;
    Held<ViewFrame> frame;
    // The scale a scaling host asked for, given to the view before it opens.
    float scaleFactor = 0.0f;
    vst::ERect rect{};
};

}  // namespace host
