#include "clap/clap_parameters.h"

#include <cmath>
#include <cstring>

#include "parameters/parameter_model.h"
#include "parameters/parameters.h"

namespace clap_edition {

namespace {

// Positions of a switch beyond its first: a whole-part switch has two, the
// half-step one three.
double lastStep(parameters::Quantisation quantisation) {
    return quantisation == parameters::Quantisation::halfSteps ? 2.0 : 1.0;
}

}  // namespace

ParameterRange parameterRange(int index) {
    const parameters::Quantisation quantisation = parameters::kDescriptors[index].quantisation;
    if (quantisation == parameters::Quantisation::none) return {0.0, 1.0, false};
    return {0.0, lastStep(quantisation), true};
}

std::optional<int> parameterOfId(clap::Id id) {
    if (id >= static_cast<clap::Id>(kNumParams)) return std::nullopt;
    return static_cast<int>(id);
}

std::optional<float> storedValue(int index, double plain) {
    if (std::isnan(plain)) return std::nullopt;
    const ParameterRange range = parameterRange(index);
    const double clamped = std::fmin(std::fmax(plain, range.minimum), range.maximum);
    if (!range.stepped) return static_cast<float>(clamped);
    return static_cast<float>(std::trunc(clamped) / range.maximum);
}

double plainValue(int index, float stored) {
    const ParameterRange range = parameterRange(index);
    return static_cast<double>(stored) * range.maximum;
}

void describeParameter(int index, clap::ParamInfo& info) {
    const ParameterRange range = parameterRange(index);
    info = {};
    info.id = static_cast<clap::Id>(index);
    info.flags = clap::kParamIsAutomatable;
    if (range.stepped) info.flags |= clap::kParamIsStepped | clap::kParamIsEnum;
    std::strncpy(info.name, parameters::kDescriptors[index].name, clap::kNameSize - 1);
    info.minValue = range.minimum;
    info.maxValue = range.maximum;
    info.defaultValue = plainValue(index, parameters::kDefaultValues[index]);
}

}  // namespace clap_edition
