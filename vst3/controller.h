// The edit controller: the parameters, programs and texts as a VST3 host
// and the editor see them. It keeps its own effect core as the store of
// values and programs, which never processes and leaves the process-wide
// noise to the processor, the one new instance: the host tells it of
// every change, from the processor's state, from automation or from its own
// controls, and hears from it of every change made in the editor.
//
// Parameters: the effect's twelve (parameter_ids.h), then the program
// chooser, whose every choice sets the twelve and tells the host of those
// it changed, and the bypass switch. Texts are the VST 2.4 edition's long
// forms, at the sample rate the processor last told (rate_message.h).
//
// Every call comes on the host's UI thread.
#pragma once

#include <vector>

#include "core/effect_core.h"
#include "core/parameter_listener.h"
#include "vst3/abi/vst3_editing.h"
#include "vst3/abi/vst3_messages.h"
#include "vst3/abi/vst3_object.h"

namespace crumbler_vst3 {

class EditorView;

class Controller final : public vst3::IEditController,
                         public vst3::IUnitInfo,
                         public vst3::IConnectionPoint,
                         private core::ParameterListener {
public:
    Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // FUnknown
    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override;
    vst3::UInt32 VST3_CALL addRef() override { return references.add(); }
    vst3::UInt32 VST3_CALL release() override;

    // IPluginBase
    vst3::TResult VST3_CALL initialize(vst3::FUnknown* context) override;
    vst3::TResult VST3_CALL terminate() override;

    // IEditController. The controller's own state is empty: the
    // component's holds everything.
    vst3::TResult VST3_CALL setComponentState(vst3::IBStream* state) override;
    vst3::TResult VST3_CALL setState(vst3::IBStream* state) override;
    vst3::TResult VST3_CALL getState(vst3::IBStream* state) override;
    vst3::Int32 VST3_CALL getParameterCount() override;
    vst3::TResult VST3_CALL getParameterInfo(vst3::Int32 paramIndex,
                                             vst3::ParameterInfo& info) override;
    vst3::TResult VST3_CALL getParamStringByValue(vst3::ParamID id,
                                                  vst3::ParamValue valueNormalized,
                                                  vst3::Char16* string) override;
    vst3::TResult VST3_CALL getParamValueByString(vst3::ParamID id, vst3::Char16* string,
                                                  vst3::ParamValue& valueNormalized) override;
    vst3::ParamValue VST3_CALL normalizedParamToPlain(vst3::ParamID id,
                                                      vst3::ParamValue valueNormalized) override;
    vst3::ParamValue VST3_CALL plainParamToNormalized(vst3::ParamID id,
                                                      vst3::ParamValue plainValue) override;
    vst3::ParamValue VST3_CALL getParamNormalized(vst3::ParamID id) override;
    vst3::TResult VST3_CALL setParamNormalized(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::TResult VST3_CALL setComponentHandler(vst3::IComponentHandler* handler) override;
    vst3::IPlugView* VST3_CALL createView(vst3::FIDString name) override;

    // IUnitInfo: the root unit with the factory programs' list.
    vst3::Int32 VST3_CALL getUnitCount() override { return 1; }
    vst3::TResult VST3_CALL getUnitInfo(vst3::Int32 unitIndex, vst3::UnitInfo& info) override;
    vst3::Int32 VST3_CALL getProgramListCount() override { return 1; }
    vst3::TResult VST3_CALL getProgramListInfo(vst3::Int32 listIndex,
                                               vst3::ProgramListInfo& info) override;
    vst3::TResult VST3_CALL getProgramName(vst3::ProgramListID listId, vst3::Int32 programIndex,
                                           vst3::Char16* name) override;
    vst3::TResult VST3_CALL getProgramInfo(vst3::ProgramListID listId, vst3::Int32 programIndex,
                                           const vst3::Char8* attributeId,
                                           vst3::Char16* attributeValue) override;
    vst3::TResult VST3_CALL hasProgramPitchNames(vst3::ProgramListID listId,
                                                 vst3::Int32 programIndex) override;
    vst3::TResult VST3_CALL getProgramPitchName(vst3::ProgramListID listId,
                                                vst3::Int32 programIndex, vst3::Int16 midiPitch,
                                                vst3::Char16* name) override;
    vst3::UnitID VST3_CALL getSelectedUnit() override { return vst3::kRootUnitId; }
    vst3::TResult VST3_CALL selectUnit(vst3::UnitID unitId) override;
    vst3::TResult VST3_CALL getUnitByBus(vst3::MediaType type, vst3::BusDirection dir,
                                         vst3::Int32 busIndex, vst3::Int32 channel,
                                         vst3::UnitID& unitId) override;
    vst3::TResult VST3_CALL setUnitProgramData(vst3::Int32 listOrUnitId, vst3::Int32 programIndex,
                                               vst3::IBStream* data) override;

    // IConnectionPoint: hears the processor's sample rate.
    vst3::TResult VST3_CALL connect(vst3::IConnectionPoint* other) override;
    vst3::TResult VST3_CALL disconnect(vst3::IConnectionPoint* other) override;
    vst3::TResult VST3_CALL notify(vst3::IMessage* message) override;

    // For the editor's views: the value parameter index has, the rate its
    // texts are computed at, and the user's edits, which reach the host as
    // beginEdit, performEdit with the value stored, and endEdit.
    float value(int index) const { return store.parameter(index); }
    double rate() const { return sampleRate; }
    bool beginEdit(int index);
    void edit(int index, float value);
    bool endEdit(int index);
    // A view shows every value stored while it is open.
    void viewOpened(EditorView* view);
    void viewClosed(EditorView* view);

private:
    ~Controller();
    void parameterStored(int index, float value) override;
    void tellHostOfChanges(const float (&before)[kNumParams]);
    void releaseHandler();

    vst3::ReferenceCount references;
    core::EffectCore store;
    bool bypassed = false;
    double sampleRate;
    vst3::IComponentHandler* handler = nullptr;
    vst3::IConnectionPoint* processor = nullptr;
    std::vector<EditorView*> views;
};

}  // namespace crumbler_vst3
