// What a host can learn about an effect without processing audio, gathered
// once so that the people's and the scripts' forms print the same facts.
#pragma once

#include <string>
#include <vector>

#include "hosting/hosted_effect.h"

namespace host {

struct ParameterReport {
    int index;
    std::string name, label, display;
    float value;
};

struct EffectReport {
    std::string format;  // "VST 2.4", "VST3", "CLAP" or "LV2"
    // An LV2 plug-in's identity; empty and -1 for one of another format.
    std::string uri, bundle;
    // A CLAP plug-in's id, version and features; empty for the others.
    std::string clapId, clapVersion, clapFeatures;
    int minorVersion = -1, microVersion = -1;
    // A VST3 module's effect class; empty for one of another format (and
    // bundle holds the module's bundle).
    std::string classId, version, sdkVersion, subCategories;
    std::string effectName, vendor, product;
    vst::Int32 vendorVersion, vstVersion, recordVersion;
    vst::Int32 uniqueId;
    vst::Int32 category;
    vst::Int32 flags;
    vst::Int32 inputs, outputs, initialDelay;
    std::vector<ParameterReport> parameters;
    std::vector<std::string> programs;
    int currentProgram;
};

EffectReport gatherReport(HostedEffect& effect);

// 'QMCR' style when all four bytes are printable, else empty.
std::string fourCCText(vst::Int32 id);
const char* categoryName(vst::Int32 category);
std::vector<const char*> flagNames(vst::Int32 flags);

}  // namespace host
