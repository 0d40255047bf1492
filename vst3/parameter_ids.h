// The parameters as VST3 hosts know them. IDs 0-11 are the effect's twelve
// parameters by index, as every edition numbers them; then the program
// chooser and the bypass switch. Hosts keep these IDs in sessions and
// automation: they never change.
#pragma once

#include "parameters/parameters.h"
#include "vst3/abi/vst3_editing.h"

namespace crumbler_vst3 {

constexpr vst3::ParamID kProgramParameter = kNumParams;
constexpr vst3::ParamID kBypassParameter = kNumParams + 1;
constexpr vst3::Int32 kNumVst3Parameters = kNumParams + 2;

// The one program list, of the factory programs, on the root unit.
constexpr vst3::ProgramListID kFactoryProgramList = 1;

constexpr bool isEffectParameter(vst3::ParamID id) { return id < kNumParams; }

}  // namespace crumbler_vst3
