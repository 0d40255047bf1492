// The toolbox's kernel operations are the engine's kernels, so a caller
// through the toolbox and the chain get the same bits and share one state.
#include "engine/kernels.h"
#include "tools/plugin_tools.h"

float PluginTools::interpolateLinear(float t, float a, float b) {
    return engine::interpolateLinear(t, a, b);
}

float PluginTools::interpolateBSpline(float t, float a, float b, float c, float d) {
    return engine::interpolateBSpline(t, a, b, c, d);
}

float PluginTools::interpolateQuintic(float t, float a, float b, float c, float d) {
    return engine::interpolateQuintic(t, a, b, c, d);
}

void PluginTools::seedDenormalNoise(bool positiveOnly) { engine::seedDenormalNoise(positiveOnly); }

void PluginTools::addDenormalNoise(float* sample) { engine::addDenormalNoise(sample); }

float PluginTools::fastArcTangent(float x) { return engine::fastArcTangent(x); }

float PluginTools::randomMultiplicative() { return engine::randomMultiplicative(); }

float PluginTools::randomCongruential(float scale) { return engine::randomCongruential(scale); }
