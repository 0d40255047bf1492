#include "plugin/plugin_editor.h"

// A build whose toolkit has no drawing backend: the effect has no editor,
// and the host is told so by the missing effFlagsHasEditor.
vst::AEffEditor* createPluginEditor(vst::AudioEffect* /*effect*/,
                                    ParameterFormatter* /*formatter*/) {
    return nullptr;
}
