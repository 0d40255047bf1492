// The twelve parameters as a CLAP host sees them: ids 0-11, the VST 2.4
// edition's indices. The continuous ones take the stored value itself (0-1);
// the switches are stepped, with one whole number per position: the filter
// types and the reduction type 0-1, the interpolation type 0-2 for its three
// half steps. Every value converts to the one the core stores, so that a
// host's automation and a VST 2.4 host's meet in the same stored values.
#pragma once

#include <cstdint>
#include <optional>

#include "clap/abi/clap_abi.h"

namespace clap_edition {

struct ParameterRange {
    double minimum;
    double maximum;
    bool stepped;
};

// The range of parameter index, 0-11.
ParameterRange parameterRange(int index);

// The parameter index of id; nothing for an id that is none.
std::optional<int> parameterOfId(clap::Id id);

// [any] The value to store for the host's plain value: clamped to the range
// (infinities included), stepped values cut to their whole part, then
// scaled to 0-1. Nothing for NaN.
std::optional<float> storedValue(int index, double plain);
// [any] The host's plain value of a stored value.
double plainValue(int index, float stored);

// [main] The parameter's description for the host.
void describeParameter(int index, clap::ParamInfo& info);

}  // namespace clap_edition
