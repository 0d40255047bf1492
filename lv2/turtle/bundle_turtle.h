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

struct Version {
    int minor;
    int micro;
};

// One factory program: its name and the twelve values in parameter order.
using Preset = banks::ParameterProgram;

// manifest.ttl: the plug-in, its UI and every preset, each with the file
// that describes it.
std::string manifestTurtle(const Version& version, std::size_t presets);
// The plug-in and its ports.
std::string pluginTurtle();
// Every preset, as the port values a host applies.
std::string presetsTurtle(const std::vector<Preset>& presets);

// The URI of preset index: the prefix and two digits.
std::string presetUri(std::size_t index);

// A Turtle number for value that a host reading it as a double and storing
// it as a float gets back exactly.
std::string turtleNumber(float value);

constexpr const char* kPluginFile = "crumbler2.ttl";
constexpr const char* kPresetsFile = "presets.ttl";

}  // namespace crumbler_lv2
