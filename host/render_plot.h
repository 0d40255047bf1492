// The picture of a render: input and output waveforms over each other, in
// full and in a window of a few milliseconds, and their averaged spectra.
#pragma once

#include <string>

namespace host {

inline constexpr int kPlotWidth = 1600;
inline constexpr int kPlotHeight = 1200;

struct PlotCaption {
    std::string title;     // the plug-in and program
    std::string settings;  // the parameters set for the render
    std::string subtitle;  // the files and how they were rendered
};

// Reads both files again, so that the plot shows what they hold. False with
// a one-line reason.
bool drawRenderPlot(const std::string& inputPath, const std::string& outputPath,
                    const std::string& pngPath, const PlotCaption& caption, std::string& error);

}  // namespace host
