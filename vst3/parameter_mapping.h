// How a normalized value from a VST3 host becomes the value the effect core
// stores, and the program chooser's and bypass switch's values. The switches
// are parameters with steps (1 for FiltTyp1, FiltTyp2 and RedType, 2 for
// IPolType): a host value v means step min(steps, floor(v * (steps + 1))),
// stored as step / steps, as the interface defines stepped parameters; at
// those values the core's own quantisation changes nothing, so the same
// values sound the same in every edition. Values outside 0-1 are taken as
// the nearer end, so that a stored state stays one the state record accepts.
#pragma once

#include "vst3/abi/vst3_editing.h"

namespace crumbler_vst3 {

// 0 for a continuous parameter; index must be 0-11.
int stepCount(int index);

// [any] The value the core stores for host value normalized of parameter index.
float fromHost(int index, vst3::ParamValue normalized);

// Program 0-31 of the chooser's value, and the chooser's value of program.
int programOf(vst3::ParamValue normalized);
vst3::ParamValue programValue(int program);

bool bypassOf(vst3::ParamValue normalized);

}  // namespace crumbler_vst3
