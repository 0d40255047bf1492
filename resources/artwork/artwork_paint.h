// Drawing helpers shared by the background and the handle: colours on the
// 0-255 scale, pixel-aligned fills, bevels, silk-screen text and grain.
//
// Drawings are made in the pixels of the 1x artwork; cairo's transformation
// scales them to the surface (cairo_scale by 1, 1.5 or 2). Fills and text
// origins land on whole device pixels, where an edge c of the 1x artwork
// goes to floor(c * scale + 0.5), as the editor scales its layout table.
#pragma once

#include <cairo.h>

namespace artwork {

struct Color {
    double r, g, b;  // 0-255
};

Color mix(Color a, Color b, double t);
Color shade(Color c, double delta);

void setColor(cairo_t* cr, Color c);

// The scale cairo's transformation draws at.
double drawingScale(cairo_t* cr);
// x of the 1x artwork moved to the device pixel edge it scales to.
double snapped(cairo_t* cr, double x);

// A rectangle path from x0, y0 to x1, y1 with its edges snapped.
void snappedRectangle(cairo_t* cr, double x0, double y0, double x1, double y1);
// Fills the pixels x0..x1-1, y0..y1-1 (at 1x) with no antialiased edge.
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
