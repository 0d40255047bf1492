// What the render tests share: audio files written and read with libsndfile,
// a scratch folder, and crumbler-host run as a person runs it.
#pragma once

#include <sndfile.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/plugin/host_run.h"

namespace render_testing {

struct Audio {
    int channels = 0;
    int sampleRate = 0;
    int format = 0;              // SF_FORMAT_* of a file read
    std::vector<float> samples;  // interleaved
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    std::vector<float> channel(int index) const;
};

// Noise, a low sine and a few full-scale steps: enough to move every stage.
Audio testSignal(int channels, int sampleRate, std::size_t frames);

void writeAudio(const std::filesystem::path& path, const Audio& audio,
                int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT);
// Fails the test when the file cannot be read.
Audio readAudio(const std::filesystem::path& path);

using testing_support::contains;
using testing_support::HostRun;
using testing_support::runHost;

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return folder / name; }
    // Quoted for the shell.
    std::string arg(const std::string& name) const {
        std::string quoted = "'";
        quoted += (folder / name).string();
        return quoted + "'";
    }

private:
    std::filesystem::path folder;
};

}  // namespace render_testing
