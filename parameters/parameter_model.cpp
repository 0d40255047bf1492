/*
 * Drops the fraction a switch cannot hold, always toward zero; index must be valid, since it is
 * not checked.
 */
#include "parameters/parameter_model.h"

#include <cmath>

namespace parameters {

float quantise(int index, float value) {
    switch (kDescriptors[index].quantisation) {
        case Quantisation::wholePart: return std::trunc(value);
        // 0.7 doubles to 1.4, truncates to 1 and halves to 0.5.
        case Quantisation::halfSteps: return std::trunc(value * 2.0f) * 0.5f;
        case Quantisation::none: break;
    }
    return value;
}

}  // namespace parameters
