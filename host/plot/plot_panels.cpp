#include "host/plot/plot_panels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>

#include "host/plot/plot_axes.h"

namespace host {

namespace {

constexpr double kLowestFrequency = 20.0;
constexpr double kLevelRangeDb = 130.0;
constexpr double kSpectrogramRangeDb = 120.0;
constexpr double kPixelsPerSampleForDots = 4.0;
constexpr double kNoLegend = 0.0;

const char* const kChannelNames[] = {"left", "right"};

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

Axes axesIn(cairo_t* cr, const Box& box) {
    return Axes(cr, box.left, box.top, box.width, box.height);
}

// Symmetric about zero: full scale, or more when the signal goes beyond it.
double overviewRange(float peak) {
    return peak > 1.0f ? std::ceil(static_cast<double>(peak) * 2.0) / 2.0 : 1.0;
}

double seconds(const PlotData& data) { return static_cast<double>(data.frames) / data.sampleRate; }

// The lowest and highest frequency the frequency axes show.
std::pair<double, double> frequencyRange(const PlotData& data) {
    const double highest = data.sampleRate / 2.0;
    return {std::min(kLowestFrequency, highest / 10.0), highest};
}

void drawEnvelope(cairo_t* cr, const Axes& axes, const Envelope& envelope, const Colour& colour) {
    const std::size_t columns = envelope.high.size();
    const double pixelsPerColumn = (axes.right() - axes.left()) / static_cast<double>(columns);
    const auto x = [&](std::size_t c) {
        return axes.left() + (static_cast<double>(c) + 0.5) * pixelsPerColumn;
    };
    for (std::size_t c = 0; c < columns; ++c)
        cairo_line_to(cr, x(c), axes.toY(envelope.high[c]) - 0.5);
    for (std::size_t c = columns; c-- > 0;)
        cairo_line_to(cr, x(c), axes.toY(envelope.low[c]) + 0.5);
    cairo_close_path(cr);
    setColour(cr, colour, 0.45);
    cairo_fill_preserve(cr);
    setColour(cr, colour, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void drawSamples(cairo_t* cr, const Axes& axes, const std::vector<float>& samples, int rate,
                 const Colour& colour, double width, bool dots) {
    setColour(cr, colour, 0.95);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::isfinite(samples[i]))
            cairo_line_to(cr, axes.toX(static_cast<double>(i) * 1000.0 / rate),
                          axes.toY(samples[i]));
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
        const auto last =
            std::min(static_cast<std::size_t>(std::floor(f1 * binsPerHertz)), levels.size() - 1);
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

// Dark and cool for quiet, bright and warm for loud, readable in grey too.
Colour heat(double share) {
    constexpr Colour kStops[] = {{0.00, 0.00, 0.02}, {0.16, 0.04, 0.33}, {0.40, 0.08, 0.43},
                                 {0.74, 0.22, 0.33}, {0.98, 0.56, 0.04}, {0.99, 1.00, 0.64}};
    constexpr int kLast = static_cast<int>(std::size(kStops)) - 1;
    const double position = std::clamp(share, 0.0, 1.0) * kLast;
    const int below = std::min(static_cast<int>(position), kLast - 1);
    const double t = position - below;
    const Colour& a = kStops[below];
    const Colour& b = kStops[below + 1];
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
            a.blue + (b.blue - a.blue) * t};
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// The colour scale, on the heading's line where the legends of the other panels go.
void drawHeatScale(cairo_t* cr, const Axes& axes, double floorDb, double topDb) {
    constexpr double kWidth = 200.0, kHeight = 10.0;
    const double right = axes.right() - 44.0, baseline = axes.top() - 10.0;
    const double left = right - kWidth;
    for (int x = 0; x < static_cast<int>(kWidth); ++x) {
        const Colour colour = heat(x / kWidth);
        cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
        cairo_rectangle(cr, left + x, baseline - kHeight, 1.0, kHeight);
        cairo_fill(cr);
    }
    drawText(cr, decimal(floorDb, 0), left - 6.0, baseline, 13.0, Align::right);
    drawText(cr, decimal(topDb, 0) + " dB", right + 6.0, baseline, 13.0, Align::left);
}

}  // namespace

void drawInputOutputLegend(cairo_t* cr, double right, double baseline) {
    Axes(cr, right - 1.0, baseline + 10.0, 1.0, 1.0).drawLegend(kLegend);
}

void drawOverview(cairo_t* cr, const Box& box, const PlotData& data, int channel) {
    const double range = overviewRange(data.peak);
    Axes axes = axesIn(cr, box);
    axes.setX(0.0, seconds(data));
    axes.setY(-range, range);
    axes.drawGrid(linearTicks(0.0, seconds(data), 8), linearTicks(-range, range, 4));
    axes.clip();
    const auto c = static_cast<std::size_t>(channel);
    drawEnvelope(cr, axes, data.inputOverview[c], kInputColour);
    drawEnvelope(cr, axes, data.outputOverview[c], kOutputColour);
    // Where the zoom below was taken, at least a few pixels wide to be seen.
    const double from = axes.toX(static_cast<double>(data.zoomStart) / data.sampleRate);
    const double to = axes.toX(static_cast<double>(data.zoomStart + zoomFrames(data.sampleRate)) /
                               data.sampleRate);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.18);
    cairo_rectangle(cr, from, axes.top(), std::max(to - from, 4.0), box.height);
    cairo_fill(cr);
    drawText(cr, "zoom", from + std::max(to - from, 4.0) + 4.0, axes.top() + 16.0, 12.0,
             Align::left);
    axes.unclip();
    axes.drawFrame();
    axes.drawLegend(kLegend);
    axes.drawTitles(std::string("Whole file, ") + kChannelNames[channel] + " channel", "time (s)",
                    "amplitude");
}

void drawZoom(cairo_t* cr, const Box& box, const PlotData& data, int channel, bool shortHeading) {
    const auto c = static_cast<std::size_t>(channel);
    const std::vector<float>& input = data.inputZoom[c];
    const std::vector<float>& output = data.outputZoom[c];
    const double milliseconds =
        static_cast<double>(std::max<std::size_t>(input.size(), 2) - 1) * 1000.0 / data.sampleRate;
    float peak = 0.0f;
    for (const std::vector<float>* samples : {&input, &output})
        for (const float value : *samples)
            if (std::isfinite(value)) peak = std::max(peak, std::fabs(value));
    const double range = peak > 0.0f ? static_cast<double>(peak) * 1.15 : 1.0;
    Axes axes = axesIn(cr, box);
    axes.setX(0.0, milliseconds);
    axes.setY(-range, range);
    axes.drawGrid(linearTicks(0.0, milliseconds, 5), linearTicks(-range, range, 6));
    axes.clip();
    const bool dots = box.width / static_cast<double>(input.size()) >= kPixelsPerSampleForDots;
    drawSamples(cr, axes, input, data.sampleRate, kInputColour, 1.5, dots);
    drawSamples(cr, axes, output, data.sampleRate, kOutputColour, 2.0, dots);
    axes.unclip();
    axes.drawFrame();
    const double start = static_cast<double>(data.zoomStart) / data.sampleRate;
    const std::string where = data.zoomChosen ? "" : " where the steps show";
    if (shortHeading) {
        axes.drawTitles(decimal(milliseconds, 1) + " ms" + where + ", " + kChannelNames[channel],
                        "time (ms) from " + decimal(start, 3) + " s", "amplitude", kNoLegend);
        return;
    }
    axes.drawLegend(kLegend);
    axes.drawTitles(
        decimal(milliseconds, 1) + " ms" + where + ", " + kChannelNames[channel] + " channel",
        "time (ms) from " + decimal(start, 3) + " s", "amplitude");
}

void drawSpectrum(cairo_t* cr, const Box& box, const PlotData& data, bool shortHeading) {
    const auto [lowest, highest] = frequencyRange(data);
    double loudest = -kLevelRangeDb;
    for (const std::vector<double>* levels : {&data.inputLevelsDb, &data.outputLevelsDb})
        for (const double level : *levels)
            if (std::isfinite(level)) loudest = std::max(loudest, level);
    const double topDb = std::max(0.0, std::ceil((loudest + 3.0) / 10.0) * 10.0);
    const double floorDb = topDb - kLevelRangeDb;

    Axes axes = axesIn(cr, box);
    axes.setX(lowest, highest, true);
    axes.setY(floorDb, topDb);
    axes.drawGrid(frequencyTicks(lowest, highest),
                  linearTicks(floorDb, topDb, shortHeading ? 7 : 13));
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
    if (shortHeading) {
        axes.drawTitles("Average spectrum", "frequency (Hz)", "level (dBFS)", kNoLegend);
        return;
    }
    axes.drawLegend(kLegend);
    axes.drawTitles("Average spectrum of all channels: Hann window of " +
                        std::to_string(data.spectrumFrameSize) +
                        " samples, half overlap; a full-scale sine reads 0 dB",
                    "frequency (Hz)", "level (dBFS)");
}

void drawSpectrogram(cairo_t* cr, const Box& box, const PlotData& data) {
    const Sonogram& spectrogram = *data.outputSpectrogram;
    const auto [lowest, highest] = frequencyRange(data);
    const auto width = static_cast<int>(box.width), height = static_cast<int>(box.height);
    const std::size_t bins = spectrogram.frameSize() / 2 + 1;
    const double binsPerHertz = static_cast<double>(spectrogram.frameSize()) / data.sampleRate;

    // Each picture row takes the loudest bin of its band, or the nearest bin
    // where the band is narrower than one.
    std::vector<std::pair<std::size_t, std::size_t>> rowBins(static_cast<std::size_t>(height));
    const double ratio = std::log(highest / lowest);
    for (int y = 0; y < height; ++y) {
        const double f1 = lowest * std::exp(ratio * (1.0 - static_cast<double>(y) / height));
        const double f0 = lowest * std::exp(ratio * (1.0 - static_cast<double>(y + 1) / height));
        auto first = static_cast<std::size_t>(std::lround(f0 * binsPerHertz));
        auto last = static_cast<std::size_t>(std::lround(f1 * binsPerHertz));
        first = std::min(first, bins - 1);
        last = std::clamp(last, first, bins - 1);
        rowBins[static_cast<std::size_t>(y)] = {first, last};
    }
    float loudest = Sonogram::kFloorDb;
    for (std::size_t c = 0; c < spectrogram.columns(); ++c)
        for (std::size_t k = 0; k < bins; ++k)
            loudest = std::max(loudest, spectrogram.levelDb(c, k));
    const double topDb = std::max(0.0, std::ceil(static_cast<double>(loudest) / 10.0) * 10.0);
    const double floorDb = topDb - kSpectrogramRangeDb;

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> image(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_surface_flush(image.get());
    unsigned char* pixels = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int x = 0; x < width; ++x) {
        const auto column = std::min(
            static_cast<std::size_t>(x) * spectrogram.columns() / static_cast<std::size_t>(width),
            spectrogram.columns() - 1);
        for (int y = 0; y < height; ++y) {
            const auto [first, last] = rowBins[static_cast<std::size_t>(y)];
            float level = Sonogram::kFloorDb;
            for (std::size_t k = first; k <= last; ++k)
                level = std::max(level, spectrogram.levelDb(column, k));
            const Colour colour =
                heat((static_cast<double>(level) - floorDb) / kSpectrogramRangeDb);
            auto* pixel = reinterpret_cast<std::uint32_t*>(pixels + y * stride) + x;
            *pixel = static_cast<std::uint32_t>(std::lround(colour.red * 255.0)) << 16 |
                     static_cast<std::uint32_t>(std::lround(colour.green * 255.0)) << 8 |
                     static_cast<std::uint32_t>(std::lround(colour.blue * 255.0));
        }
    }
    cairo_surface_mark_dirty(image.get());

    Axes axes = axesIn(cr, box);
    axes.setX(0.0, seconds(data));
    axes.setY(0.0, 1.0);
    axes.drawGrid(linearTicks(0.0, seconds(data), 12), {});
    cairo_set_source_surface(cr, image.get(), box.left, box.top);
    cairo_paint(cr);
    // Frequency labels by hand: the y axis is logarithmic.
    Axes frequencies = axesIn(cr, box);
    frequencies.setY(std::log(lowest), std::log(highest));
    for (const Tick& tick : frequencyTicks(lowest, highest)) {
        if (tick.label.empty()) continue;
        const double y = std::round(frequencies.toY(std::log(tick.value))) + 0.5;
        drawText(cr, tick.label, box.left - 8.0, y + 4.5, 13.0, Align::right);
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.25);
        cairo_set_line_width(cr, 1.0);
        cairo_move_to(cr, box.left, y);
        cairo_line_to(cr, box.left + box.width, y);
        cairo_stroke(cr);
    }
    axes.drawFrame();
    drawHeatScale(cr, axes, floorDb, topDb);
    axes.drawTitles(
        "Sonogram of the output: clicks are vertical lines, aliasing makes lines "
        "that fall as the input rises",
        "time (s)", "frequency (Hz)", 320.0);
}

}  // namespace host
