// The Turtle of the bundle, made from the code's own tables so that it can
// never disagree with them: the parameter model gives the control ports,
// their ranges, discrete values and value labels; the factory bank table
// gives the presets. Written at build time by crumbler-lv2-turtle.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "banks/program_table.h"

namespace crumbler_lv2 {

// The version hosts read, lv2:minorVersion and lv2:microVersion. The LV2
// core takes an odd number in either for a development release: the
// product's minor and patch numbers, doubled, keep their order and are
// always even. The product's major number is the 2 in the plug-in's URI.
struct Version {
    int minor;
    int micro;
};
Version releaseVersion(int productMinor, int productPatch);

// One factory program: its name and the twelve values in parameter order.
using Preset = banks::ParameterProgram;

// manifest.ttl: the plug-in, its UI, the factory bank and every preset,
// each with the file that describes it.
std::string manifestTurtle(const Version& version, std::size_t presets);
// The plug-in and its ports.
std::string pluginTurtle();
// Every preset, as the port values a host applies, in the factory bank.
std::string presetsTurtle(const std::vector<Preset>& presets);

// The URI of preset index: the prefix and two digits.
std::string presetUri(std::size_t index);
// What hosts show of preset index: the program number in two digits, then
// its name. Hosts list presets by label (Ardour sorts them), so the list
// runs in program order, "00 Clean Slate" first.
std::string presetLabel(std::size_t index, const std::string& name);

// A Turtle number for value that a host reading it as a double and storing
// it as a float gets back exactly.
std::string turtleNumber(float value);

constexpr const char* kPluginFile = "crumbler2.ttl";
constexpr const char* kPresetsFile = "presets.ttl";

}  // namespace crumbler_lv2
