#include "lv2/turtle/bundle_turtle.h"

#include <charconv>
#include <cstdlib>

#include "lv2/crumbler_lv2.h"
#include "parameters/parameter_model.h"
#include "parameters/parameter_text.h"

namespace crumbler_lv2 {

namespace {

constexpr const char* kPrefixes =
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2:  <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf:  <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix ui:   <http://lv2plug.in/ns/extensions/ui#> .\n";

// Any rate will do: the labels of the discrete values do not depend on it.
constexpr float kLabelSampleRate = 44100.0f;

std::string uri(const std::string& text) { return "<" + text + ">"; }

// A program's number as its preset's URI and label give it: at least two digits.
std::string twoDigits(std::size_t index) {
    std::string digits = std::to_string(index);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return digits;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The values a discrete parameter can hold, as its quantisation leaves them.
std::vector<float> discreteValues(parameters::Quantisation quantisation) {
    switch (quantisation) {
        case parameters::Quantisation::wholePart: return {0.0f, 1.0f};
        case parameters::Quantisation::halfSteps: return {0.0f, 0.5f, 1.0f};
        case parameters::Quantisation::none: break;
    }
    return {};
}

// No port has a unit: each holds the parameter's normalized value, the one
// the VST 2.4 edition takes, and what it means follows a curve of its own
// (the Mix's 0.7 is 30:70, the Freq's a rate that depends on the sample
// rate). A unit would make hosts show the bare value as percent or hertz.
std::string controlPort(int index) {
    const parameters::Descriptor& parameter = parameters::kDescriptors[index];
    std::string port = "\t\ta lv2:InputPort , lv2:ControlPort ;\n";
    port += "\t\tlv2:index " + std::to_string(kFirstControlPort + static_cast<unsigned>(index)) +
            " ;\n";
    port += "\t\tlv2:symbol " + quoted(kControlSymbols[index]) + " ;\n";
    port += "\t\tlv2:name " + quoted(parameter.name) + " ;\n";
    port += "\t\tlv2:default " + turtleNumber(parameters::kDefaultValues[index]) + " ;\n";
    port += "\t\tlv2:minimum 0.0 ;\n\t\tlv2:maximum 1.0";
    const std::vector<float> values = discreteValues(parameter.quantisation);
    if (values.empty()) return port;
    // Whole-part switches hold whole numbers; the half-step mode does not.
    port += parameter.quantisation == parameters::Quantisation::wholePart
                ? " ;\n\t\tlv2:portProperty lv2:integer , lv2:enumeration"
                : " ;\n\t\tlv2:portProperty lv2:enumeration";
    for (std::size_t i = 0; i < values.size(); ++i) {
        char label[parameters::kMaxTextLength + 1] = {};
        parameters::formatText(index, values[i], kLabelSampleRate, label, false);
        port += i == 0 ? " ;\n\t\tlv2:scalePoint " : " , ";
        port += "[ rdfs:label " + quoted(label) + " ; rdf:value " + turtleNumber(values[i]) + " ]";
    }
    return port;
}

std::string audioPort(const AudioPortFacts& facts) {
    std::string port = facts.input ? "\t\ta lv2:InputPort , lv2:AudioPort ;\n"
                                   : "\t\ta lv2:OutputPort , lv2:AudioPort ;\n";
    port += "\t\tlv2:index " + std::to_string(static_cast<unsigned>(facts.index)) + " ;\n";
    port += "\t\tlv2:symbol " + quoted(facts.symbol) + " ;\n";
    port += "\t\tlv2:name " + quoted(facts.name);
    return port;
}

}  // namespace

std::string turtleNumber(float value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    // The shortest text that gives back the float may, read as a double
    // first, round to its neighbour; the double's own text never does.
    if (static_cast<float>(std::strtod(text, nullptr)) != value) {
        result = std::to_chars(text, text + sizeof text - 1, static_cast<double>(value));
        *result.ptr = '\0';
    }
    std::string number = text;
    if (number.find_first_of(".e") == std::string::npos) number += ".0";
    return number;
}

Version releaseVersion(int productMinor, int productPatch) {
    return {2 * productMinor, 2 * productPatch};
}

std::string presetUri(std::size_t index) { return kPresetUriPrefix + twoDigits(index); }

std::string presetLabel(std::size_t index, const std::string& name) {
    return twoDigits(index) + " " + name;
}

std::string manifestTurtle(const Version& version, std::size_t presets) {
    std::string out = kPrefixes;
    out += "\n";
    out += uri(kPluginUri) + "\n\ta lv2:Plugin ;\n";
    out += "\tlv2:binary " + uri(kDspBinary) + " ;\n";
    out += "\tlv2:minorVersion " + std::to_string(version.minor) + " ;\n";
    out += "\tlv2:microVersion " + std::to_string(version.micro) + " ;\n";
    out += "\trdfs:seeAlso " + uri(kPluginFile) + " .\n";
    out += "\n";
    out += uri(kUiUri) + "\n\ta ui:X11UI ;\n";
    out += "\tui:binary " + uri(kUiBinary) + " ;\n";
    out += "\tlv2:requiredFeature ui:parent ;\n";
    out += "\tlv2:optionalFeature ui:idleInterface , ui:noUserResize , ui:resize , ui:touch ;\n";
    out += "\tlv2:extensionData ui:idleInterface .\n";
    out += "\n" + uri(kFactoryBankUri) + "\n\ta pset:Bank ;\n";
    out += "\trdfs:label \"Factory programs\" .\n";
    for (std::size_t i = 0; i < presets; ++i) {
        out += "\n";
        out += uri(presetUri(i)) + "\n\ta pset:Preset ;\n";
        out += "\tlv2:appliesTo " + uri(kPluginUri) + " ;\n";
        out += "\trdfs:seeAlso " + uri(kPresetsFile) + " .\n";
    }
    return out;
}

std::string pluginTurtle() {
    std::string out = kPrefixes;
    out += "\n";
    out += uri(kPluginUri) + "\n\ta lv2:Plugin , lv2:DistortionPlugin , doap:Project ;\n";
    out += "\tdoap:name " + quoted(core::kEffectName) + " ;\n";
    out += "\tdoap:maintainer [ foaf:name " + quoted(core::kVendor) + " ; foaf:homepage " +
           uri(core::kVendorUrl) + " ] ;\n";
    out += "\tdoap:license " + uri(core::kLicenseUrl) + " ;\n";
    out +=
        "\trdfs:comment \"A stereo lo-fi effect: a bit-depth quantiser, a sample-and-hold rate "
        "reducer with smoothing, two resonant filters, a hard clip and a dry/wet mix.\" ;\n";
    out += "\tlv2:optionalFeature lv2:hardRTCapable ;\n";
    out += "\tui:ui " + uri(kUiUri) + " ;\n";
    out += "\tlv2:port [\n";
    for (int index = 0; index < kNumParams; ++index) out += controlPort(index) + "\n\t] , [\n";
    for (std::size_t i = 0; i < std::size(kAudioPorts); ++i)
        out += audioPort(kAudioPorts[i]) +
               (i + 1 < std::size(kAudioPorts) ? "\n\t] , [\n" : "\n\t] .\n");
    return out;
}

std::string presetsTurtle(const std::vector<Preset>& presets) {
    std::string out = kPrefixes;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        out += "\n";
        out += uri(presetUri(i)) + "\n\ta pset:Preset ;\n";
        out += "\tlv2:appliesTo " + uri(kPluginUri) + " ;\n";
        out += "\tpset:bank " + uri(kFactoryBankUri) + " ;\n";
        out += "\trdfs:label " + quoted(presetLabel(i, presets[i].name)) + " ;\n";
        out += "\tlv2:port";
        for (int index = 0; index < kNumParams; ++index) {
            out += index == 0 ? " [\n" : " , [\n";
            out += "\t\tlv2:symbol " + quoted(kControlSymbols[index]) + " ;\n";
            out += "\t\tpset:value " +
                   turtleNumber(parameters::quantise(index, presets[i].values[index])) + "\n\t]";
        }
        out += " .\n";
    }
    return out;
}

}  // namespace crumbler_lv2
