// Which file format a render writes: the container from the output's file
// name, the sample encoding from the user or the container's best default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

enum class Container { wav, aiff, flac };
enum class SampleEncoding { float32, pcm16, pcm24 };

struct OutputFormat {
    Container container;
    SampleEncoding encoding;
};

// "float", "pcm16" or "pcm24".
std::optional<SampleEncoding> parseSampleEncoding(std::string_view text);

// Null with a one-line reason when the ending names no container we write or
// the container cannot hold the requested encoding. When the default had to
// change for the container, note says so.
std::optional<OutputFormat> chooseOutputFormat(const std::string& path,
                                               std::optional<SampleEncoding> requested,
                                               std::string& note, std::string& error);

// For people: "32-bit float WAV", "24-bit FLAC".
std::string describe(const OutputFormat& format);

}  // namespace host
