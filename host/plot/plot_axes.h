// A framed plotting area on a cairo surface: value-to-pixel mapping, grid,
// tick labels, axis titles and a legend.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace host {

struct Colour {
    double red, green, blue;
};

inline constexpr Colour kInputColour{0.20, 0.42, 0.70};
inline constexpr Colour kOutputColour{0.93, 0.42, 0.10};
inline constexpr Colour kInkColour{0.12, 0.12, 0.14};
inline constexpr Colour kGridColour{0.86, 0.87, 0.89};

enum class Align { left, centre, right };

// Draws text with its baseline at y. The size shrinks until the text fits
// maxWidth when that is given.
void drawText(cairo_t* cr, const std::string& text, double x, double y, double size, Align align,
              bool bold = false, const Colour& colour = kInkColour, double maxWidth = 0.0);

// How wide drawText would draw text at that size.
double textWidth(cairo_t* cr, const std::string& text, double size, bool bold = false);

struct Tick {
    double value;
    std::string label;  // empty: a minor grid line without a label
};

// Round values spaced 1, 2 or 5 times a power of ten, about count of them.
std::vector<Tick> linearTicks(double low, double high, int count, double labelScale = 1.0);
// 10, 20, 50, 100 … with minor lines at every whole multiple of a decade.
std::vector<Tick> frequencyTicks(double low, double high);

class Axes {
public:
    Axes(cairo_t* cr, double left, double top, double width, double height);
    void setX(double low, double high, bool logarithmic = false);
    void setY(double low, double high);

    double toX(double value) const;
    double toY(double value) const;
    double left() const { return boxLeft; }
    double top() const { return boxTop; }
    double right() const { return boxLeft + boxWidth; }
    double bottom() const { return boxTop + boxHeight; }

    // Background, grid lines and tick labels; the frame comes last, over the data.
    void drawGrid(const std::vector<Tick>& xTicks, const std::vector<Tick>& yTicks) const;
    void drawFrame() const;
    // The heading leaves legendRoom on its line for the legend.
    void drawTitles(const std::string& heading, const std::string& xTitle,
                    const std::string& yTitle, double legendRoom = 240.0) const;
    void drawLegend(const std::vector<std::pair<std::string, Colour>>& entries) const;
    // Subsequent drawing stays inside the box until the matching unclip.
    void clip() const;
    void unclip() const;

private:
    cairo_t* cr;
    double boxLeft, boxTop, boxWidth, boxHeight;
    double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
    bool xLogarithmic = false;
};

}  // namespace host
