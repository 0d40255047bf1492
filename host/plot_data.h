// What the render plot shows, measured from the input and output files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The lowest and highest sample of each picture column.
struct Envelope {
    std::vector<float> low, high;
};

struct PlotData {
    int sampleRate = 0;
    std::int64_t frames = 0;
    float peak = 0.0f;  // the largest magnitude in either file's left channel
    Envelope inputOverview, outputOverview;  // left channel
    std::int64_t zoomStart = 0;              // frame where the zoom window begins
    std::vector<float> inputZoom, outputZoom;  // left channel
    std::size_t spectrumFrameSize = 0;
    std::vector<double> inputLevelsDb, outputLevelsDb;  // per bin, over all channels
    // Samples that are not finite numbers: left out of the envelopes, zero in
    // the spectra, gaps in the zoom.
    std::int64_t inputNonFinite = 0, outputNonFinite = 0;
};

// The zoom window is a few milliseconds where the input is loudest, so that
// the output's steps show on a large signal. Null with a one-line reason.
std::optional<PlotData> measureRender(const std::string& inputPath, const std::string& outputPath,
                                      int columns, std::string& error);

// How long the zoom window lasts at a rate, in frames.
std::int64_t zoomFrames(int sampleRate);

}  // namespace host
