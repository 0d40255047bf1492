#include "hosting/lv2/bridged_effect.h"

#include <cstdio>

#include "hosting/bridged_record.h"

namespace host {

vst::AEffect* BridgedEffect::create(std::shared_ptr<Lv2Plugin> plugin, vst::HostCallback host) {
    auto* effect = new BridgedEffect(std::move(plugin), host);
    return &effect->record;
}

BridgedEffect::BridgedEffect(std::shared_ptr<Lv2Plugin> lv2Plugin, vst::HostCallback hostCallback)
    : plugin(std::move(lv2Plugin)), host(hostCallback) {
    for (const Lv2Port& port : plugin->ports()) {
        portValues.push_back(port.defaultValue);
        if (port.kind == Lv2Port::Kind::controlInput) parameterPorts.push_back(port.index);
        if (port.kind == Lv2Port::Kind::audioInput) audioInputs.push_back(port.index);
        if (port.kind == Lv2Port::Kind::audioOutput) audioOutputs.push_back(port.index);
    }
    // Hosts answer the rate while the effect is made; it may change before resume.
    const vst::IntPtr rate = host(nullptr, vst::audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
    if (rate > 0) sampleRate = static_cast<float>(rate);

    bindBridgedRecord(record, this);
    record.numPrograms = static_cast<vst::Int32>(plugin->presets().size());
    record.numParams = static_cast<vst::Int32>(parameterPorts.size());
    record.numInputs = static_cast<vst::Int32>(audioInputs.size());
    record.numOutputs = static_cast<vst::Int32>(audioOutputs.size());
    record.flags = vst::effFlagsCanReplacing | (plugin->x11Ui() ? vst::effFlagsHasEditor : 0);
    record.version = plugin->minorVersion() > 0 ? plugin->minorVersion() : 0;
}

BridgedEffect::~BridgedEffect() {
    ui.reset();
    suspend();
    if (instance != nullptr) lilv_instance_free(instance);
}

BridgedEffect* BridgedEffect::of(vst::AEffect* e) {
    if (e == nullptr || e->magic != vst::kEffectMagic) return nullptr;
    return static_cast<BridgedEffect*>(e->object);
}

vst::IntPtr BridgedEffect::dispatch(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value,
                                    void* ptr, float opt) {
    const auto validParameter = [&] {
        return index >= 0 && static_cast<std::size_t>(index) < parameterPorts.size();
    };
    switch (opcode) {
        case vst::effSetProgram: setProgram(value); return 0;
        case vst::effGetProgram: return currentProgram;
        case vst::effGetProgramName:
            copyBridgedText(ptr,
                            currentProgram >= 0
                                ? plugin->presets()[static_cast<std::size_t>(currentProgram)].label
                                : "");
            return 0;
        case vst::effGetProgramNameIndexed:
            if (index < 0 || static_cast<std::size_t>(index) >= plugin->presets().size()) return 0;
            copyBridgedText(ptr, plugin->presets()[static_cast<std::size_t>(index)].label);
            return 1;
        case vst::effGetParamName:
            if (validParameter()) copyBridgedText(ptr, plugin->ports()[parameterPorts[index]].name);
            return 0;
        case vst::effGetParamDisplay:
            if (validParameter()) copyBridgedText(ptr, display(index));
            return 0;
        case vst::effGetParamLabel:
            if (validParameter()) copyBridgedText(ptr, "");
            return 0;
        case vst::effCanBeAutomated: return validParameter() ? 1 : 0;
        case vst::effSetSampleRate: sampleRate = opt; return 0;
        case vst::effMainsChanged:
            if (value != 0)
                resume();
            else
                suspend();
            return 0;
        case vst::effGetEffectName:
        case vst::effGetProductString: copyBridgedText(ptr, plugin->name()); return 1;
        case vst::effGetVendorString: copyBridgedText(ptr, plugin->author()); return 1;
        case vst::effCanDo: return bridgedCanDo(ptr);
        case vst::effVendorSpecific: {
            const std::optional<float> factor = requestedScale(index, value, opt);
            if (!factor) return 0;
            scaleFactor = *factor;
            return 1;
        }
        case vst::effEditOpen: return openEditor(ptr) ? 1 : 0;
        case vst::effEditClose: ui.reset(); return 0;
        case vst::effEditIdle:
            if (ui && !ui->idle()) ui.reset();
            return 0;
        case vst::effEditGetRect:
            if (ptr == nullptr || !ui || ui->width() <= 0 || ui->height() <= 0) return 0;
            editorRect = {0, 0, static_cast<std::int16_t>(ui->height()),
                          static_cast<std::int16_t>(ui->width())};
            *static_cast<vst::ERect**>(ptr) = &editorRect;
            return 1;
        default: return 0;
    }
}

void BridgedEffect::setParameter(vst::Int32 index, float normalized) {
    if (index < 0 || static_cast<std::size_t>(index) >= parameterPorts.size()) return;
    const std::uint32_t port = parameterPorts[static_cast<std::size_t>(index)];
    const Lv2Port& facts = plugin->ports()[port];
    portValues[port] = facts.minimum + normalized * (facts.maximum - facts.minimum);
    if (ui) ui->portEvent(port, portValues[port]);
}

float BridgedEffect::getParameter(vst::Int32 index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= parameterPorts.size()) return 0.0f;
    const std::uint32_t port = parameterPorts[static_cast<std::size_t>(index)];
    const Lv2Port& facts = plugin->ports()[port];
    const float range = facts.maximum - facts.minimum;
    return range != 0.0f ? (portValues[port] - facts.minimum) / range : 0.0f;
}

std::string BridgedEffect::display(vst::Int32 index) const {
    const std::uint32_t port = parameterPorts[static_cast<std::size_t>(index)];
    for (const auto& [value, label] : plugin->ports()[port].scalePoints)
        if (value == portValues[port]) return label;
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(portValues[port]));
    return number;
}

