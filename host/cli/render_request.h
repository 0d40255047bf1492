// What `crumbler-host render` was asked to do, read from its arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/cli/commands.h"
#include "host/cli/effect_settings.h"
#include "host/render/output_format.h"

namespace host {

struct RenderRequest {
    std::string plugin, input, output;
    std::optional<std::string> program;      // an index or a name
    std::vector<ParameterSetting> settings;  // in the order given; applied after the program
    int blockSize = 512;
    std::optional<SampleEncoding> encoding;
    std::string plot;              // empty: no plot
    std::string smallPlot;         // empty: no small plot
    std::optional<double> zoomAt;  // seconds; else the plot finds where the steps show
};

inline constexpr int kLargestBlock = 65536;

// Null with a one-line reason for anything the arguments alone get wrong.
std::optional<RenderRequest> parseRenderRequest(Arguments args, std::string& error);

}  // namespace host
