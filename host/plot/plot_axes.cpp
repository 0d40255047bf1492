#include "host/plot/plot_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/plot/plot_font.h"

namespace host {

namespace {

constexpr double kTickLabelSize = 13.0;
constexpr double kSmallestTextSize = 9.0;

void setColour(cairo_t* cr, const Colour& colour, double alpha = 1.0) {
    cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, alpha);
}

std::string numberLabel(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::fabs(value) < 1e-9 ? 0.0 : value);
    return text;
}

std::string frequencyLabel(double hertz) {
    char text[32];
    if (hertz >= 1000.0)
        std::snprintf(text, sizeof text, "%gk", hertz / 1000.0);
    else
        std::snprintf(text, sizeof text, "%g", hertz);
    return text;
}

}  // namespace

void drawText(cairo_t* cr, const std::string& text, double x, double y, double size, Align align,
              bool bold, const Colour& colour, double maxWidth) {
    cairo_select_font_face(cr, kPlotFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_text_extents_t extents;
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &extents);
        if (maxWidth <= 0.0 || extents.x_advance <= maxWidth || size <= kSmallestTextSize) break;
        size *= 0.95;
    }
    double start = x;
    if (align == Align::centre) start = x - extents.x_advance / 2.0;
    if (align == Align::right) start = x - extents.x_advance;
    setColour(cr, colour);
    cairo_move_to(cr, start, y);
    cairo_show_text(cr, text.c_str());
}

double textWidth(cairo_t* cr, const std::string& text, double size, bool bold) {
    cairo_select_font_face(cr, kPlotFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

std::vector<Tick> linearTicks(double low, double high, int count, double labelScale) {
    const double rough = (high - low) / count;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    double step = decade;
    for (const double multiple : {1.0, 2.0, 5.0, 10.0}) {
        step = multiple * decade;
        if (step >= rough) break;
    }
    std::vector<Tick> ticks;
    for (double value = std::ceil(low / step) * step; value <= high + step * 1e-9; value += step)
        ticks.push_back({value, numberLabel(value * labelScale)});
    return ticks;
}

std::vector<Tick> frequencyTicks(double low, double high) {
    std::vector<Tick> ticks;
    for (double decade = std::pow(10.0, std::floor(std::log10(low))); decade <= high;
         decade *= 10.0) {
        for (int multiple = 1; multiple <= 9; ++multiple) {
            const double value = decade * multiple;
            if (value < low || value > high) continue;
            const bool labelled = multiple == 1 || multiple == 2 || multiple == 5;
            ticks.push_back({value, labelled ? frequencyLabel(value) : std::string()});
        }
    }
    return ticks;
}

Axes::Axes(cairo_t* context, double left, double top, double width, double height)
    : cr(context), boxLeft(left), boxTop(top), boxWidth(width), boxHeight(height) {}

void Axes::setX(double low, double high, bool logarithmic) {
    xLow = low;
    xHigh = high;
    xLogarithmic = logarithmic;
}

void Axes::setY(double low, double high) {
    yLow = low;
    yHigh = high;
}

// Cairo's fixed-point coordinates overflow far outside the picture: keep
// values beyond the box a little beyond it.
constexpr double kFarthestShare = 4.0;

double Axes::toX(double value) const {
    const double share = xLogarithmic ? std::log(value / xLow) / std::log(xHigh / xLow)
                                      : (value - xLow) / (xHigh - xLow);
    return boxLeft + std::clamp(share, -kFarthestShare, kFarthestShare) * boxWidth;
}

double Axes::toY(double value) const {
    const double share = (yHigh - value) / (yHigh - yLow);
    return boxTop + std::clamp(share, -kFarthestShare, kFarthestShare) * boxHeight;
}

void Axes::drawGrid(const std::vector<Tick>& xTicks, const std::vector<Tick>& yTicks) const {
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_rectangle(cr, boxLeft, boxTop, boxWidth, boxHeight);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    for (const Tick& tick : xTicks) {
        const double x = std::round(toX(tick.value)) + 0.5;
        setColour(cr, kGridColour, tick.label.empty() ? 0.5 : 1.0);
        cairo_move_to(cr, x, boxTop);
        cairo_line_to(cr, x, bottom());
        cairo_stroke(cr);
        if (!tick.label.empty())
            drawText(cr, tick.label, x, bottom() + 18.0, kTickLabelSize, Align::centre);
    }
    for (const Tick& tick : yTicks) {
        const double y = std::round(toY(tick.value)) + 0.5;
        setColour(cr, kGridColour, tick.label.empty() ? 0.5 : 1.0);
        cairo_move_to(cr, boxLeft, y);
        cairo_line_to(cr, right(), y);
        cairo_stroke(cr);
        if (!tick.label.empty())
            drawText(cr, tick.label, boxLeft - 8.0, y + 4.5, kTickLabelSize, Align::right);
    }
}

void Axes::drawFrame() const {
    cairo_set_line_width(cr, 1.0);
    setColour(cr, kInkColour, 0.6);
    cairo_rectangle(cr, boxLeft + 0.5, boxTop + 0.5, boxWidth - 1.0, boxHeight - 1.0);
    cairo_stroke(cr);
}

void Axes::drawTitles(const std::string& heading, const std::string& xTitle,
                      const std::string& yTitle, double legendRoom) const {
    drawText(cr, heading, boxLeft, boxTop - 10.0, 16.0, Align::left, true, kInkColour,
             boxWidth - legendRoom);
    drawText(cr, xTitle, boxLeft + boxWidth / 2.0, bottom() + 40.0, 14.0, Align::centre);
    cairo_save(cr);
    cairo_translate(cr, boxLeft - 58.0, boxTop + boxHeight / 2.0);
    cairo_rotate(cr, -M_PI / 2.0);
    drawText(cr, yTitle, 0.0, 0.0, 14.0, Align::centre);
    cairo_restore(cr);
}

void Axes::drawLegend(const std::vector<std::pair<std::string, Colour>>& entries) const {
    // On the heading's line, right-aligned, so that it never covers the data.
    constexpr double kSwatch = 28.0, kGap = 8.0, kSpacing = 26.0;
    const double baseline = boxTop - 10.0;
    cairo_select_font_face(cr, kPlotFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14.0);
    double x = right();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, entry->first.c_str(), &extents);
        x -= extents.x_advance;
        drawText(cr, entry->first, x, baseline, 14.0, Align::left);
        x -= kGap + kSwatch;
        setColour(cr, entry->second);
        cairo_set_line_width(cr, 3.0);
        cairo_move_to(cr, x, baseline - 5.0);
        cairo_line_to(cr, x + kSwatch, baseline - 5.0);
        cairo_stroke(cr);
        x -= kSpacing;
    }
}

void Axes::clip() const {
    cairo_save(cr);
    cairo_rectangle(cr, boxLeft, boxTop, boxWidth, boxHeight);
    cairo_clip(cr);
}

void Axes::unclip() const { cairo_restore(cr); }

}  // namespace host
