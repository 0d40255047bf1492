#include "host/render_plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "host/plot_axes.h"
#include "host/plot_data.h"

namespace host {

namespace {

constexpr double kLeftMargin = 100.0;
constexpr double kRightMargin = 40.0;
constexpr double kPanelWidth = kPlotWidth - kLeftMargin - kRightMargin;
constexpr double kPanelHeight = 255.0;
constexpr double kPanelTops[] = {150.0, 510.0, 870.0};
constexpr double kLowestFrequency = 20.0;
constexpr double kLevelRangeDb = 130.0;
constexpr double kPixelsPerSampleForDots = 4.0;

const std::vector<std::pair<std::string, Colour>> kLegend = {{"input", kInputColour},
                                                             {"output", kOutputColour}};

void setColour(cairo_t* cr, const Colour& colour, double alpha = 1.0) {
    cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, alpha);
}

std::string decimal(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Symmetric about zero: full scale, or more when the signal goes beyond it.
double overviewRange(float peak) {
    return peak > 1.0f ? std::ceil(static_cast<double>(peak) * 2.0) / 2.0 : 1.0;
}

void drawEnvelope(cairo_t* cr, const Axes& axes, const Envelope& envelope, const Colour& colour) {
    const std::size_t columns = envelope.high.size();
    for (std::size_t c = 0; c < columns; ++c)
        cairo_line_to(cr, axes.left() + static_cast<double>(c) + 0.5,
                      axes.toY(envelope.high[c]) - 0.5);
    for (std::size_t c = columns; c-- > 0;)
        cairo_line_to(cr, axes.left() + static_cast<double>(c) + 0.5,
                      axes.toY(envelope.low[c]) + 0.5);
    cairo_close_path(cr);
    setColour(cr, colour, 0.45);
    cairo_fill_preserve(cr);
    setColour(cr, colour, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void drawOverview(cairo_t* cr, const PlotData& data) {
    const double seconds = static_cast<double>(data.frames) / data.sampleRate;
    const double range = overviewRange(data.peak);
    Axes axes(cr, kLeftMargin, kPanelTops[0], kPanelWidth, kPanelHeight);
    axes.setX(0.0, seconds);
    axes.setY(-range, range);
    axes.drawGrid(linearTicks(0.0, seconds, 12), linearTicks(-range, range, 4));
    axes.clip();
    drawEnvelope(cr, axes, data.inputOverview, kInputColour);
    drawEnvelope(cr, axes, data.outputOverview, kOutputColour);
    // Where the zoom below was taken, at least a few pixels wide to be seen.
    const double from = axes.toX(static_cast<double>(data.zoomStart) / data.sampleRate);
    const double to = axes.toX(static_cast<double>(data.zoomStart + zoomFrames(data.sampleRate)) /
                               data.sampleRate);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.18);
    cairo_rectangle(cr, from, axes.top(), std::max(to - from, 4.0), kPanelHeight);
    cairo_fill(cr);
    drawText(cr, "zoom", from + std::max(to - from, 4.0) + 4.0, axes.top() + 16.0, 12.0,
             Align::left);
    axes.unclip();
    axes.drawFrame();
    axes.drawLegend(kLegend);
    axes.drawTitles("Waveform of the whole file, left channel", "time (s)",
                    "amplitude (full scale 1)");
}

void drawSamples(cairo_t* cr, const Axes& axes, const std::vector<float>& samples, int rate,
                 const Colour& colour, double width, bool dots) {
    setColour(cr, colour, 0.95);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::isfinite(samples[i]))
            cairo_line_to(cr, axes.toX(static_cast<double>(i) * 1000.0 / rate), axes.toY(samples[i]));
        else
            cairo_new_sub_path(cr);  // a gap where the value is no number
    }
    cairo_stroke(cr);
    if (!dots) return;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i])) continue;
        cairo_arc(cr, axes.toX(static_cast<double>(i) * 1000.0 / rate), axes.toY(samples[i]),
                  width + 0.2, 0.0, 2.0 * M_PI);
        cairo_fill(cr);
    }
}

void drawZoom(cairo_t* cr, const PlotData& data) {
    const double milliseconds =
        static_cast<double>(std::max<std::size_t>(data.inputZoom.size(), 2) - 1) * 1000.0 /
        data.sampleRate;
    float peak = 0.0f;
    for (const std::vector<float>* samples : {&data.inputZoom, &data.outputZoom})
        for (const float value : *samples)
            if (std::isfinite(value)) peak = std::max(peak, std::fabs(value));
    const double range = peak > 0.0f ? static_cast<double>(peak) * 1.15 : 1.0;
    Axes axes(cr, kLeftMargin, kPanelTops[1], kPanelWidth, kPanelHeight);
    axes.setX(0.0, milliseconds);
    axes.setY(-range, range);
    axes.drawGrid(linearTicks(0.0, milliseconds, 10), linearTicks(-range, range, 6));
    axes.clip();
    const bool dots = kPanelWidth / static_cast<double>(data.inputZoom.size()) >=
                      kPixelsPerSampleForDots;
    drawSamples(cr, axes, data.inputZoom, data.sampleRate, kInputColour, 1.5, dots);
    drawSamples(cr, axes, data.outputZoom, data.sampleRate, kOutputColour, 2.0, dots);
    axes.unclip();
    axes.drawFrame();
    axes.drawLegend(kLegend);
    const double start = static_cast<double>(data.zoomStart) / data.sampleRate;
    axes.drawTitles("Waveform, " + decimal(milliseconds, 1) +
                        " ms where the input is loudest, left channel" +
                        (dots ? ", one dot a sample" : ""),
                    "time (ms) from " + decimal(start, 3) + " s", "amplitude");
}

