// Placeholder kernels until the numerical kernels land.
#include "tools/plugin_tools.h"
// With t 0.25, a 2 and b 4 this gives 2.5; t is not clamped, so values outside 0 to 1 extrapolate.
float PluginTools::interpolateLinear(float t, float a, float b) { return (b - a) * t + a; }
// Passes the third argument through, so t and the neighbouring points have no effect.
float PluginTools::interpolateBSpline(float, float, float b, float, float) { return b; }
float PluginTools::interpolateQuintic(float, float, float b, float, float) { return b; }
void PluginTools::seedDenormalNoise(bool) {}
void PluginTools::addDenormalNoise(float*) {}
float PluginTools::fastArcTangent(float x) { return x; }
float PluginTools::randomMultiplicative() { return 0; }
float PluginTools::randomCongruential(float) { return 0; }
