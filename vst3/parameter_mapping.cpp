#include "vst3/parameter_mapping.h"

#include <algorithm>
#include <cmath>

#include "parameters/parameter_model.h"

namespace crumbler_vst3 {

namespace {

constexpr int kLastProgram = kNumPrograms - 1;

// A NaN is taken as 0, like any value below the range.
double clampNormalized(double value) { return value >= 0.0 ? std::min(value, 1.0) : 0.0; }

int stepOf(double normalized, int steps) {
    return std::min(steps, static_cast<int>(clampNormalized(normalized) * (steps + 1)));
}

}  // namespace

int stepCount(int index) {
    switch (parameters::kDescriptors[index].quantisation) {
        case parameters::Quantisation::wholePart: return 1;
        case parameters::Quantisation::halfSteps: return 2;
        case parameters::Quantisation::none: break;
    }
    return 0;
}

float fromHost(int index, vst3::ParamValue normalized) {
    const int steps = stepCount(index);
    if (steps == 0) return static_cast<float>(clampNormalized(normalized));
    return static_cast<float>(stepOf(normalized, steps)) / static_cast<float>(steps);
}

int programOf(vst3::ParamValue normalized) { return stepOf(normalized, kLastProgram); }

vst3::ParamValue programValue(int program) {
    return static_cast<double>(program) / static_cast<double>(kLastProgram);
}

bool bypassOf(vst3::ParamValue normalized) { return stepOf(normalized, 1) == 1; }

}  // namespace crumbler_vst3
