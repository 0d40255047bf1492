// Programs and parameters named the way people name them on a command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosting/hosted_effect.h"

namespace host {

struct ParameterSetting {
    std::string name;
    float value;  // normalized, 0 to 1
};

// "NAME=VALUE" with a value from 0 to 1. Null with a reason.
std::optional<ParameterSetting> parseSetting(const std::string& text, std::string& error);

// The scale factor of --scale, a number above 0 (1.5, 2). Null with a reason.
std::optional<float> parseScale(const std::string& text, std::string& error);

// Sets each parameter by name, in order. False with a reason at the first unknown name.
bool applySettings(HostedEffect& effect, const std::vector<ParameterSetting>& settings,
                   std::string& error);

// A program by its index, or else by its name exactly as the plug-in gives
// it, in its list or as the current program (the first of equal names).
// Null with a reason.
std::optional<vst::Int32> findProgram(HostedEffect& effect, const std::string& indexOrName,
                                      std::string& error);

// A parameter by its name, ignoring case. Null with a reason naming the choices.
std::optional<vst::Int32> findParameter(const HostedEffect& effect, const std::string& name,
                                        std::string& error);

// Selects a program the way hosts do, bracketed by begin and end.
void selectProgram(HostedEffect& effect, vst::Int32 index);

}  // namespace host
