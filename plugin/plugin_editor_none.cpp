#include "plugin/plugin_editor.h"

// This build has no editor: the host sees no effFlagsHasEditor.
vst::AEffEditor* createPluginEditor(vst::AudioEffect*, ParameterFormatter*) { return nullptr; }
