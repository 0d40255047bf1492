#include "hosting/effect_report.h"

#include <cstdint>

namespace host {

EffectReport gatherReport(HostedEffect& effect) {
    const vst::AEffect& record = *effect.record();
    EffectReport report{};
    report.format = "VST 2.4";
    if (const std::optional<Lv2Identity> lv2 = effect.plugin().lv2Identity()) {
        report.format = "LV2";
        report.uri = lv2->uri;
        report.bundle = lv2->bundle;
        report.minorVersion = lv2->minorVersion;
        report.microVersion = lv2->microVersion;
    }
    if (const std::optional<Vst3Identity> vst3 = effect.plugin().vst3Identity()) {
        report.format = "VST3";
        report.bundle = vst3->bundle;
        report.classId = vst3->classId;
        report.version = vst3->version;
        report.sdkVersion = vst3->sdkVersion;
        report.subCategories = vst3->subCategories;
    }
    if (const std::optional<ClapIdentity> clap = effect.plugin().clapIdentity()) {
        report.format = "CLAP";
        report.clapId = clap->id;
        report.clapVersion = clap->version;
        report.clapFeatures = clap->features;
    }
    report.effectName = effect.text(vst::effGetEffectName);
    report.vendor = effect.text(vst::effGetVendorString);
    report.product = effect.text(vst::effGetProductString);
    report.vendorVersion = static_cast<vst::Int32>(effect.dispatch(vst::effGetVendorVersion));
    report.vstVersion = static_cast<vst::Int32>(effect.dispatch(vst::effGetVstVersion));
    report.recordVersion = record.version;
    report.uniqueId = record.uniqueID;
    report.category = static_cast<vst::Int32>(effect.dispatch(vst::effGetPlugCategory));
    report.flags = record.flags;
    report.inputs = record.numInputs;
    report.outputs = record.numOutputs;
    report.initialDelay = record.initialDelay;
    for (vst::Int32 i = 0; i < record.numParams; ++i)
        report.parameters.push_back({i, effect.parameterName(i), effect.parameterLabel(i),
                                     effect.parameterDisplay(i), effect.getParameter(i)});
    report.currentProgram = static_cast<int>(effect.dispatch(vst::effGetProgram));
    for (vst::Int32 i = 0; i < record.numPrograms; ++i)
        report.programs.push_back(effect.programName(i));
    return report;
}

std::string fourCCText(vst::Int32 id) {
    const auto bits = static_cast<std::uint32_t>(id);
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((bits >> shift) & 0xffu);
        if (c < 0x20 || c > 0x7e) return {};
        text += c;
    }
    return text;
}

const char* categoryName(vst::Int32 category) {
    static const char* const kNames[] = {
        "unknown",     "effect",          "synth",       "analysis", "mastering", "spacializer",
        "room effect", "surround effect", "restoration", "offline",  "shell",     "generator"};
    if (category < 0 || category >= static_cast<vst::Int32>(std::size(kNames))) return "other";
    return kNames[category];
}

std::vector<const char*> flagNames(vst::Int32 flags) {
    struct Flag {
        vst::Int32 bit;
        const char* name;
    };
    static const Flag kFlags[] = {
        {vst::effFlagsHasEditor, "editor"},
        {vst::effFlagsCanReplacing, "replacing"},
        {vst::effFlagsProgramChunks, "program chunks"},
        {vst::effFlagsIsSynth, "synth"},
        {vst::effFlagsNoSoundInStop, "no sound in stop"},
        {vst::effFlagsCanDoubleReplacing, "double replacing"},
    };
    std::vector<const char*> names;
    for (const Flag& flag : kFlags)
        if ((flags & flag.bit) != 0) names.push_back(flag.name);
    return names;
}

}  // namespace host
