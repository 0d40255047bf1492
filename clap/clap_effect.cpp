#include "clap/clap_effect.h"

#include <charconv>
#include <cstring>
#include <span>

#include "clap/clap_parameters.h"
#include "clap/parameter_events.h"
#include "core/factory_programs.h"
#include "core/state_record.h"
#include "parameters/parameter_model.h"
#include "parameters/parameter_parse.h"
#include "parameters/parameter_text.h"

namespace clap_edition {

namespace {

// A number's text with its unit, as the host shows it in one field: "50 %",
// "16.0 Bits"; words ("Off", "LP") stand alone.
void writeText(int index, float stored, float sampleRate, char* text, std::uint32_t capacity) {
    char display[parameters::kMaxTextLength + 1] = {};
    parameters::formatText(index, stored, sampleRate, display, false);
    const char* label = parameters::kDescriptors[index].label;
    const bool number = (display[0] >= '0' && display[0] <= '9') || display[0] == '-';
    char joined[parameters::kMaxTextLength + 16] = {};
    std::strcpy(joined, display);
    if (number && label[0] != '\0') {
        std::strcat(joined, " ");
        std::strcat(joined, label);
    }
    std::strncpy(text, joined, capacity - 1);
    text[capacity - 1] = '\0';
}

// A factory program's number from its load key: "0" to "31" exactly.
std::optional<int> programOfKey(const char* key) {
    if (key == nullptr) return std::nullopt;
    const char* end = key + std::strlen(key);
    int program = -1;
    const auto [stop, error] = std::from_chars(key, end, program);
    if (error != std::errc{} || stop != end || end - key > 2 || program < 0 ||
        program >= kNumPrograms || (key[0] == '0' && end - key > 1))
        return std::nullopt;
    return program;
}

}  // namespace

ClapEffect::ClapEffect(const clap::Host* host, const clap::Plugin& recordTemplate)
    : plugin(recordTemplate), editor(*this), editorGui(editor, services) {
    plugin.pluginData = this;
    services.host = host;
    core::storeFactoryPrograms(effect);
    effect.selectProgram(0);
    effect.setListener(this);
}

ClapEffect::~ClapEffect() {
    editorGui.destroy();
    effect.setListener(nullptr);
}

ClapEffect* ClapEffect::of(const clap::Plugin* record) {
    if (record == nullptr || record->pluginData == nullptr) return nullptr;
    auto* effect = static_cast<ClapEffect*>(record->pluginData);
    return effect->record() == record ? effect : nullptr;
}

bool ClapEffect::init() {
    services = HostServices::lookUp(services.host);
    return true;
}

bool ClapEffect::activate(double rate) {
    if (!(rate > 0.0)) return false;
    sampleRate = static_cast<float>(rate);
    active = true;
    return true;
}

clap::ProcessStatus ClapEffect::process(const clap::Process& block) {
    sendEditorChanges(block.outEvents);
    const clap::InputEvents* in = block.inEvents;
    const std::uint32_t count = in != nullptr ? in->size(in) : 0;
    std::uint32_t next = 0;
    auto nextChange = [&](core::TimedChange& change) {
        while (next < count) {
            const std::optional<core::TimedChange> found = changeOf(in->get(in, next++));
            if (found) {
                change = *found;
                return true;
            }
        }
        return false;
    };
    const clap::AudioBuffer* input = block.audioInputsCount > 0 ? block.audioInputs : nullptr;
    const clap::AudioBuffer* output = block.audioOutputsCount > 0 ? block.audioOutputs : nullptr;
    if (output == nullptr || output->data32 == nullptr || output->channelCount < 2) {
        // Nothing to write: the values still change.
        core::TimedChange change{};
        while (nextChange(change)) effect.setParameter(change.index, change.value);
        return clap::kProcessContinue;
    }
    float* outputs[2] = {output->data32[0], output->data32[1]};
    const float* inputs[2] = {nullptr, nullptr};
    if (input != nullptr && input->data32 != nullptr && input->channelCount > 0) {
        inputs[0] = input->data32[0];
        if (input->channelCount > 1) inputs[1] = input->data32[1];
    }
    if (inputs[0] == nullptr) {
        // No input: the effect hears silence.
        for (float* side : outputs)
            if (side != nullptr) std::memset(side, 0, sizeof(float) * block.framesCount);
        inputs[0] = outputs[0];
        inputs[1] = outputs[1];
    }
    core::processWithChanges(effect, inputs, outputs, block.framesCount, nextChange);
    return clap::kProcessContinue;
}

bool ClapEffect::parameterInfo(std::uint32_t index, clap::ParamInfo& info) const {
    if (index >= static_cast<std::uint32_t>(kNumParams)) return false;
    describeParameter(static_cast<int>(index), info);
    return true;
}

bool ClapEffect::parameterValue(clap::Id id, double& value) const {
    const std::optional<int> index = parameterOfId(id);
    if (!index) return false;
    value = plainValue(*index, effect.parameter(*index));
    return true;
}

bool ClapEffect::valueToText(clap::Id id, double value, char* text, std::uint32_t capacity) const {
    const std::optional<int> index = parameterOfId(id);
    if (!index || text == nullptr || capacity == 0) return false;
    const std::optional<float> stored = storedValue(*index, value);
    if (!stored) return false;
    writeText(*index, parameters::quantise(*index, *stored), sampleRate, text, capacity);
    return true;
}

bool ClapEffect::textToValue(clap::Id id, const char* text, double& value) const {
    const std::optional<int> index = parameterOfId(id);
    float normalized = 0.0f;
    if (!index || text == nullptr || !parameters::parseText(*index, text, sampleRate, normalized))
        return false;
    value = plainValue(*index, parameters::quantise(*index, normalized));
    return true;
}

void ClapEffect::flush(const clap::InputEvents* in, const clap::OutputEvents* out) {
    const std::uint32_t count = in != nullptr ? in->size(in) : 0;
    for (std::uint32_t i = 0; i < count; ++i)
        if (const std::optional<core::TimedChange> change = changeOf(in->get(in, i)))
            effect.setParameter(change->index, change->value);
    sendEditorChanges(out);
}

bool ClapEffect::saveState(const clap::OutputStream& stream) const {
    const std::vector<std::uint8_t> record = core::encodeState(effect);
    std::size_t written = 0;
    while (written < record.size()) {
        const std::int64_t step =
            stream.write(&stream, record.data() + written, record.size() - written);
        if (step <= 0) return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}

bool ClapEffect::loadState(const clap::InputStream& stream) {
    // One byte more than a record holds tells a longer stream from a record.
    std::uint8_t bytes[core::kStateRecordSize + 1];
    std::size_t read = 0;
    while (read < sizeof bytes) {
        const std::int64_t step = stream.read(&stream, bytes + read, sizeof bytes - read);
        if (step < 0) return false;
        if (step == 0) break;
        read += static_cast<std::size_t>(step);
    }
    return core::decodeState(std::span<const std::uint8_t>(bytes, read), effect);
}

bool ClapEffect::loadPreset(std::uint32_t locationKind, const char* location, const char* loadKey) {
    const std::optional<int> program = programOfKey(loadKey);
    const clap::HostPresetLoad* told = services.presetLoad;
    if (locationKind != clap::kPresetLocationPlugin || !program) {
        if (told != nullptr && told->onError != nullptr)
            told->onError(services.host, locationKind, location, loadKey, 0,
                          "no such preset in this plug-in");
        return false;
    }
    effect.selectProgram(*program);
    if (services.params != nullptr && services.params->rescan != nullptr)
        services.params->rescan(services.host, clap::kParamRescanValues);
    if (told != nullptr && told->loaded != nullptr)
        told->loaded(services.host, locationKind, location, loadKey);
    return true;
}

void ClapEffect::parameterStored(int index, float value) { editor.setParameter(index, value); }

// The editor's change takes effect at once; the host hears of it at its next
// process or flush, which it is asked for.
void ClapEffect::setParameterAutomated(int index, float value) {
    if (!parameters::isValidIndex(index)) return;
    const float stored = effect.setParameter(index, value);
    tellHost({EditorChange::Kind::value, index, stored});
}

bool ClapEffect::beginEdit(int index) {
    if (!parameters::isValidIndex(index)) return false;
    tellHost({EditorChange::Kind::begin, index, 0.0f});
    return true;
}

bool ClapEffect::endEdit(int index) {
    if (!parameters::isValidIndex(index)) return false;
    tellHost({EditorChange::Kind::end, index, 0.0f});
    return true;
}

void ClapEffect::tellHost(const EditorChange& change) {
    editorChanges.push(change);
    services.requestFlush();
}

void ClapEffect::sendEditorChanges(const clap::OutputEvents* out) {
    if (out == nullptr || out->tryPush == nullptr) return;
    EditorChange change{};
    while (editorChanges.pop(change)) pushChange(*out, change);
}

float ClapEffect::getParameter(int index) { return effect.parameter(index); }

float ClapEffect::getSampleRate() { return sampleRate; }

// The host runs its own event loop.
void ClapEffect::masterIdle() {}

}  // namespace clap_edition
