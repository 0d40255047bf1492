// What the UI takes from the features its host passes: the window to embed
// in, how to tell the host of gestures and of the UI's size, and the options
// the editor is made with. Every one but the parent is optional.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <optional>

namespace crumbler_lv2 {

// What the editor is made with, from the host's options (LV2_OPTIONS__options).
struct EditorOptions {
    // The Freq display's text is computed at it.
    float sampleRate = 44100.0f;
    // ui:scaleFactor, the host's scale for the editor; nothing when it
    // gives none (editor/scale_choice.h decides then).
    std::optional<double> scaleFactor;
};

struct HostFeatures {
    // ui:parent: the X11 window the editor goes into.
    void* parent = nullptr;
    // ui:touch: the start and end of a gesture on a port. Null without.
    const LV2UI_Touch* touch = nullptr;
    // ui:resize: how the UI tells the host its size. Null without.
    const LV2UI_Resize* resize = nullptr;
    EditorOptions options;
};

// [ui] features may be null, as may its entries' data.
HostFeatures readHostFeatures(const LV2_Feature* const* features);

}  // namespace crumbler_lv2
