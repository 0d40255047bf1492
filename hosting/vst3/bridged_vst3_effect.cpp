#include "hosting/vst3/bridged_vst3_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "hosting/bridged_record.h"
#include "hosting/vst3/view_frame.h"
#include "vst3/abi/vst3_text.h"

namespace host {

namespace {

// Every parameter may change once per block between two blocks.
constexpr std::size_t kQueuePoints = 64;

}  // namespace

vst::AEffect* BridgedVst3Effect::create(std::shared_ptr<Vst3Module> module,
                                        vst::HostCallback host) {
    std::unique_ptr<BridgedVst3Effect> effect(new BridgedVst3Effect(host));
    std::string error;
    if (!effect->make(std::move(module), error)) {
        std::fprintf(stderr, "crumbler-host: %s\n", error.c_str());
        return nullptr;
    }
    return &effect.release()->record;
}

BridgedVst3Effect::BridgedVst3Effect(vst::HostCallback hostCallback) : host(hostCallback) {}

bool BridgedVst3Effect::make(std::shared_ptr<Vst3Module> module, std::string& error) {
    instance =
        Vst3Instance::create(module, error, [this](const ControllerEvent& event) { heard(event); });
    if (!instance) return false;
    programParameter = instance->parameterWith(vst3::ParameterInfo::kIsProgramChange);
    bypassParameter = instance->parameterWith(vst3::ParameterInfo::kIsBypass);
    for (const vst3::ParameterInfo& info : instance->parameters())
        if (&info != programParameter && &info != bypassParameter &&
            (info.flags & vst3::ParameterInfo::kIsHidden) == 0)
            exposed.push_back(&info);
    blockChanges = std::make_unique<ParameterChanges>(instance->parameters().size(), kQueuePoints);
    if (Held<vst3::IUnitInfo> units = queryOf<vst3::IUnitInfo>(instance->controller())) {
        vst3::UnitInfo unit{};
        vst3::ProgramListInfo list{};
        if (programParameter != nullptr && units->getUnitInfo(0, unit) == vst3::kResultOk &&
            unit.programListId >= 0) {
            for (vst3::Int32 i = 0; i < units->getProgramListCount(); ++i) {
                if (units->getProgramListInfo(i, list) != vst3::kResultOk ||
                    list.id != unit.programListId)
                    continue;
                programList = list.id;
                programCount = list.programCount;
            }
        }
    }
    // Hosts answer the rate while the effect is made; it may change before resume.
    const vst::IntPtr rate = host(nullptr, vst::audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
    if (rate > 0) sampleRate = static_cast<float>(rate);

    Held<vst3::IPlugView> probe(instance->controller()->createView(vst3::kEditorViewType));
    bindBridgedRecord(record, this);
    record.numPrograms = programCount;
    record.numParams = static_cast<vst::Int32>(exposed.size());
    record.numInputs = 2;
    record.numOutputs = 2;
    record.flags = vst::effFlagsCanReplacing | (probe ? vst::effFlagsHasEditor : 0);
    return true;
}

BridgedVst3Effect::~BridgedVst3Effect() {
    closeEditor();
    instance.reset();
}

BridgedVst3Effect* BridgedVst3Effect::of(vst::AEffect* e) {
    if (e == nullptr || e->magic != vst::kEffectMagic) return nullptr;
    return static_cast<BridgedVst3Effect*>(e->object);
}

vst::IntPtr BridgedVst3Effect::dispatch(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value,
                                        void* ptr, float opt) {
    const auto validParameter = [&] {
        return index >= 0 && static_cast<std::size_t>(index) < exposed.size();
    };
    const Vst3Class& effectClass = instance->module().effectClass();
    switch (opcode) {
        case vst::effSetProgram: setProgram(value); return 0;
        case vst::effGetProgram: return currentProgram();
        case vst::effGetProgramName: copyBridgedText(ptr, programName(currentProgram())); return 0;
        case vst::effGetProgramNameIndexed:
            if (index < 0 || index >= programCount) return 0;
            copyBridgedText(ptr, programName(index));
            return 1;
        case vst::effGetParamName:
            if (validParameter()) copyBridgedText(ptr, vst3::toUtf8(exposed[index]->title));
            return 0;
        case vst::effGetParamLabel:
            if (validParameter()) copyBridgedText(ptr, vst3::toUtf8(exposed[index]->units));
            return 0;
        case vst::effGetParamDisplay:
            if (validParameter()) copyBridgedText(ptr, display(index));
            return 0;
        case vst::effCanBeAutomated:
            return validParameter() &&
                           (exposed[index]->flags & vst3::ParameterInfo::kCanAutomate) != 0
                       ? 1
                       : 0;
        case vst::effSetSampleRate: sampleRate = opt; return 0;
        case vst::effSetBlockSize: blockSize = static_cast<vst::Int32>(value); return 0;
        case vst::effMainsChanged:
            if (value != 0)
                resume();
            else
                suspend();
            return 0;
        case vst::effGetEffectName:
        case vst::effGetProductString: copyBridgedText(ptr, effectClass.name); return 1;
        case vst::effGetVendorString:
            copyBridgedText(ptr, effectClass.vendor.empty() ? instance->module().factoryVendor()
                                                            : effectClass.vendor);
            return 1;
        case vst::effGetPlugCategory: return vst::kPlugCategEffect;
        case vst::effSetBypass:
            if (bypassParameter == nullptr) return 0;
            instance->controller()->setParamNormalized(bypassParameter->id, value != 0 ? 1.0 : 0.0);
            queueChange(bypassParameter->id, value != 0 ? 1.0 : 0.0);
            return 1;
        case vst::effCanDo: return bridgedCanDo(ptr);
        case vst::effVendorSpecific: {
            const std::optional<float> factor = requestedScale(index, value, opt);
            if (!factor) return 0;
            scaleFactor = *factor;
            if (Held<vst3::IPlugViewContentScaleSupport> scaling =
                    queryOf<vst3::IPlugViewContentScaleSupport>(view.get()))
                scaling->setContentScaleFactor(*factor);
            return 1;
        }
        case vst::effEditOpen: return openEditor(ptr) ? 1 : 0;
        case vst::effEditClose: closeEditor(); return 0;
        case vst::effEditIdle:
            if (frame) frame->pump();
            return 0;
        case vst::effEditGetRect: return editorRect(static_cast<vst::ERect**>(ptr)) ? 1 : 0;
        default: return 0;
    }
}

void BridgedVst3Effect::setParameter(vst::Int32 index, float normalized) {
    if (index < 0 || static_cast<std::size_t>(index) >= exposed.size()) return;
    const vst3::ParamID id = exposed[static_cast<std::size_t>(index)]->id;
    instance->controller()->setParamNormalized(id, normalized);
    queueChange(id, normalized);
}

float BridgedVst3Effect::getParameter(vst::Int32 index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= exposed.size()) return 0.0f;
    return static_cast<float>(
        instance->controller()->getParamNormalized(exposed[static_cast<std::size_t>(index)]->id));
}

std::string BridgedVst3Effect::display(vst::Int32 index) const {
    const vst3::ParamID id = exposed[static_cast<std::size_t>(index)]->id;
    vst3::String128 text = {};
    if (instance->controller()->getParamStringByValue(
            id, instance->controller()->getParamNormalized(id), text) != vst3::kResultOk)
        return {};
    return vst3::toUtf8(text);
}

void BridgedVst3Effect::setProgram(vst::IntPtr index) {
    if (programParameter == nullptr || index < 0 || index >= programCount) return;
    const vst3::ParamValue value =
        programParameter->stepCount > 0
            ? static_cast<double>(index) / static_cast<double>(programParameter->stepCount)
            : 0.0;
    instance->controller()->setParamNormalized(programParameter->id, value);
    queueChange(programParameter->id, value);
}

vst::Int32 BridgedVst3Effect::currentProgram() const {
    if (programParameter == nullptr) return -1;
    const double value = instance->controller()->getParamNormalized(programParameter->id);
    return static_cast<vst::Int32>(std::lround(value * programParameter->stepCount));
}

std::string BridgedVst3Effect::programName(vst::Int32 index) const {
    Held<vst3::IUnitInfo> units = queryOf<vst3::IUnitInfo>(instance->controller());
    vst3::String128 name = {};
    if (!units || units->getProgramName(programList, index, name) != vst3::kResultOk) return {};
    return vst3::toUtf8(name);
}

void BridgedVst3Effect::resume() {
    if (instance->active()) return;
    instance->setup(sampleRate, blockSize);
    instance->start();
}

void BridgedVst3Effect::suspend() { instance->stop(); }

void BridgedVst3Effect::queueChange(vst3::ParamID id, vst3::ParamValue value) {
    std::lock_guard<SpinLock> guard(changesLock);
    pendingChanges.emplace_back(id, value);
}

void BridgedVst3Effect::process(float** inputs, float** outputs, vst::Int32 frames) {
    if (!instance->active()) resume();
    blockChanges->clear();
    {
        std::lock_guard<SpinLock> guard(changesLock);
        for (const auto& [id, value] : pendingChanges) blockChanges->add(id, 0, value);
        pendingChanges.clear();
    }
    instance->process(inputs, outputs, frames, blockChanges.get());
}

void BridgedVst3Effect::heard(const ControllerEvent& event) {
    const std::optional<vst::Int32> index = indexOf(event.id);
    switch (event.kind) {
        case ControllerEvent::Kind::performEdit:
            queueChange(event.id, event.value);
            if (index)
                tellHost(vst::audioMasterAutomate, *index, 0, static_cast<float>(event.value));
            return;
        case ControllerEvent::Kind::beginEdit:
            if (index) tellHost(vst::audioMasterBeginEdit, *index);
            return;
        case ControllerEvent::Kind::endEdit:
            if (index) tellHost(vst::audioMasterEndEdit, *index);
            return;
        case ControllerEvent::Kind::restart: return;  // values are read when asked
    }
}

std::optional<vst::Int32> BridgedVst3Effect::indexOf(vst3::ParamID id) const {
    for (std::size_t i = 0; i < exposed.size(); ++i)
        if (exposed[i]->id == id) return static_cast<vst::Int32>(i);
    return std::nullopt;
}

bool BridgedVst3Effect::openEditor(void* parent) {
    closeEditor();
    view = Held<vst3::IPlugView>(instance->controller()->createView(vst3::kEditorViewType));
    if (!view) return false;
    if (scaleFactor > 0.0f) {
        if (Held<vst3::IPlugViewContentScaleSupport> scaling =
                queryOf<vst3::IPlugViewContentScaleSupport>(view.get()))
            scaling->setContentScaleFactor(scaleFactor);
    }
    frame = Held<ViewFrame>(new ViewFrame([this](vst3::IPlugView*, const vst3::ViewRect& size) {
        tellHost(vst::audioMasterSizeWindow, size.right - size.left, size.bottom - size.top);
        return true;
    }));
    view->setFrame(frame.get());
    // This host's windows are X11 windows on Linux and HWNDs on Windows.
    for (const char* type : {vst3::kPlatformTypeX11EmbedWindowID, vst3::kPlatformTypeHWND}) {
        if (view->isPlatformTypeSupported(type) != vst3::kResultTrue) continue;
        if (view->attached(parent, type) == vst3::kResultOk) return true;
        break;
    }
    std::fputs("crumbler-host: the VST3 view did not attach to the window\n", stderr);
    closeEditor();
    return false;
}

void BridgedVst3Effect::closeEditor() {
    if (view) {
        view->removed();
        view->setFrame(nullptr);
    }
    view.reset();
    frame.reset();
}

bool BridgedVst3Effect::editorRect(vst::ERect** out) {
    if (out == nullptr) return false;
    Held<vst3::IPlugView> asked;
    vst3::IPlugView* sized = view.get();
    // Hosts ask the size before opening too: a view made for the question.
    if (sized == nullptr) {
        asked = Held<vst3::IPlugView>(instance->controller()->createView(vst3::kEditorViewType));
        sized = asked.get();
        if (Held<vst3::IPlugViewContentScaleSupport> scaling =
                queryOf<vst3::IPlugViewContentScaleSupport>(sized);
            scaling && scaleFactor > 0.0f)
            scaling->setContentScaleFactor(scaleFactor);
    }
    vst3::ViewRect size{};
    if (sized == nullptr || sized->getSize(&size) != vst3::kResultOk) return false;
    rect = {0, 0, static_cast<std::int16_t>(size.bottom - size.top),
            static_cast<std::int16_t>(size.right - size.left)};
    *out = &rect;
    return true;
}

vst::IntPtr BridgedVst3Effect::tellHost(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value,
                                        float opt) {
    return host(&record, opcode, index, value, nullptr, opt);
}

}  // namespace host
