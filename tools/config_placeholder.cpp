// Placeholder configuration and bank operations until the store and reader land.
#include "tools/plugin_tools.h"
bool PluginTools::readInstallPath(char*, const char*, const char*, const char*) { return false; }
bool PluginTools::loadBank(const char*, const char*, vst::AudioEffect*) { return false; }
bool PluginTools::writeRegistryString(const char*, const char*, const char*, const char*) { return false; }
bool PluginTools::readRegistryValue(char*, const char*, const char*, const char*) { return false; }
