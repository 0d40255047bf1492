// The panels of a render plot, each drawn into a box of the picture:
// waveforms in full and in a window of a few milliseconds, the averaged
// spectra, and the spectrogram of the output.
#pragma once

#include <cairo.h>

#include <string>

#include "host/plot/plot_data.h"

namespace host {

struct Box {
    double left, top, width, height;
};

// Channel 0 is left, 1 right.
void drawOverview(cairo_t* cr, const Box& box, const PlotData& data, int channel);
// A short heading leaves the legend out, for a small picture that shows it once.
void drawZoom(cairo_t* cr, const Box& box, const PlotData& data, int channel, bool shortHeading);
void drawSpectrum(cairo_t* cr, const Box& box, const PlotData& data, bool shortHeading);
void drawSpectrogram(cairo_t* cr, const Box& box, const PlotData& data);

// What the colours of the lines mean, on the line of a heading at baseline.
void drawInputOutputLegend(cairo_t* cr, double right, double baseline);

}  // namespace host
