#include "host/plot/render_plot.h"

#include <cairo.h>

#include <memory>
#include <vector>

#include "host/plot/plot_axes.h"
#include "host/plot/plot_data.h"
#include "host/plot/plot_panels.h"

namespace host {

namespace {

constexpr double kLeftMargin = 100.0;
constexpr double kRightMargin = 40.0;
constexpr double kPanelWidth = kPlotWidth - kLeftMargin - kRightMargin;
constexpr double kColumnGap = 100.0;
constexpr double kColumnWidth = (kPanelWidth - kColumnGap) / 2.0;
constexpr double kSettingsSize = 16.0;

constexpr double kSmallLeft = 72.0;
constexpr double kSmallTop = 110.0;
constexpr double kSmallSettingsSize = 12.5;
constexpr double kSmallPanelWidth = 380.0;
constexpr double kSmallPanelHeight = 200.0;
constexpr double kSmallGap = 90.0;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

const Colour kQuietInk{0.35, 0.35, 0.38};

// Splits at ", " so that each line fits width at the given size.
std::vector<std::string> wrapList(cairo_t* cr, const std::string& text, double size, double width) {
    std::vector<std::string> lines(1);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(", ", at);
        end = end == std::string::npos ? text.size() : end + 2;
        const std::string piece = text.substr(at, end - at);
        const std::string longer = lines.back() + piece;
        if (textWidth(cr, longer, size) > width && !lines.back().empty())
            lines.push_back(piece);
        else
            lines.back() = longer;
        at = end;
    }
    return lines;
}

// Title, settings on as many lines as they need, subtitle and any warning;
// returns where the text ends.
double drawHeader(cairo_t* cr, const PlotCaption& caption, const PlotData& data) {
    drawText(cr, caption.title, kLeftMargin, 42.0, 24.0, Align::left, true, kInkColour,
             kPanelWidth);
    double y = 70.0;
    for (const std::string& line : wrapList(cr, caption.settings, kSettingsSize, kPanelWidth)) {
        drawText(cr, line, kLeftMargin, y, kSettingsSize, Align::left, false, kInkColour,
                 kPanelWidth);
        y += 22.0;
    }
    drawText(cr, caption.subtitle, kLeftMargin, y + 2.0, 14.0, Align::left, false, kQuietInk,
             kPanelWidth);
    y += 24.0;
    if (data.inputNonFinite + data.outputNonFinite > 0) {
        drawText(cr,
                 "warning: " + std::to_string(data.inputNonFinite) + " input and " +
                     std::to_string(data.outputNonFinite) +
                     " output samples are not finite numbers; they are left out of this plot",
                 kLeftMargin, y, 13.0, Align::left, true, Colour{0.80, 0.10, 0.10}, kPanelWidth);
        y += 22.0;
    }
    return y;
}

void drawFull(cairo_t* cr, const PlotCaption& caption, const PlotData& data) {
    const double top = std::max(180.0, drawHeader(cr, caption, data) + 50.0);
    const double overviewTop = top, zoomTop = overviewTop + 270.0, spectrumTop = zoomTop + 310.0,
                 spectrogramTop = spectrumTop + 330.0;
    for (int channel = 0; channel < data.shownChannels; ++channel) {
        const double left = kLeftMargin + channel * (kColumnWidth + kColumnGap);
        const double width = data.shownChannels == 1 ? kPanelWidth : kColumnWidth;
        drawOverview(cr, {left, overviewTop, width, 190.0}, data, channel);
        drawZoom(cr, {left, zoomTop, width, 230.0}, data, channel, false);
    }
    drawSpectrum(cr, {kLeftMargin, spectrumTop, kPanelWidth, 250.0}, data, false);
    drawSpectrogram(
        cr, {kLeftMargin, spectrogramTop, kPanelWidth, kPlotHeight - spectrogramTop - 70.0}, data);
}

void drawSmall(cairo_t* cr, const PlotCaption& caption, const PlotData& data) {
    constexpr double kTextWidth = kSmallPlotWidth - 48.0;
    drawText(cr, caption.title, 24.0, 30.0, 18.0, Align::left, true, kInkColour,
             kSmallPlotWidth - 240.0);
    drawInputOutputLegend(cr, kSmallPlotWidth - 24.0, 30.0);
    double y = 52.0;
    for (const std::string& line : wrapList(cr, caption.settings, kSmallSettingsSize, kTextWidth)) {
        drawText(cr, line, 24.0, y, kSmallSettingsSize, Align::left, false, kQuietInk, kTextWidth);
        y += 17.0;
    }
    drawZoom(cr, {kSmallLeft, kSmallTop, kSmallPanelWidth, kSmallPanelHeight}, data, 0, true);
    drawSpectrum(
        cr,
        {kSmallLeft + kSmallPanelWidth + kSmallGap, kSmallTop,
         kSmallPlotWidth - kSmallLeft - kSmallPanelWidth - kSmallGap - 24.0, kSmallPanelHeight},
        data, true);
}

}  // namespace

bool drawRenderPlot(const std::string& inputPath, const std::string& outputPath,
                    const PlotRequest& request, const PlotCaption& caption, std::string& error) {
    PlotResolution resolution;
    resolution.overviewColumns = static_cast<int>(kPanelWidth);
    resolution.spectrogramColumns = request.small ? 0 : static_cast<int>(kPanelWidth);
    const std::optional<PlotData> data =
        measureRender(inputPath, outputPath, resolution, request.zoomAt, error);
    if (!data) return false;

    const int width = request.small ? kSmallPlotWidth : kPlotWidth;
    const int height = request.small ? kSmallPlotHeight : kPlotHeight;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.965, 0.965, 0.97);
    cairo_paint(cr);
    if (request.small)
        drawSmall(cr, caption, *data);
    else
        drawFull(cr, caption, *data);
    cairo_surface_flush(surface.get());

    if (cairo_surface_write_to_png(surface.get(), request.path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write the plot " + request.path;
        return false;
    }
    return true;
}

}  // namespace host
