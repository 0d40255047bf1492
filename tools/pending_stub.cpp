/*
 * Fixed bodies for PluginTools' configuration, bank and kernel operations: the first group reports
 * failure without an error box, and the kernels hold no state. A program can link only one
 * definition of each member, so this cannot join another file defining them.
 */
#include "tools/plugin_tools.h"
// Leaves path unwritten, so a caller must not read it after false.
bool PluginTools::readInstallPath(char*, const char*, const char*, const char*) { return false; }
bool PluginTools::loadBank(const char*, const char*, vst::AudioEffect*) { return false; }
bool PluginTools::writeRegistryString(const char*, const char*, const char*, const char*) { return false; }
bool PluginTools::readRegistryValue(char*, const char*, const char*, const char*) { return false; }
float PluginTools::interpolateLinear(float t, float a, float b) { return (b - a) * t + a; }
float PluginTools::interpolateBSpline(float, float, float b, float, float) { return b; }
float PluginTools::interpolateQuintic(float, float, float b, float, float) { return b; }
void PluginTools::seedDenormalNoise(bool) {}
void PluginTools::addDenormalNoise(float*) {}
float PluginTools::fastArcTangent(float x) { return x; }
float PluginTools::randomMultiplicative() { return 0; }
float PluginTools::randomCongruential(float) { return 0; }
