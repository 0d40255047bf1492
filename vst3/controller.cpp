#include "vst3/controller.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/factory_programs.h"
#include "parameters/parameter_model.h"
#include "parameters/parameter_parse.h"
#include "parameters/parameter_text.h"
#include "vst3/abi/vst3_text.h"
#include "vst3/editor_view.h"
#include "vst3/parameter_ids.h"
#include "vst3/parameter_mapping.h"
#include "vst3/rate_message.h"
#include "vst3/state_stream.h"

namespace crumbler_vst3 {

namespace {

constexpr const char* kProgramTitle = "Program";
constexpr const char* kBypassTitle = "Bypass";
constexpr const char* kBypassTexts[2] = {"Off", "On"};
constexpr int kLastProgram = kNumPrograms - 1;

double clamped(double value) { return value >= 0.0 ? std::min(value, 1.0) : 0.0; }

void fill(vst3::ParameterInfo& info, vst3::ParamID id, const char* title, const char* units,
          vst3::Int32 steps, double defaultValue, vst3::Int32 flags) {
    info = {};
    info.id = id;
    vst3::copyToUtf16(info.title, vst3::kString128Length, title);
    vst3::copyToUtf16(info.shortTitle, vst3::kString128Length, title);
    vst3::copyToUtf16(info.units, vst3::kString128Length, units);
    info.stepCount = steps;
    info.defaultNormalizedValue = defaultValue;
    info.unitId = vst3::kRootUnitId;
    info.flags = flags;
}

bool isOurList(vst3::ProgramListID listId, vst3::Int32 program) {
    return listId == kFactoryProgramList && program >= 0 && program < kNumPrograms;
}

bool sameIgnoringCase(const std::string& a, const char* b) {
    const std::size_t length = std::strlen(b);
    if (a.size() != length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Without the blanks around it that a host's text field may leave.
std::string trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

Controller::Controller() : store(core::EffectCore::StoreOnly{}), sampleRate(kDefaultRate) {
    core::storeFactoryPrograms(store);
    store.selectProgram(0);
    store.setListener(this);
}

Controller::~Controller() { releaseHandler(); }

vst3::TResult Controller::queryInterface(const char* wanted, void** obj) {
    return vst3::lookUpInterface(
        wanted, obj,
        {{vst3::FUnknown::iid, static_cast<vst3::IEditController*>(this)},
         {vst3::IPluginBase::iid, static_cast<vst3::IEditController*>(this)},
         {vst3::IEditController::iid, static_cast<vst3::IEditController*>(this)},
         {vst3::IUnitInfo::iid, static_cast<vst3::IUnitInfo*>(this)},
         {vst3::IConnectionPoint::iid, static_cast<vst3::IConnectionPoint*>(this)}});
}

vst3::UInt32 Controller::release() {
    const vst3::UInt32 left = references.drop();
    if (left == 0) delete this;
    return left;
}

vst3::TResult Controller::initialize(vst3::FUnknown* /*context*/) { return vst3::kResultOk; }

vst3::TResult Controller::terminate() {
    releaseHandler();
    processor = nullptr;
    return vst3::kResultOk;
}

void Controller::releaseHandler() {
    if (handler != nullptr) handler->release();
    handler = nullptr;
}

vst3::TResult Controller::setComponentState(vst3::IBStream* state) {
    return readState(state, store, bypassed);
}

vst3::TResult Controller::setState(vst3::IBStream* state) {
    return state != nullptr ? vst3::kResultOk : vst3::kInvalidArgument;
}

vst3::TResult Controller::getState(vst3::IBStream* state) {
    return state != nullptr ? vst3::kResultOk : vst3::kInvalidArgument;
}

vst3::Int32 Controller::getParameterCount() { return kNumVst3Parameters; }

vst3::TResult Controller::getParameterInfo(vst3::Int32 paramIndex, vst3::ParameterInfo& info) {
    if (paramIndex >= 0 && paramIndex < kNumParams) {
        const parameters::Descriptor& parameter = parameters::kDescriptors[paramIndex];
        const int steps = stepCount(paramIndex);
        fill(info, static_cast<vst3::ParamID>(paramIndex), parameter.name, parameter.label, steps,
             core::factoryPrograms()[0].values[paramIndex],
             vst3::ParameterInfo::kCanAutomate | (steps > 0 ? vst3::ParameterInfo::kIsList : 0));
        return vst3::kResultOk;
    }
    if (paramIndex == static_cast<vst3::Int32>(kProgramParameter)) {
        fill(info, kProgramParameter, kProgramTitle, "", kLastProgram, 0.0,
             vst3::ParameterInfo::kIsProgramChange | vst3::ParameterInfo::kIsList);
        return vst3::kResultOk;
    }
    if (paramIndex == static_cast<vst3::Int32>(kBypassParameter)) {
        fill(info, kBypassParameter, kBypassTitle, "", 1, 0.0,
             vst3::ParameterInfo::kCanAutomate | vst3::ParameterInfo::kIsBypass);
        return vst3::kResultOk;
    }
    return vst3::kInvalidArgument;
}

vst3::TResult Controller::getParamStringByValue(vst3::ParamID id, vst3::ParamValue valueNormalized,
                                                vst3::Char16* string) {
    if (string == nullptr) return vst3::kInvalidArgument;
    if (isEffectParameter(id)) {
        const int index = static_cast<int>(id);
        char text[parameters::kMaxTextLength + 1] = {};
        parameters::formatText(index, fromHost(index, valueNormalized),
                               static_cast<float>(sampleRate), text, false);
        vst3::copyToUtf16(string, vst3::kString128Length, text);
        return vst3::kResultOk;
    }
    if (id == kProgramParameter) {
        vst3::copyToUtf16(string, vst3::kString128Length,
                          store.programName(programOf(valueNormalized)));
        return vst3::kResultOk;
    }
    if (id == kBypassParameter) {
        vst3::copyToUtf16(string, vst3::kString128Length,
                          kBypassTexts[bypassOf(valueNormalized) ? 1 : 0]);
        return vst3::kResultOk;
    }
    return vst3::kInvalidArgument;
}

vst3::TResult Controller::getParamValueByString(vst3::ParamID id, vst3::Char16* string,
                                                vst3::ParamValue& valueNormalized) {
    if (string == nullptr) return vst3::kInvalidArgument;
    const std::string text = trimmed(vst3::toUtf8(string));
    if (isEffectParameter(id)) {
        float value = 0.0f;
        if (!parameters::parseText(static_cast<int>(id), text.c_str(),
                                   static_cast<float>(sampleRate), value))
            return vst3::kResultFalse;
        valueNormalized = value;
        return vst3::kResultOk;
    }
    if (id == kProgramParameter) {
        for (int program = 0; program < kNumPrograms; ++program) {
            if (!sameIgnoringCase(text, store.programName(program))) continue;
            valueNormalized = programValue(program);
            return vst3::kResultOk;
        }
        return vst3::kResultFalse;
    }
    if (id == kBypassParameter) {
        for (int state = 0; state < 2; ++state) {
            if (!sameIgnoringCase(text, kBypassTexts[state])) continue;
            valueNormalized = state;
            return vst3::kResultOk;
        }
        return vst3::kResultFalse;
    }
    return vst3::kInvalidArgument;
}

// Plain values: a switch's step, the program's number, the bypass as 0 or
// 1, and a continuous parameter's normalized value itself.
vst3::ParamValue Controller::normalizedParamToPlain(vst3::ParamID id,
                                                    vst3::ParamValue valueNormalized) {
    if (isEffectParameter(id)) {
        const int index = static_cast<int>(id);
        const int steps = stepCount(index);
        const double stored = fromHost(index, valueNormalized);
        return steps > 0 ? stored * steps : stored;
    }
    if (id == kProgramParameter) return programOf(valueNormalized);
    if (id == kBypassParameter) return bypassOf(valueNormalized) ? 1.0 : 0.0;
    return 0.0;
}

vst3::ParamValue Controller::plainParamToNormalized(vst3::ParamID id, vst3::ParamValue plainValue) {
    if (isEffectParameter(id)) {
        const int steps = stepCount(static_cast<int>(id));
        return steps > 0 ? clamped(plainValue / steps) : clamped(plainValue);
    }
    if (id == kProgramParameter) return clamped(plainValue / kLastProgram);
    if (id == kBypassParameter) return clamped(plainValue);
    return 0.0;
}

vst3::ParamValue Controller::getParamNormalized(vst3::ParamID id) {
    if (isEffectParameter(id)) return store.parameter(static_cast<int>(id));
    if (id == kProgramParameter) return programValue(store.currentProgram());
    if (id == kBypassParameter) return bypassed ? 1.0 : 0.0;
    return 0.0;
}

vst3::TResult Controller::setParamNormalized(vst3::ParamID id, vst3::ParamValue value) {
    if (isEffectParameter(id)) {
        const int index = static_cast<int>(id);
        store.setParameter(index, fromHost(index, value));
        return vst3::kResultOk;
    }
    if (id == kProgramParameter) {
        const int program = programOf(value);
        if (program == store.currentProgram()) return vst3::kResultOk;
        float before[kNumParams];
        for (int index = 0; index < kNumParams; ++index) before[index] = store.parameter(index);
        store.selectProgram(program);
        tellHostOfChanges(before);
        return vst3::kResultOk;
    }
    if (id == kBypassParameter) {
        bypassed = bypassOf(value);
        return vst3::kResultOk;
    }
    return vst3::kInvalidArgument;
}

vst3::TResult Controller::setComponentHandler(vst3::IComponentHandler* newHandler) {
    if (newHandler == handler) return vst3::kResultOk;
    if (newHandler != nullptr) newHandler->addRef();
    releaseHandler();
    handler = newHandler;
    return vst3::kResultOk;
}

vst3::IPlugView* Controller::createView(vst3::FIDString name) {
    if (name == nullptr || std::strcmp(name, vst3::kEditorViewType) != 0) return nullptr;
    try {
        return new EditorView(*this);
    } catch (...) {
        return nullptr;
    }
}

vst3::TResult Controller::getUnitInfo(vst3::Int32 unitIndex, vst3::UnitInfo& info) {
    if (unitIndex != 0) return vst3::kInvalidArgument;
    info = {};
    info.id = vst3::kRootUnitId;
    info.parentUnitId = vst3::kNoParentUnitId;
    vst3::copyToUtf16(info.name, vst3::kString128Length, "Root");
    info.programListId = kFactoryProgramList;
    return vst3::kResultOk;
}

vst3::TResult Controller::getProgramListInfo(vst3::Int32 listIndex, vst3::ProgramListInfo& info) {
    if (listIndex != 0) return vst3::kInvalidArgument;
    info = {};
    info.id = kFactoryProgramList;
    vst3::copyToUtf16(info.name, vst3::kString128Length, "Factory Programs");
    info.programCount = kNumPrograms;
    return vst3::kResultOk;
}

vst3::TResult Controller::getProgramName(vst3::ProgramListID listId, vst3::Int32 programIndex,
                                         vst3::Char16* name) {
    if (name == nullptr || !isOurList(listId, programIndex)) return vst3::kInvalidArgument;
    vst3::copyToUtf16(name, vst3::kString128Length, store.programName(programIndex));
    return vst3::kResultOk;
}

vst3::TResult Controller::getProgramInfo(vst3::ProgramListID /*listId*/,
                                         vst3::Int32 /*programIndex*/,
                                         const vst3::Char8* /*attributeId*/,
                                         vst3::Char16* /*attributeValue*/) {
    return vst3::kResultFalse;
}

vst3::TResult Controller::hasProgramPitchNames(vst3::ProgramListID /*listId*/,
                                               vst3::Int32 /*programIndex*/) {
    return vst3::kResultFalse;
}

vst3::TResult Controller::getProgramPitchName(vst3::ProgramListID /*listId*/,
                                              vst3::Int32 /*programIndex*/,
                                              vst3::Int16 /*midiPitch*/, vst3::Char16* /*name*/) {
    return vst3::kResultFalse;
}

vst3::TResult Controller::selectUnit(vst3::UnitID unitId) {
    return unitId == vst3::kRootUnitId ? vst3::kResultOk : vst3::kInvalidArgument;
}

vst3::TResult Controller::getUnitByBus(vst3::MediaType /*type*/, vst3::BusDirection /*dir*/,
                                       vst3::Int32 busIndex, vst3::Int32 /*channel*/,
                                       vst3::UnitID& unitId) {
    if (busIndex != 0) return vst3::kInvalidArgument;
    unitId = vst3::kRootUnitId;
    return vst3::kResultOk;
}

// The programs are the factory's, fixed in the module.
vst3::TResult Controller::setUnitProgramData(vst3::Int32 /*listOrUnitId*/,
                                             vst3::Int32 /*programIndex*/,
                                             vst3::IBStream* /*data*/) {
    return vst3::kNotImplemented;
}

vst3::TResult Controller::connect(vst3::IConnectionPoint* other) {
    if (other == nullptr) return vst3::kInvalidArgument;
    if (processor != nullptr) return vst3::kResultFalse;
    processor = other;
    return vst3::kResultOk;
}

vst3::TResult Controller::disconnect(vst3::IConnectionPoint* other) {
    if (other == nullptr || other != processor) return vst3::kInvalidArgument;
    processor = nullptr;
    return vst3::kResultOk;
}

vst3::TResult Controller::notify(vst3::IMessage* message) {
    if (message == nullptr) return vst3::kInvalidArgument;
    return readRate(message, sampleRate) ? vst3::kResultOk : vst3::kResultFalse;
}

// Each value the program changed, as an edit of the plug-in's own. The
// interface also offers restartComponent(kParamValuesChanged), but Ardour 7
// holds its lock on the plug-in while it sets a program and takes it again
// in restartComponent, which would then wait forever; every host takes an
// edit.
void Controller::tellHostOfChanges(const float (&before)[kNumParams]) {
    if (handler == nullptr) return;
    for (int index = 0; index < kNumParams; ++index) {
        const float now = store.parameter(index);
        if (now == before[index]) continue;
        const auto id = static_cast<vst3::ParamID>(index);
        handler->beginEdit(id);
        handler->performEdit(id, now);
        handler->endEdit(id);
    }
}

bool Controller::beginEdit(int index) {
    if (handler == nullptr || !parameters::isValidIndex(index)) return false;
    return handler->beginEdit(static_cast<vst3::ParamID>(index)) == vst3::kResultOk;
}

// The host gets the value the processor will use, which for the switches
// is not where the handle was let go; the handle moves there.
void Controller::edit(int index, float value) {
    if (!parameters::isValidIndex(index)) return;
    const float stored = store.setParameter(index, value);
    if (handler != nullptr) handler->performEdit(static_cast<vst3::ParamID>(index), stored);
}

bool Controller::endEdit(int index) {
    if (handler == nullptr || !parameters::isValidIndex(index)) return false;
    return handler->endEdit(static_cast<vst3::ParamID>(index)) == vst3::kResultOk;
}

void Controller::viewOpened(EditorView* view) { views.push_back(view); }

void Controller::viewClosed(EditorView* view) { std::erase(views, view); }

void Controller::parameterStored(int index, float value) {
    for (EditorView* view : views) view->showValue(index, value);
}

}  // namespace crumbler_vst3
