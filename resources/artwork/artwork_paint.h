// Drawing helpers shared by the background and the handle: colours on the
// 0-255 scale, pixel-aligned fills, bevels, silk-screen text and grain.
#pragma once

#include <cairo.h>

namespace artwork {

struct Color {
    double r, g, b;  // 0-255
};

Color mix(Color a, Color b, double t);
Color shade(Color c, double delta);

void setColor(cairo_t* cr, Color c);

// Fills the pixels x0..x1-1, y0..y1-1 with no antialiased edge.
void fillRect(cairo_t* cr, int x0, int y0, int x1, int y1, Color c);

// A plate standing out of the surface: lit edge on top and left, shadow on
// bottom and right, a gentle fall-off from top to bottom; the corners are
// rounded by a pixel onto the colour behind.
void raisedPlate(cairo_t* cr, int x0, int y0, int x1, int y1, Color face, Color behind);

// A window sunk into a plate, flat inside so text on it stays legible.
void recessedWindow(cairo_t* cr, int x0, int y0, int x1, int y1, Color inside);

enum class Align { left, centre, right };

struct Font {
    const char* family;
    bool bold;
    double size;  // em size in pixels
};

// Text extent in pixels as it will be drawn.
double textWidth(cairo_t* cr, const char* text, Font font);

void drawText(cairo_t* cr, const char* text, Font font, double x, double baseline, Color c,
              Align align);

// A flush slot-head screw with its centre at (cx, cy).
void screw(cairo_t* cr, double cx, double cy, double angle);

// Brushed-metal streaks over everything drawn so far; fixed seed, so the
// artwork is the same on every run.
void brushGrain(cairo_surface_t* surface, double strength);

}  // namespace artwork
