#include "host/cli/render_request.h"

#include <string_view>

#include "host/cli/effect_settings.h"
#include "host/cli/number_text.h"

namespace host {

namespace {

// "--name value" or "--name=value"; advances past what it takes.
std::optional<std::string> optionValue(Arguments args, std::size_t& at, std::string_view name,
                                       std::string& error) {
    const std::string_view arg = args[at];
    std::string_view value;
    if (arg.size() > name.size() && arg[name.size()] == '=')
        value = arg.substr(name.size() + 1);
    else if (at + 1 < args.size())
        value = args[++at];
    if (value.empty()) {
        error = std::string(name) + " needs a value";
        return std::nullopt;
    }
    return std::string(value);
}

bool isOption(std::string_view arg, std::string_view name) {
    return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
}

}  // namespace

std::optional<RenderRequest> parseRenderRequest(Arguments args, std::string& error) {
    RenderRequest request;
    std::vector<std::string> positional;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        if (isOption(arg, "--program")) {
            request.program = optionValue(args, at, "--program", error);
            if (!request.program) return std::nullopt;
        } else if (isOption(arg, "--set")) {
            const std::optional<std::string> text = optionValue(args, at, "--set", error);
            if (!text) return std::nullopt;
            const std::optional<ParameterSetting> setting = parseSetting(*text, error);
            if (!setting) return std::nullopt;
            request.settings.push_back(*setting);
        } else if (isOption(arg, "--block")) {
            const std::optional<std::string> text = optionValue(args, at, "--block", error);
            if (!text) return std::nullopt;
            const std::optional<long> frames = parseWholeNumber(*text);
            if (!frames || *frames < 1 || *frames > kLargestBlock) {
                error = "--block " + *text + ": give a whole number of frames from 1 to " +
                        std::to_string(kLargestBlock);
                return std::nullopt;
            }
            request.blockSize = static_cast<int>(*frames);
        } else if (isOption(arg, "--format")) {
            const std::optional<std::string> text = optionValue(args, at, "--format", error);
            if (!text) return std::nullopt;
            request.encoding = parseSampleEncoding(*text);
            if (!request.encoding) {
                error = "--format " + *text + ": choose float, pcm16 or pcm24";
                return std::nullopt;
            }
        } else if (isOption(arg, "--plot")) {
            const std::optional<std::string> text = optionValue(args, at, "--plot", error);
            if (!text) return std::nullopt;
            request.plot = *text;
        } else if (isOption(arg, "--small-plot")) {
            const std::optional<std::string> text = optionValue(args, at, "--small-plot", error);
            if (!text) return std::nullopt;
            request.smallPlot = *text;
        } else if (isOption(arg, "--zoom-at")) {
            const std::optional<std::string> text = optionValue(args, at, "--zoom-at", error);
            if (!text) return std::nullopt;
            request.zoomAt = parseDecimal(*text);
            if (!request.zoomAt || *request.zoomAt < 0.0) {
                error = "--zoom-at " + *text + ": give the seconds from the start of the file";
                return std::nullopt;
            }
        } else if (arg.starts_with("--")) {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        } else {
            positional.emplace_back(arg);
        }
    }
    if (positional.size() != 3) {
        error = "usage: crumbler-host render PLUGIN IN OUT [options] (see --help)";
        return std::nullopt;
    }
    request.plugin = positional[0];
    request.input = positional[1];
    request.output = positional[2];
    return request;
}

}  // namespace host
