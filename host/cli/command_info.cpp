// crumbler-host info PLUGIN [--json]: PLUGIN.so, a VST3 bundle, PLUGIN.clap, an LV2 bundle
// folder or an LV2 URI
#include <cstdio>
#include <string>
#include <string_view>

#include "host/cli/commands.h"
#include "host/cli/installation_note.h"
#include "host/cli/json_text.h"
#include "hosting/effect_report.h"
#include "hosting/open_effect.h"

namespace host {

namespace {

// The identity each format gives: VST3, CLAP and LV2 plug-ins have no VST
// 2.4 numbers.
void printFormatFacts(const EffectReport& r) {
    if (!r.classId.empty()) {
        std::printf("bundle      %s\n", r.bundle.c_str());
        std::printf("class ID    %s\n", r.classId.c_str());
        std::printf("version     %s (%s)\n", r.version.c_str(), r.sdkVersion.c_str());
        std::printf("categories  %s\n", r.subCategories.c_str());
        std::printf("editor      %s\n", (r.flags & vst::effFlagsHasEditor) != 0 ? "view" : "none");
        return;
    }
    if (!r.clapId.empty()) {
        std::printf("id          %s\n", r.clapId.c_str());
        std::printf("version     %s\n", r.clapVersion.c_str());
        std::printf("features    %s\n", r.clapFeatures.c_str());
        std::printf("editor      %s\n",
                    (r.flags & vst::effFlagsHasEditor) != 0 ? "embedded" : "none");
        return;
    }
    if (r.uri.empty()) {
        std::printf("versions    vendor %d, VST %d, record %d\n", r.vendorVersion, r.vstVersion,
                    r.recordVersion);
        std::printf("unique ID   '%s' (%d)\n", fourCCText(r.uniqueId).c_str(), r.uniqueId);
        std::printf("category    %s (%d)\n", categoryName(r.category), r.category);
        std::printf("flags       0x%x", static_cast<unsigned>(r.flags));
        for (const char* name : flagNames(r.flags)) std::printf(", %s", name);
        std::printf("\n");
        return;
    }
    std::printf("URI         %s\n", r.uri.c_str());
    std::printf("bundle      %s\n", r.bundle.c_str());
    std::printf("version     minor %d, micro %d\n", r.minorVersion, r.microVersion);
    std::printf("editor      %s\n", (r.flags & vst::effFlagsHasEditor) != 0 ? "X11 UI" : "none");
}

void printForPeople(const EffectReport& r) {
    std::printf("effect      %s\n", r.effectName.c_str());
    std::printf("vendor      %s\n", r.vendor.c_str());
    std::printf("product     %s\n", r.product.c_str());
    std::printf("format      %s\n", r.format.c_str());
    printFormatFacts(r);
    std::printf("channels    %d in, %d out; initial delay %d\n", r.inputs, r.outputs,
                r.initialDelay);
    std::printf("\nparameters  %zu\n", r.parameters.size());
    for (const ParameterReport& p : r.parameters)
        std::printf("  %3d  %-9s %-9s %-5s (%g)\n", p.index, p.name.c_str(), p.display.c_str(),
                    p.label.c_str(), static_cast<double>(p.value));
    if (r.currentProgram >= 0)
        std::printf("\nprograms    %zu (current %d)\n", r.programs.size(), r.currentProgram);
    else
        std::printf("\nprograms    %zu (none current)\n", r.programs.size());
    for (std::size_t i = 0; i < r.programs.size(); ++i)
        std::printf("  %3zu  %s\n", i, r.programs[i].c_str());
}

void printJson(const EffectReport& r) {
    std::string out = "{\n";
    out += "  \"format\": " + jsonQuoted(r.format) + ",\n";
    if (!r.classId.empty()) {
        out += "  \"bundle\": " + jsonQuoted(r.bundle) + ",\n";
        out += "  \"classId\": " + jsonQuoted(r.classId) + ",\n";
        out += "  \"version\": " + jsonQuoted(r.version) + ",\n";
        out += "  \"sdkVersion\": " + jsonQuoted(r.sdkVersion) + ",\n";
        out += "  \"subCategories\": " + jsonQuoted(r.subCategories) + ",\n";
    }
    if (!r.uri.empty()) {
        out += "  \"bundle\": " + jsonQuoted(r.bundle) + ",\n";
        out += "  \"minorVersion\": " + std::to_string(r.minorVersion) + ",\n";
        out += "  \"microVersion\": " + std::to_string(r.microVersion) + ",\n";
    }
    if (!r.clapId.empty()) {
        out += "  \"clapId\": " + jsonQuoted(r.clapId) + ",\n";
        out += "  \"clapVersion\": " + jsonQuoted(r.clapVersion) + ",\n";
        out += "  \"clapFeatures\": " + jsonQuoted(r.clapFeatures) + ",\n";
    }
    out += "  \"effect\": " + jsonQuoted(r.effectName) + ",\n";
    out += "  \"vendor\": " + jsonQuoted(r.vendor) + ",\n";
    out += "  \"product\": " + jsonQuoted(r.product) + ",\n";
    out += "  \"vendorVersion\": " + std::to_string(r.vendorVersion) + ",\n";
    out += "  \"vstVersion\": " + std::to_string(r.vstVersion) + ",\n";
    out += "  \"recordVersion\": " + std::to_string(r.recordVersion) + ",\n";
    out += "  \"uniqueId\": " + std::to_string(r.uniqueId) + ",\n";
    out += "  \"uniqueIdText\": " + jsonQuoted(fourCCText(r.uniqueId)) + ",\n";
    out += "  \"category\": " + std::to_string(r.category) + ",\n";
    out += "  \"flags\": " + std::to_string(r.flags) + ",\n";
    out += "  \"flagNames\": [";
    const char* separator = "";
    for (const char* name : flagNames(r.flags)) {
        out += std::string(separator) + jsonQuoted(name);
        separator = ", ";
    }
    out += "],\n";
    out += "  \"inputs\": " + std::to_string(r.inputs) + ",\n";
    out += "  \"outputs\": " + std::to_string(r.outputs) + ",\n";
    out += "  \"initialDelay\": " + std::to_string(r.initialDelay) + ",\n";
    out += "  \"parameters\": [";
    separator = "\n";
    for (const ParameterReport& p : r.parameters) {
        out += separator;
        out += "    {\"index\": " + std::to_string(p.index) + ", \"name\": " + jsonQuoted(p.name) +
               ", \"label\": " + jsonQuoted(p.label) + ", \"display\": " + jsonQuoted(p.display) +
               ", \"value\": " + jsonNumber(p.value) + "}";
        separator = ",\n";
    }
    out += "\n  ],\n";
    out += "  \"currentProgram\": " + std::to_string(r.currentProgram) + ",\n";
    out += "  \"programs\": [";
    separator = "\n";
    for (const std::string& name : r.programs) {
        out += std::string(separator) + "    " + jsonQuoted(name);
        separator = ",\n";
    }
    out += "\n  ]\n}\n";
    std::fputs(out.c_str(), stdout);
}

}  // namespace

int runInfo(Arguments args) {
    std::string path;
    bool json = false;
    for (std::string_view arg : args) {
        if (arg == "--json") {
            json = true;
        } else if (path.empty() && !arg.starts_with("--")) {
            path = arg;
        } else {
            std::fprintf(stderr, "crumbler-host info: unexpected argument '%.*s'\n",
                         static_cast<int>(arg.size()), arg.data());
            return 2;
        }
    }
    if (path.empty()) {
        std::fputs("usage: crumbler-host info PLUGIN [--json]\n", stderr);
        return 2;
    }
    std::string error;
    std::unique_ptr<HostedEffect> effect = openEffect(path, error);
    if (!effect) {
        std::fprintf(stderr, "crumbler-host: %s\n", error.c_str());
        return 1;
    }
    noteMissingInstallation(*effect);
    const EffectReport report = gatherReport(*effect);
    if (json)
        printJson(report);
    else
        printForPeople(report);
    return 0;
}

}  // namespace host
