// What the render plot shows, measured from the input and output files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/plot/sonogram.h"

namespace host {

// The lowest and highest sample of each picture column.
struct Envelope {
    std::vector<float> low, high;
};

// How finely the pictures resolve the files.
struct PlotResolution {
    int overviewColumns = 0;
    int spectrogramColumns = 0;  // 0: no spectrogram
};

struct PlotData {
    int sampleRate = 0;
    std::int64_t frames = 0;
    int inputChannels = 0, outputChannels = 0;
    int shownChannels = 0;  // left, and right when either file has two
    float peak = 0.0f;      // the largest magnitude in either file
    // Per shown channel; a mono input stands for both.
    std::vector<Envelope> inputOverview, outputOverview;
    std::int64_t zoomStart = 0;  // frame where the zoom window begins
    bool zoomChosen = false;     // by the caller rather than by the signal
    std::vector<std::vector<float>> inputZoom, outputZoom;  // per shown channel
    std::size_t spectrumFrameSize = 0;
    std::vector<double> inputLevelsDb, outputLevelsDb;  // per bin, over all channels
    std::shared_ptr<const Sonogram> outputSpectrogram;  // null when not asked for
    // Samples that are not finite numbers: left out of the envelopes, zero in
    // the spectra, gaps in the zoom.
    std::int64_t inputNonFinite = 0, outputNonFinite = 0;
};

// Without zoomAt (seconds from the start), the zoom window goes where the
// held steps and quantiser levels show best: a loud, smooth stretch of the
// input of a few cycles, where the output differs from it. Null with a
// one-line reason.
std::optional<PlotData> measureRender(const std::string& inputPath, const std::string& outputPath,
                                      const PlotResolution& resolution,
                                      std::optional<double> zoomAt, std::string& error);

// How long the zoom window lasts at a rate, in frames.
std::int64_t zoomFrames(int sampleRate);

}  // namespace host
