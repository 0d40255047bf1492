#include "plugin/crumbler.h"

#include <cstring>

#include "engine/chain.h"
#include "engine/relaxed.h"
#include "parameters/parameter_model.h"
#include "parameters/parameter_text.h"
#include "plugin/aeff_gui_editor.h"
#include "tools/plugin_tools.h"
#include "vst/aeff_editor.h"

namespace {

constexpr const char* kRegistryKey = "SOFTWARE\\quillmoor\\Crumbler2";
constexpr const char* kProductIdentifier = "com.quillmoor.Crumbler2";
constexpr const char* kEffectName = "Crumbler2";
constexpr const char* kProductString = "Crumbler 2.1";
constexpr const char* kBankFileName = "Crumbler2.fxb";
constexpr vst::Int32 kVendorVersion = 2100;
constexpr std::size_t kPathBufferSize = 256;

// Appends src to the NUL-terminated text in a buffer of capacity bytes.
void appendLimited(char* buffer, std::size_t capacity, const char* src) {
    const std::size_t used = std::strlen(buffer);
    if (used + 1 < capacity) vst::copyLimited(buffer + used, src, capacity - used - 1);
}

}  // namespace

Crumbler::Crumbler(vst::HostCallback callback) : AudioEffectX(callback, kNumPrograms, kNumParams) {
    tools = std::make_unique<PluginTools>();
    tools->seedDenormalNoise(true);

    setEditor(new AEffGUIEditor(this));

    programs = std::make_unique<ProgramRecord[]>(kNumPrograms);
    for (int i = 0; i < kNumPrograms; ++i) programs[i] = defaultProgram();

    chain = engine::ChainState{};

    canProcessReplacing();
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(vst::fourCC('Q', 'M', 'C', 'R'));

    tools->initByteOrder();
    loadFactoryBank();
    setProgram(0);
}

Crumbler::~Crumbler() {
    deleteArrangement(&inputArrangement);
    deleteArrangement(&outputArrangement);
}

// Registry and bank failures are shown to the user by the toolbox and do not
// stop construction: programs the bank did not supply keep their defaults.
void Crumbler::loadFactoryBank() {
    char bankPath[kPathBufferSize] = {};
    char caption[kPathBufferSize] = {};
    vst::copyLimited(caption, kProductString, vst::kMaxProductStrLen);
    appendLimited(caption, sizeof caption, ": Load Error");

    tools->readInstallPath(bankPath, caption, kRegistryKey, kProductIdentifier);
    appendLimited(bankPath, sizeof bankPath, kBankFileName);
    tools->loadBank(bankPath, caption, this);
}

void Crumbler::processReplacing(float** inputs, float** outputs, vst::Int32 frames) {
    // A host feeding mono may leave the right input out: it takes the left.
    const float* channels[2] = {inputs[0], inputs[1] != nullptr ? inputs[1] : inputs[0]};
    if (channels[0] == nullptr || outputs[0] == nullptr || outputs[1] == nullptr) return;
    const float* program = programs[getProgram()].values;
    engine::processChain(chain, program, channels, outputs, frames);
}

void Crumbler::setParameter(vst::Int32 index, float value) {
    if (!parameters::isValidIndex(index)) return;
    const float stored = parameters::quantise(index, value);
    const int slot = parameters::kDescriptors[index].slot;
    engine::storeRelaxed(programs[getProgram()].values[slot], stored);
    engine::storeRelaxed(paramValues[slot], stored);
    if (editor != nullptr) editor->setParameter(index, stored);
}

float Crumbler::getParameter(vst::Int32 index) {
    if (!parameters::isValidIndex(index)) return 0.0f;
    return engine::loadRelaxed(paramValues[parameters::kDescriptors[index].slot]);
}

void Crumbler::setProgram(vst::Int32 program) {
    if (program < 0 || program >= kNumPrograms) return;
    curProgram.store(program, std::memory_order_relaxed);
    const ProgramRecord& record = programs[program];
    for (int slot = 0; slot < engine::kNumSlots; ++slot)
        setParameter(parameters::kParameterAtSlot[slot], engine::loadRelaxed(record.values[slot]));
}