void BridgedEffect::setProgram(vst::IntPtr index) {
    if (index < 0 || static_cast<std::size_t>(index) >= plugin->presets().size()) return;
    currentProgram = static_cast<vst::Int32>(index);
    plugin->applyPreset(static_cast<std::size_t>(index), [this](const char* symbol, float value) {
        for (std::size_t i = 0; i < parameterPorts.size(); ++i) {
            if (plugin->ports()[parameterPorts[i]].symbol == symbol) {
                portValues[parameterPorts[i]] = value;
                if (ui) ui->portEvent(parameterPorts[i], value);
            }
        }
    });
}

void BridgedEffect::resume() {
    if (instance != nullptr && instanceRate != static_cast<double>(sampleRate) && !active) {
        lilv_instance_free(instance);
        instance = nullptr;
    }
    if (instance == nullptr) {
        instanceRate = static_cast<double>(sampleRate);
        instance = plugin->newInstance(instanceRate);
        if (instance == nullptr) return;
        for (const Lv2Port& port : plugin->ports()) {
            const bool control = port.kind == Lv2Port::Kind::controlInput ||
                                 port.kind == Lv2Port::Kind::controlOutput;
            lilv_instance_connect_port(instance, port.index,
                                       control ? &portValues[port.index] : nullptr);
        }
    }
    if (!active) lilv_instance_activate(instance);
    active = true;
}

void BridgedEffect::suspend() {
    if (active) lilv_instance_deactivate(instance);
    active = false;
}

void BridgedEffect::process(float** inputs, float** outputs, vst::Int32 frames) {
    if (frames <= 0) return;
    if (!active) resume();
    if (instance == nullptr) return;
    for (std::size_t i = 0; i < audioInputs.size(); ++i)
        lilv_instance_connect_port(instance, audioInputs[i], inputs[i]);
    for (std::size_t i = 0; i < audioOutputs.size(); ++i)
        lilv_instance_connect_port(instance, audioOutputs[i], outputs[i]);
    lilv_instance_run(instance, static_cast<std::uint32_t>(frames));
}

bool BridgedEffect::openEditor(void* parent) {
    std::string error;
    ui.reset();
    ui = Lv2UiHost::open(*plugin, parent, {sampleRate, scaleFactor}, *this, error);
    if (!ui) {
        std::fprintf(stderr, "crumbler-host: %s\n", error.c_str());
        return false;
    }
    for (const std::uint32_t port : parameterPorts) ui->portEvent(port, portValues[port]);
    return true;
}

std::optional<vst::Int32> BridgedEffect::parameterOfPort(std::uint32_t port) const {
    for (std::size_t i = 0; i < parameterPorts.size(); ++i)
        if (parameterPorts[i] == port) return static_cast<vst::Int32>(i);
    return std::nullopt;
}

void BridgedEffect::uiWrote(std::uint32_t port, float value) {
    const std::optional<vst::Int32> index = parameterOfPort(port);
    if (!index) return;
    portValues[port] = value;
    tellHost(vst::audioMasterAutomate, *index, getParameter(*index));
}

void BridgedEffect::uiTouched(std::uint32_t port, bool grabbed) {
    const std::optional<vst::Int32> index = parameterOfPort(port);
    if (index) tellHost(grabbed ? vst::audioMasterBeginEdit : vst::audioMasterEndEdit, *index);
}

vst::IntPtr BridgedEffect::tellHost(vst::Int32 opcode, vst::Int32 index, float opt) {
    return host(&record, opcode, index, 0, nullptr, opt);
}

}  // namespace host
