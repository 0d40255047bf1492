#include "editor/sd_editor.h"
#include "plugin/plugin_editor.h"

// The editor attaches itself to the effect, which then owns it.
vst::AEffEditor* createPluginEditor(vst::AudioEffect* effect, ParameterFormatter* formatter) {
    return new SDEditor(effect, formatter);
}
