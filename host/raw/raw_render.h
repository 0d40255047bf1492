// Renders a fixed input through a plug-in at a table of settings, as raw
// float32 frames. The input is made with integer arithmetic only and the
// blocks have fixed sizes, so two builds of the same plug-in on different
// systems must give the same bytes.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "hosting/hosted_effect.h"

namespace host {

// The table's columns name parameters as the plug-in names them.
constexpr std::size_t kRenderColumns = 12;

struct RenderSetting {
    const char* name;
    float values[kRenderColumns];  // one per column
};

// Every filter type, quantiser rule, hold length class and interpolation
// mode, alone and together, and values outside 0..1.
std::span<const RenderSetting> renderSettings();

// How a block reaches the plug-in; by default straight through its record.
using BlockProcessor = void (*)(vst::AEffect* effect, float** inputs, float** outputs,
                                vst::Int32 frames);

// The input every setting renders: interleaved left, right frames.
const std::vector<float>& renderInput();

// Interleaved left, right frames of a fresh instance at setting, each of its
// parameters set in the plug-in's order from the column of its name. Empty,
// with the reason in error, when a parameter has no column or a column names
// no parameter: the render would depend on what the instance started with.
std::vector<float> renderSetting(HostedEffect& effect, const RenderSetting& setting,
                                 std::string& error, BlockProcessor process = nullptr);

}  // namespace host
