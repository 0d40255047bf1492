// The settings the benchmarks run the plug-in at, as values in parameter
// index order: the default program's, a heavy one that keeps every stage
// busy, and the same in the sine smoothing mode.
#pragma once

#include <string_view>

#include "parameters/parameters.h"

struct Setting {
    const char* name;
    float values[kNumParams];  // in parameter index order
};

//                             Cut1  Rez1  Bits  Freq  Cut2  Rez2  Mix   Typ1  Typ2  Ipol  IType Red
inline constexpr Setting kSettings[] = {
    {"default", {1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {"heavy", {0.3f, 0.5f, 0.3f, 0.5f, 0.7f, 0.5f, 0.8f, 1.0f, 0.0f, 0.7f, 0.5f, 1.0f}},
    {"sine", {0.3f, 0.5f, 0.3f, 0.5f, 0.7f, 0.5f, 0.8f, 1.0f, 0.0f, 0.7f, 1.0f, 1.0f}},
};

inline constexpr const Setting& kHeavySetting = kSettings[1];
static_assert(std::string_view(kHeavySetting.name) == "heavy");
