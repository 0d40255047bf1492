#include "plugin/crumbler.h"

#include <cstring>

#include "core/identity.h"
#include "parameters/parameter_model.h"
#include "parameters/parameter_text.h"
#include "plugin/aeff_gui_editor.h"
#include "tools/plugin_tools.h"
#include "vst/aeff_editor.h"

namespace {

constexpr std::size_t kPathBufferSize = 256;

// Appends src to the NUL-terminated text in a buffer of capacity bytes.
void appendLimited(char* buffer, std::size_t capacity, const char* src) {
    const std::size_t used = std::strlen(buffer);
    if (used + 1 < capacity) vst::copyLimited(buffer + used, src, capacity - used - 1);
}

}  // namespace

// The core, made first, has seeded the anti-denormal table and holds the
// default programs with the chain at silence.
Crumbler::Crumbler(vst::HostCallback callback) : AudioEffectX(callback, kNumPrograms, kNumParams) {
    tools = std::make_unique<PluginTools>();

    setEditor(new AEffGUIEditor(this));
    effect.setListener(this);

    canProcessReplacing();
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(core::kVst2UniqueId);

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
    vst::copyLimited(caption, core::kProductString, vst::kMaxProductStrLen);
    appendLimited(caption, sizeof caption, ": Load Error");

    tools->readInstallPath(bankPath, caption, core::kRegistryKey, core::kProductIdentifier);
    appendLimited(bankPath, sizeof bankPath, core::kBankFileName);
    tools->loadBank(bankPath, caption, this);
}

void Crumbler::processReplacing(float** inputs, float** outputs, vst::Int32 frames) {
    effect.process(inputs, outputs, frames);
}

void Crumbler::setParameter(vst::Int32 index, float value) { effect.setParameter(index, value); }

float Crumbler::getParameter(vst::Int32 index) { return effect.parameter(index); }

void Crumbler::parameterStored(int index, float value) {
    if (editor != nullptr) editor->setParameter(index, value);
}

vst::Int32 Crumbler::getProgram() { return effect.currentProgram(); }

void Crumbler::setProgram(vst::Int32 program) { effect.selectProgram(program); }

void Crumbler::setProgramName(char* name) { effect.setProgramName(getProgram(), name); }

void Crumbler::getProgramName(char* name) {
    const vst::Int32 current = getProgram();
    const char* stored = effect.programName(current);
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
    vst::copyLimited(text, effect.programName(index), vst::kMaxProgNameLen);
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
    vst::copyLimited(name, core::kEffectName, vst::kMaxEffectNameLen);
    return true;
}

bool Crumbler::getVendorString(char* text) { return tools->getVendorString(text); }

bool Crumbler::getProductString(char* text) {
    vst::copyLimited(text, core::kProductString, vst::kMaxProductStrLen);
    return true;
}

vst::Int32 Crumbler::getVendorVersion() { return core::kVst2VendorVersion; }

vst::Int32 Crumbler::canDo(char* text) {
    return std::strcmp(text, vst::kCanDoViewScaling) == 0 ? 1 : 0;
}

vst::IntPtr Crumbler::vendorSpecific(vst::Int32 index, vst::IntPtr value, void* /*ptr*/,
                                     float opt) {
    if (index != vst::kScaleRequestIndex || value != vst::kScaleRequestValue) return 0;
    return static_cast<AEffGUIEditor*>(editor)->setHostScaleFactor(opt);
}
