#include "host/render/output_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace host {

namespace {

std::optional<Container> containerFromEnding(const std::string& path) {
    std::string ending = std::filesystem::path(path).extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending == ".wav" || ending == ".wave") return Container::wav;
    if (ending == ".aif" || ending == ".aiff") return Container::aiff;
    if (ending == ".flac") return Container::flac;
    return std::nullopt;
}

const char* containerName(Container container) {
    switch (container) {
        case Container::wav: return "WAV";
        case Container::aiff: return "AIFF";
        case Container::flac: return "FLAC";
    }
    return "";
}

}  // namespace

std::optional<SampleEncoding> parseSampleEncoding(std::string_view text) {
    if (text == "float") return SampleEncoding::float32;
    if (text == "pcm16") return SampleEncoding::pcm16;
    if (text == "pcm24") return SampleEncoding::pcm24;
    return std::nullopt;
}

std::optional<OutputFormat> chooseOutputFormat(const std::string& path,
                                               std::optional<SampleEncoding> requested,
                                               std::string& note, std::string& error) {
    const std::optional<Container> container = containerFromEnding(path);
    if (!container) {
        error = "cannot tell the output format from the name " + path +
                ": end it in .wav, .aiff or .flac";
        return std::nullopt;
    }
    if (*container == Container::flac) {
        if (requested == SampleEncoding::float32) {
            error = "FLAC holds no float samples: choose --format pcm16 or pcm24, or a .wav file";
            return std::nullopt;
        }
        if (!requested) note = "FLAC holds no float samples: writing 24-bit";
        return OutputFormat{*container, requested.value_or(SampleEncoding::pcm24)};
    }
    return OutputFormat{*container, requested.value_or(SampleEncoding::float32)};
}

std::string describe(const OutputFormat& format) {
    const char* bits = format.encoding == SampleEncoding::float32 ? "32-bit float"
                       : format.encoding == SampleEncoding::pcm24 ? "24-bit"
                                                                  : "16-bit";
    return std::string(bits) + " " + containerName(format.container);
}

}  // namespace host
