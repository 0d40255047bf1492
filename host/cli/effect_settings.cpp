#include "host/cli/effect_settings.h"

#include <algorithm>
#include <cctype>

#include "host/cli/number_text.h"

namespace host {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

std::optional<vst::Int32> findProgram(HostedEffect& effect, const std::string& indexOrName,
                                      std::string& error) {
    const vst::Int32 count = effect.record()->numPrograms;
    if (const std::optional<long> index = parseWholeNumber(indexOrName)) {
        if (*index >= 0 && *index < count) return static_cast<vst::Int32>(*index);
        error = "no program " + indexOrName + ": the plug-in has " +
                (count > 0 ? "programs 0 to " + std::to_string(count - 1) : "no programs");
        return std::nullopt;
    }
    for (vst::Int32 i = 0; i < count; ++i) {
        if (equalIgnoringCase(effect.programName(i), indexOrName)) return i;
    }
    // A plug-in may name the current program differently from the list (to
    // tell unnamed ones apart): accept the names a host's program menu shows.
    const vst::IntPtr current = effect.dispatch(vst::effGetProgram);
    std::optional<vst::Int32> found;
    for (vst::Int32 i = 0; i < count && !found; ++i) {
        effect.dispatch(vst::effSetProgram, 0, i);
        if (equalIgnoringCase(effect.text(vst::effGetProgramName), indexOrName)) found = i;
    }
    effect.dispatch(vst::effSetProgram, 0, current);
    if (found) return found;
    error = "no program named '" + indexOrName + "' (crumbler-host info lists them)";
    return std::nullopt;
}

std::optional<vst::Int32> findParameter(const HostedEffect& effect, const std::string& name,
                                        std::string& error) {
    std::string names;
    for (vst::Int32 i = 0; i < effect.record()->numParams; ++i) {
        const std::string candidate = effect.parameterName(i);
        if (equalIgnoringCase(candidate, name)) return i;
        names += (names.empty() ? "" : ", ") + candidate;
    }
    error =
        "no parameter named '" + name + "'; the plug-in has: " + (names.empty() ? "none" : names);
    return std::nullopt;
}

void selectProgram(HostedEffect& effect, vst::Int32 index) {
    effect.dispatch(vst::effBeginSetProgram);
    effect.dispatch(vst::effSetProgram, 0, index);
    effect.dispatch(vst::effEndSetProgram);
}

std::optional<ParameterSetting> parseSetting(const std::string& text, std::string& error) {
    const std::size_t equals = text.find('=');
    if (equals == 0 || equals == std::string::npos) {
        error = "--set takes NAME=VALUE, not '" + text + "'";
        return std::nullopt;
    }
    const std::optional<double> value = parseDecimal(std::string_view(text).substr(equals + 1));
    if (!value || *value < 0.0 || *value > 1.0) {
        error = "--set " + text + ": the value must be a number from 0 to 1";
        return std::nullopt;
    }
    return ParameterSetting{text.substr(0, equals), static_cast<float>(*value)};
}

std::optional<float> parseScale(const std::string& text, std::string& error) {
    const std::optional<double> scale = parseDecimal(text);
    if (!scale || *scale <= 0.0) {
        error = "--scale " + text + ": the scale must be a number above 0, such as 1.5 or 2";
        return std::nullopt;
    }
    return static_cast<float>(*scale);
}

bool applySettings(HostedEffect& effect, const std::vector<ParameterSetting>& settings,
                   std::string& error) {
    for (const ParameterSetting& setting : settings) {
        const std::optional<vst::Int32> index = findParameter(effect, setting.name, error);
        if (!index) return false;
        effect.setParameter(*index, setting.value);
    }
    return true;
}

}  // namespace host