void Crumbler::setProgramName(char* name) {
    char* stored = programs[getProgram()].name;
    // Shorter names leave the rest zeroed; longer ones are cut at 24.
    std::strncpy(stored, name, vst::kMaxProgNameLen);
    stored[vst::kMaxProgNameLen] = '\0';
}

void Crumbler::getProgramName(char* name) {
    const vst::Int32 current = getProgram();
    const char* stored = programs[current].name;
    if (std::strcmp(stored, "Default") != 0) {
        vst::copyLimited(name, stored, vst::kMaxProgNameLen);
        return;
    }
    // Unnamed programs are told apart by their number.
    char numbered[vst::kMaxProgNameLen + 1];
    vst::copyLimited(numbered, "Default ", vst::kMaxProgNameLen);
    vst::AudioEffect::int2string(current + 1, numbered + std::strlen(numbered), 2);
    vst::copyLimited(name, numbered, vst::kMaxProgNameLen);
}

bool Crumbler::getProgramNameIndexed(vst::Int32 /*category*/, vst::Int32 index, char* text) {
    if (index < 0 || index >= kNumPrograms) return false;
    vst::copyLimited(text, programs[index].name, vst::kMaxProgNameLen);
    return true;
}

void Crumbler::getParameterLabel(vst::Int32 index, char* label) {
    if (!parameters::isValidIndex(index)) return;
    vst::copyLimited(label, parameters::kDescriptors[index].label, vst::kMaxParamStrLen);
}

void Crumbler::getParameterDisplay(vst::Int32 index, char* text) {
    if (!parameters::isValidIndex(index)) return;
    formatParameter(index, getParameter(index), text, false);
}

void Crumbler::getParameterName(vst::Int32 index, char* text) {
    const char* name =
        parameters::isValidIndex(index) ? parameters::kDescriptors[index].name : "Error";
    vst::copyLimited(text, name, vst::kMaxParamStrLen);
}

void Crumbler::formatParameter(int index, float value, char* text, bool shortForm) {
    parameters::formatText(index, value, getSampleRate(), text, shortForm);
}

bool Crumbler::setSpeakerArrangement(vst::VstSpeakerArrangement* input,
                                     vst::VstSpeakerArrangement* output) {
    if (input == nullptr || output == nullptr) return false;
    bool accepted = true;
    if (input->numChannels > 2) {
        allocateArrangement(&inputArrangement, 2);
        inputArrangement->type = vst::kSpeakerArrStereo;
        accepted = false;
    } else {
        matchArrangement(&inputArrangement, input);
    }
    if (output->numChannels == inputArrangement->numChannels) {
        matchArrangement(&outputArrangement, output);
        return accepted;
    }
    matchArrangement(&outputArrangement, inputArrangement);
    return false;
}

bool Crumbler::getSpeakerArrangement(vst::VstSpeakerArrangement** input,
                                     vst::VstSpeakerArrangement** output) {
    *input = inputArrangement;
    *output = outputArrangement;
    return true;
}

bool Crumbler::getEffectName(char* name) {
    vst::copyLimited(name, kEffectName, vst::kMaxEffectNameLen);
    return true;
}

bool Crumbler::getVendorString(char* text) { return tools->getVendorString(text); }

bool Crumbler::getProductString(char* text) {
    vst::copyLimited(text, kProductString, vst::kMaxProductStrLen);
    return true;
}

vst::Int32 Crumbler::getVendorVersion() { return kVendorVersion; }

vst::Int32 Crumbler::canDo(char* text) {
    return std::strcmp(text, vst::kCanDoViewScaling) == 0 ? 1 : 0;
}

vst::IntPtr Crumbler::vendorSpecific(vst::Int32 index, vst::IntPtr value, void* /*ptr*/,
                                     float opt) {
    if (index != vst::kScaleRequestIndex || value != vst::kScaleRequestValue) return 0;
    return static_cast<AEffGUIEditor*>(editor)->setHostScaleFactor(opt);
}
