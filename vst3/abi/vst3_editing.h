// The binary interface of a VST3 module, the editing side: the edit
// controller with its parameters, the host's handler that edits reach, the
// program lists, and the host's application object. The same facts and
// rules as vst3_base.h.
#pragma once

#include "vst3/abi/vst3_processing.h"

namespace vst3 {

class IPlugView;

using UnitID = Int32;
using ProgramListID = Int32;

constexpr ParamID kNoParamId = 0xFFFFFFFF;
constexpr UnitID kRootUnitId = 0;
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;

// The category hosts file edit controllers under.
constexpr const char* kComponentControllerClass = "Component Controller Class";
// IEditController::createView's one name.
constexpr const char* kEditorViewType = "editor";

struct ParameterInfo {
    enum Flags : Int32 {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,  // a list of named steps, shown as a menu
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16,
    };
    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // 0: continuous; n: n + 1 discrete values, step k at k / n.
    Int32 stepCount;
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    Int32 flags;
};
static_assert(sizeof(ParameterInfo) == 792);
static_assert(offsetof(ParameterInfo, title) == 4);
static_assert(offsetof(ParameterInfo, shortTitle) == 260);
static_assert(offsetof(ParameterInfo, units) == 516);
static_assert(offsetof(ParameterInfo, stepCount) == 772);
static_assert(offsetof(ParameterInfo, defaultNormalizedValue) == 776);
static_assert(offsetof(ParameterInfo, unitId) == 784);
static_assert(offsetof(ParameterInfo, flags) == 788);

// IComponentHandler::restartComponent's flags: what the host must read again.
enum RestartFlags : Int32 {
    kReloadComponent = 1 << 0,
    kIoChanged = 1 << 1,
    kParamValuesChanged = 1 << 2,
    kLatencyChanged = 1 << 3,
    kParamTitlesChanged = 1 << 4,
};

// The host's side of editing: every user change of a parameter reaches the
// host as beginEdit, performEdit (one or more), endEdit, on the UI thread.
class IComponentHandler : public FUnknown {
public:
    virtual TResult VST3_CALL beginEdit(ParamID id) = 0;
    virtual TResult VST3_CALL performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual TResult VST3_CALL endEdit(ParamID id) = 0;
    virtual TResult VST3_CALL restartComponent(Int32 flags) = 0;
    static constexpr Uid iid = makeUid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

protected:
    ~IComponentHandler() = default;
};

// The controller: parameters as the host and the editor see them. Every
// call on the host's UI thread.
class IEditController : public IPluginBase {
public:
    // The component's state (what its getState wrote), for the controller
    // to show the same values.
    virtual TResult VST3_CALL setComponentState(IBStream* state) = 0;
    virtual TResult VST3_CALL setState(IBStream* state) = 0;
    virtual TResult VST3_CALL getState(IBStream* state) = 0;
    virtual Int32 VST3_CALL getParameterCount() = 0;
    virtual TResult VST3_CALL getParameterInfo(Int32 paramIndex, ParameterInfo& info) = 0;
    virtual TResult VST3_CALL getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                    Char16* string) = 0;
    virtual TResult VST3_CALL getParamValueByString(ParamID id, Char16* string,
                                                    ParamValue& valueNormalized) = 0;
    virtual ParamValue VST3_CALL normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue VST3_CALL plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue VST3_CALL getParamNormalized(ParamID id) = 0;
    // The host sets a value (automation read back, a program, a session).
    virtual TResult VST3_CALL setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual TResult VST3_CALL setComponentHandler(IComponentHandler* handler) = 0;
    // A new view of that name (kEditorViewType), one reference; null for none.
    virtual IPlugView* VST3_CALL createView(FIDString name) = 0;
    static constexpr Uid iid = makeUid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);

protected:
    ~IEditController() = default;
};

enum KnobModes : Int32 { kCircularMode = 0, kRelativCircularMode, kLinearMode };

class IEditController2 : public FUnknown {
public:
    virtual TResult VST3_CALL setKnobMode(Int32 mode) = 0;
    virtual TResult VST3_CALL openHelp(TBool onlyCheck) = 0;
    virtual TResult VST3_CALL openAboutBox(TBool onlyCheck) = 0;
    static constexpr Uid iid = makeUid(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);

protected:
    ~IEditController2() = default;
};

struct UnitInfo {
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};
static_assert(sizeof(UnitInfo) == 268);
static_assert(offsetof(UnitInfo, name) == 8);
static_assert(offsetof(UnitInfo, programListId) == 264);

struct ProgramListInfo {
    ProgramListID id;
    String128 name;
    Int32 programCount;
};
static_assert(sizeof(ProgramListInfo) == 264);
static_assert(offsetof(ProgramListInfo, name) == 4);
static_assert(offsetof(ProgramListInfo, programCount) == 260);

// The controller's units and their program lists, by which hosts show the
// programs by name.
class IUnitInfo : public FUnknown {
public:
    virtual Int32 VST3_CALL getUnitCount() = 0;
    virtual TResult VST3_CALL getUnitInfo(Int32 unitIndex, UnitInfo& info) = 0;
    virtual Int32 VST3_CALL getProgramListCount() = 0;
    virtual TResult VST3_CALL getProgramListInfo(Int32 listIndex, ProgramListInfo& info) = 0;
    virtual TResult VST3_CALL getProgramName(ProgramListID listId, Int32 programIndex,
                                             Char16* name) = 0;
    virtual TResult VST3_CALL getProgramInfo(ProgramListID listId, Int32 programIndex,
                                             const Char8* attributeId, Char16* attributeValue) = 0;
    virtual TResult VST3_CALL hasProgramPitchNames(ProgramListID listId, Int32 programIndex) = 0;
    virtual TResult VST3_CALL getProgramPitchName(ProgramListID listId, Int32 programIndex,
                                                  Int16 midiPitch, Char16* name) = 0;
    virtual UnitID VST3_CALL getSelectedUnit() = 0;
    virtual TResult VST3_CALL selectUnit(UnitID unitId) = 0;
    virtual TResult VST3_CALL getUnitByBus(MediaType type, BusDirection dir, Int32 busIndex,
                                           Int32 channel, UnitID& unitId) = 0;
    virtual TResult VST3_CALL setUnitProgramData(Int32 listOrUnitId, Int32 programIndex,
                                                 IBStream* data) = 0;
    static constexpr Uid iid = makeUid(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);

protected:
    ~IUnitInfo() = default;
};

// The host application, the context initialize gets.
class IHostApplication : public FUnknown {
public:
    virtual TResult VST3_CALL getName(Char16* name) = 0;
    virtual TResult VST3_CALL createInstance(char* cid, char* iid, void** obj) = 0;
    static constexpr Uid iid = makeUid(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);

protected:
    ~IHostApplication() = default;
};

}  // namespace vst3
