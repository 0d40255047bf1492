// Renders a fixed input through a plug-in at a table of settings, as raw
// float32 frames. The input is made with integer arithmetic only and the
// blocks have fixed sizes, so two builds of the same plug-in on different
// systems must give the same bytes.
#pragma once

#include <span>
#include <vector>

#include "host/hosted_effect.h"

namespace host {

struct RenderSetting {
    const char* name;
    float values[12];  // in parameter index order
};

// Every filter type, quantiser rule, hold length class and interpolation
// mode, alone and together, and values outside 0..1.
std::span<const RenderSetting> renderSettings();

// How a block reaches the plug-in; by default straight through its record.
using BlockProcessor = void (*)(vst::AEffect* effect, float** inputs, float** outputs,
                                vst::Int32 frames);

// The input every setting renders: interleaved left, right frames.
const std::vector<float>& renderInput();

// Interleaved left, right frames of a fresh instance at setting.
std::vector<float> renderSetting(HostedEffect& effect, const RenderSetting& setting,
                                 BlockProcessor process = nullptr);

}  // namespace host
