#include "hosting/clap/clap_bridged_effect.h"

#include <cstdio>

#include "hosting/bridged_record.h"

namespace host {

vst::AEffect* ClapBridgedEffect::create(std::shared_ptr<ClapModule> module,
                                        vst::HostCallback host) {
    std::string error;
    std::unique_ptr<ClapInstance> instance = ClapInstance::create(std::move(module), error);
    if (!instance) {
        std::fprintf(stderr, "crumbler-host: %s\n", error.c_str());
        return nullptr;
    }
    auto* effect = new ClapBridgedEffect(std::move(instance), host);
    return &effect->record;
}

ClapBridgedEffect::ClapBridgedEffect(std::unique_ptr<ClapInstance> clapInstance,
                                     vst::HostCallback hostCallback)
    : instance(std::move(clapInstance)), host(hostCallback), presets(instance->module().presets()) {
    const vst::IntPtr rate = host(nullptr, vst::audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
    if (rate > 0) sampleRate = static_cast<float>(rate);

    bindBridgedRecord(record, this);
    record.numPrograms = static_cast<vst::Int32>(presets.size());
    record.numParams = static_cast<vst::Int32>(instance->parameters().size());
    record.numInputs = 2;
    record.numOutputs = 2;
    record.flags =
        vst::effFlagsCanReplacing | (instance->gui() != nullptr ? vst::effFlagsHasEditor : 0);
}

ClapBridgedEffect* ClapBridgedEffect::of(vst::AEffect* e) {
    if (e == nullptr || e->magic != vst::kEffectMagic) return nullptr;
    return static_cast<ClapBridgedEffect*>(e->object);
}

bool ClapBridgedEffect::validParameter(vst::Int32 index) const {
    return index >= 0 && static_cast<std::size_t>(index) < instance->parameters().size();
}

vst::IntPtr ClapBridgedEffect::dispatch(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value,
                                        void* ptr, float opt) {
    const clap::PluginDescriptor& descriptor = instance->module().descriptor();
    switch (opcode) {
        case vst::effSetProgram: setProgram(value); return 0;
        case vst::effGetProgram: return currentProgram;
        case vst::effGetProgramName:
            copyBridgedText(ptr, currentProgram >= 0
                                     ? presets[static_cast<std::size_t>(currentProgram)].name
                                     : "");
            return 0;
        case vst::effGetProgramNameIndexed:
            if (index < 0 || static_cast<std::size_t>(index) >= presets.size()) return 0;
            copyBridgedText(ptr, presets[static_cast<std::size_t>(index)].name);
            return 1;
        case vst::effGetParamName:
            if (validParameter(index))
                copyBridgedText(ptr, instance->parameters()[static_cast<std::size_t>(index)].name);
            return 0;
        case vst::effGetParamDisplay:
            if (validParameter(index)) {
                const clap::Id id = instance->parameters()[static_cast<std::size_t>(index)].id;
                copyBridgedText(ptr,
                                instance->text(id, instance->value(id).value_or(0.0)).value_or(""));
            }
            return 0;
        case vst::effGetParamLabel: copyBridgedText(ptr, ""); return 0;
        case vst::effCanBeAutomated: return validParameter(index) ? 1 : 0;
        case vst::effSetSampleRate: sampleRate = opt; return 0;
        case vst::effSetBlockSize: blockSize = static_cast<vst::Int32>(value); return 0;
        case vst::effMainsChanged:
            if (value != 0)
                resume();
            else
                suspend();
            return 0;
        case vst::effGetEffectName:
        case vst::effGetProductString: copyBridgedText(ptr, descriptor.name); return 1;
        case vst::effGetVendorString:
            copyBridgedText(ptr, descriptor.vendor != nullptr ? descriptor.vendor : "");
            return 1;
        case vst::effCanDo: return bridgedCanDo(ptr);
        case vst::effVendorSpecific: {
            const std::optional<float> factor = requestedScale(index, value, opt);
            if (!factor) return 0;
            scaleFactor = *factor;
            if (instance->isEditorOpen() && instance->gui() != nullptr)
                instance->gui()->setScale(&instance->plugin(), static_cast<double>(*factor));
            return 1;
        }
        case vst::effEditOpen: {
            std::string error;
            const std::optional<double> scale =
                scaleFactor > 0.0f ? std::optional<double>(scaleFactor) : std::nullopt;
            if (instance->openEditor(ptr, scale, error)) return 1;
            std::fprintf(stderr, "crumbler-host: %s\n", error.c_str());
            return 0;
        }
        case vst::effEditClose: instance->closeEditor(); return 0;
        case vst::effEditIdle:
            instance->pollDescriptors(0);
            instance->runTimers();
            reportEditorEvents();
            return 0;
        case vst::effEditGetRect: {
            const auto size = instance->editorSize();
            if (ptr == nullptr || !size) return 0;
            editorRect = {0, 0, static_cast<std::int16_t>(size->second),
                          static_cast<std::int16_t>(size->first)};
            *static_cast<vst::ERect**>(ptr) = &editorRect;
            return 1;
        }
        default: return 0;
    }
}

void ClapBridgedEffect::setParameter(vst::Int32 index, float normalized) {
    if (!validParameter(index)) return;
    const clap::ParamInfo& info = instance->parameters()[static_cast<std::size_t>(index)];
    const double plain =
        info.minValue + static_cast<double>(normalized) * (info.maxValue - info.minValue);
    instance->queueValue(info.id, plain);
    // Between blocks the plug-in takes the value at once, as at the start of
    // the next block.
    if (!instance->isProcessing()) instance->flush();
}

float ClapBridgedEffect::getParameter(vst::Int32 index) const {
    if (!validParameter(index)) return 0.0f;
    const clap::ParamInfo& info = instance->parameters()[static_cast<std::size_t>(index)];
    const double range = info.maxValue - info.minValue;
    const double plain = instance->value(info.id).value_or(info.minValue);
    return range != 0.0 ? static_cast<float>((plain - info.minValue) / range) : 0.0f;
}

void ClapBridgedEffect::setProgram(vst::IntPtr index) {
    if (index < 0 || static_cast<std::size_t>(index) >= presets.size()) return;
    if (instance->loadPreset(presets[static_cast<std::size_t>(index)]))
        currentProgram = static_cast<vst::Int32>(index);
}

void ClapBridgedEffect::resume() {
    if (instance->isActive() && instance->sampleRate() == static_cast<double>(sampleRate)) return;
    instance->deactivate();
    instance->activate(static_cast<double>(sampleRate),
                       static_cast<std::uint32_t>(std::max<vst::Int32>(blockSize, 1)));
}

void ClapBridgedEffect::suspend() { instance->deactivate(); }

void ClapBridgedEffect::process(float** inputs, float** outputs, vst::Int32 frames) {
    if (frames <= 0) return;
    if (!instance->isActive()) resume();
    instance->process(inputs, outputs, static_cast<std::uint32_t>(frames));
}

// What the editor sent the host, as a VST 2.4 editor tells it.
void ClapBridgedEffect::reportEditorEvents() {
    for (const ClapOutputEvent& event : instance->takeOutputEvents()) {
        vst::Int32 index = -1;
        for (std::size_t i = 0; i < instance->parameters().size(); ++i)
            if (instance->parameters()[i].id == event.paramId) index = static_cast<vst::Int32>(i);
        if (index < 0) continue;
        if (event.type == clap::kEventParamGestureBegin)
            host(&record, vst::audioMasterBeginEdit, index, 0, nullptr, 0.0f);
        else if (event.type == clap::kEventParamGestureEnd)
            host(&record, vst::audioMasterEndEdit, index, 0, nullptr, 0.0f);
        else if (event.type == clap::kEventParamValue)
            host(&record, vst::audioMasterAutomate, index, 0, nullptr, getParameter(index));
    }
}

}  // namespace host
