// The picture of a render. In full: the input and output waveforms over
// each other, of the whole file and of a few milliseconds, for each channel;
// their averaged spectra; and the spectrogram of the output. Small: the few
// milliseconds of the left channel beside the spectra, under the title and
// settings, for a gallery.
#pragma once

#include <optional>
#include <string>

namespace host {

inline constexpr int kPlotWidth = 1600;
inline constexpr int kPlotHeight = 1500;
inline constexpr int kSmallPlotWidth = 960;
inline constexpr int kSmallPlotHeight = 360;

struct PlotCaption {
    std::string title;     // the plug-in and program
    std::string settings;  // the parameters and their values as the plug-in shows them
    std::string subtitle;  // the files and how they were rendered
};

struct PlotRequest {
    std::string path;  // the PNG to write, as it is (the caller stages it)
    bool small = false;
    std::optional<double> zoomAt;  // seconds; else where the steps show
};

// Reads both files again, so that the plot shows what they hold. False with
// a one-line reason.
bool drawRenderPlot(const std::string& inputPath, const std::string& outputPath,
                    const PlotRequest& request, const PlotCaption& caption, std::string& error);

}  // namespace host
