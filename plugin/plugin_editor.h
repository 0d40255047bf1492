// The one place the effect learns which editor it gets.
#pragma once

#include "plugin/parameter_format.h"
#include "vst/aeff_editor.h"
#include "vst/audio_effect.h"

// [constructing thread] The editor for effect, or null when this build has none.
vst::AEffEditor* createPluginEditor(vst::AudioEffect* effect, ParameterFormatter* formatter);
