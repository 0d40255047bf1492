// The displays' text routines: one per conversion index of the layout, each
// writing the parameter model's short text for its value.
#pragma once

#include "gui/param_display.h"

namespace editor {

// The routine for a conversion index of the layout table, or null for an
// index that has none. Its user data is the editor's EditorHost, whose
// sample rate the Freq text is computed at.
gui::CParamDisplayValueToStringProc displayValueToString(int conversion);

}  // namespace editor
