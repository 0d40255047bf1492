/*
 * Gives each layout conversion index a plain function of its own, with the index fixed as a
 * template argument, because the callback signature passes only a value, a text buffer and user
 * data.
 */
#include "editor/display_conversions.h"

#include "editor/editor_host.h"
#include "parameters/parameter_text.h"
#include "parameters/parameters.h"

namespace editor {

namespace {

template <int conversion>
bool convert(float value, char* text, void* userData) {
    // The cast from void* is unchecked, so the user data registered with the display must be an
    // EditorHost pointer.
    const float sampleRate = static_cast<EditorHost*>(userData)->getSampleRate();
    parameters::formatText(conversion, value, sampleRate, text, true);
    return true;
}

}  // namespace

gui::CParamDisplayValueToStringProc displayValueToString(int conversion) {
    switch (conversion) {
        case kCutoff1: return convert<kCutoff1>;
        case kBits: return convert<kBits>;
        case kFreq: return convert<kFreq>;
        case kMix: return convert<kMix>;
        case kFiltTyp1: return convert<kFiltTyp1>;
        case kInterpol: return convert<kInterpol>;
        case kIPolType: return convert<kIPolType>;
        case kRedType: return convert<kRedType>;
        default: return nullptr;
    }
}

}  // namespace editor