// One value a pixel column: the highest bin inside it, or between bins where
// the column is narrower than a bin, so that narrow peaks stay visible.
std::vector<double> levelsPerColumn(const Axes& axes, const std::vector<double>& levels,
                                    std::size_t frameSize, int rate, double lowest,
                                    double highest) {
    const double binsPerHertz = static_cast<double>(frameSize) / rate;
    const auto width = static_cast<std::size_t>(axes.right() - axes.left());
    const double ratio = std::log(highest / lowest);
    std::vector<double> columns(width);
    for (std::size_t c = 0; c < width; ++c) {
        const double f0 = lowest * std::exp(ratio * static_cast<double>(c) / width);
        const double f1 = lowest * std::exp(ratio * static_cast<double>(c + 1) / width);
        const auto first = static_cast<std::size_t>(std::ceil(f0 * binsPerHertz));
        const auto last = std::min(static_cast<std::size_t>(std::floor(f1 * binsPerHertz)),
                                   levels.size() - 1);
        if (first <= last) {
            columns[c] = *std::max_element(levels.begin() + static_cast<std::ptrdiff_t>(first),
                                           levels.begin() + static_cast<std::ptrdiff_t>(last) + 1);
            continue;
        }
        const double position = std::sqrt(f0 * f1) * binsPerHertz;
        const auto below = std::min(static_cast<std::size_t>(position), levels.size() - 2);
        const double share = position - static_cast<double>(below);
        columns[c] = levels[below] * (1.0 - share) + levels[below + 1] * share;
    }
    return columns;
}

void drawSpectrumCurve(cairo_t* cr, const Axes& axes, const std::vector<double>& columns,
                       double floorDb, const Colour& colour, bool filled) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        cairo_line_to(cr, axes.left() + static_cast<double>(c) + 0.5,
                      axes.toY(std::max(columns[c], floorDb - 1.0)));
    if (filled) {
        cairo_path_t* curve = cairo_copy_path(cr);
        cairo_line_to(cr, axes.right(), axes.bottom());
        cairo_line_to(cr, axes.left(), axes.bottom());
        cairo_close_path(cr);
        setColour(cr, colour, 0.18);
        cairo_fill(cr);
        cairo_append_path(cr, curve);
        cairo_path_destroy(curve);
    }
    setColour(cr, colour, 0.95);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void drawSpectrum(cairo_t* cr, const PlotData& data) {
    const double highest = data.sampleRate / 2.0;
    const double lowest = std::min(kLowestFrequency, highest / 10.0);
    double loudest = -kLevelRangeDb;
    for (const std::vector<double>* levels : {&data.inputLevelsDb, &data.outputLevelsDb})
        for (const double level : *levels)
            if (std::isfinite(level)) loudest = std::max(loudest, level);
    const double topDb = std::max(0.0, std::ceil((loudest + 3.0) / 10.0) * 10.0);
    const double floorDb = topDb - kLevelRangeDb;

    Axes axes(cr, kLeftMargin, kPanelTops[2], kPanelWidth, kPanelHeight);
    axes.setX(lowest, highest, true);
    axes.setY(floorDb, topDb);
    axes.drawGrid(frequencyTicks(lowest, highest), linearTicks(floorDb, topDb, 13));
    axes.clip();
    drawSpectrumCurve(cr, axes,
                      levelsPerColumn(axes, data.inputLevelsDb, data.spectrumFrameSize,
                                      data.sampleRate, lowest, highest),
                      floorDb, kInputColour, true);
    drawSpectrumCurve(cr, axes,
                      levelsPerColumn(axes, data.outputLevelsDb, data.spectrumFrameSize,
                                      data.sampleRate, lowest, highest),
                      floorDb, kOutputColour, false);
    axes.unclip();
    axes.drawFrame();
    axes.drawLegend(kLegend);
    axes.drawTitles("Average spectrum of all channels: Hann window of " +
                        std::to_string(data.spectrumFrameSize) +
                        " samples, half overlap; a full-scale sine reads 0 dB",
                    "frequency (Hz)", "level (dBFS)");
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

bool drawRenderPlot(const std::string& inputPath, const std::string& outputPath,
                    const std::string& pngPath, const PlotCaption& caption, std::string& error) {
    const std::optional<PlotData> data =
        measureRender(inputPath, outputPath, static_cast<int>(kPanelWidth), error);
    if (!data) return false;

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPlotWidth, kPlotHeight));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.965, 0.965, 0.97);
    cairo_paint(cr);
    drawText(cr, caption.title, kLeftMargin, 42.0, 24.0, Align::left, true, kInkColour,
             kPanelWidth);
    drawText(cr, caption.settings, kLeftMargin, 70.0, 16.0, Align::left, false, kInkColour,
             kPanelWidth);
    drawText(cr, caption.subtitle, kLeftMargin, 94.0, 14.0, Align::left, false,
             Colour{0.35, 0.35, 0.38}, kPanelWidth);
    if (data->inputNonFinite + data->outputNonFinite > 0) {
        drawText(cr,
                 "warning: " + std::to_string(data->inputNonFinite) + " input and " +
                     std::to_string(data->outputNonFinite) +
                     " output samples are not finite numbers; they are left out of this plot",
                 kLeftMargin, 116.0, 13.0, Align::left, true, Colour{0.80, 0.10, 0.10},
                 kPanelWidth);
    }
    drawOverview(cr, *data);
    drawZoom(cr, *data);
    drawSpectrum(cr, *data);
    cairo_surface_flush(surface.get());

    if (cairo_surface_write_to_png(surface.get(), pngPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write the plot " + pngPath;
        return false;
    }
    return true;
}

}  // namespace host
