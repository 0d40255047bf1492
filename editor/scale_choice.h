// Which scale the editor is drawn at, chosen the same way whichever plug-in
// format runs it. The first source that says wins:
//   1. the user's setting, the environment variable CRUMBLER_SCALE;
//   2. the host, where it passes a scale factor (VST 2.4: effVendorSpecific
//      'PreS' 'AeCs'; LV2: the ui:scaleFactor option);
//   3. the desktop the editor's window is on (gui/desktop_scale.h);
//   4. otherwise 1.
// A factor between the scales offered (editor_layout::kScales) goes to the
// nearest of them, and a tie to the larger: 1.25 gives 1.5 and 1.75 gives 2,
// since a window slightly large is easier to use than one slightly small.
// Anything below 1.25 gives 1, anything from 1.75 up gives 2. A factor that
// is not a positive finite number is no answer: the next source decides.
#pragma once

#include <optional>

namespace editor_scale {

constexpr const char* kSettingVariable = "CRUMBLER_SCALE";

enum class ScaleSource { setting, host, desktop, none };

struct ScaleChoice {
    double scale;
    ScaleSource source;
};

struct ScaleSources {
    std::optional<double> setting;
    std::optional<double> host;
    std::optional<double> desktop;
};

// The offered scale nearest factor; nothing when factor is not a positive
// finite number.
std::optional<double> nearestScale(double factor);

// The factor a setting's text names: a decimal number with a point ("1.5",
// "2"), read the same in every locale. Nothing for empty, missing or other
// text.
std::optional<double> parseScaleSetting(const char* text);

ScaleChoice chooseScale(const ScaleSources& sources);

// [editor] The choice for an editor about to open in parent (a native window
// of the host; null before the host has given one), with the host's factor
// when it sent one. Asks the desktop only when neither the setting nor the
// host decides.
ScaleChoice chooseEditorScale(std::optional<double> hostFactor, void* parent);

}  // namespace editor_scale
