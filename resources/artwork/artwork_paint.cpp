/*
 * Turns drawing requests in 1x artwork coordinates into cairo operations at the current scale.
 * Rectangles and text origins go through one rounding rule, so fills that share an edge meet on
 * the same device pixel without a gap or a blended seam. Plates and windows are stacks of such
 * fills in which later ones cover earlier ones, so their order matters. The grain skips cairo's
 * drawing and changes the surface's pixels in memory.
 */
#include "resources/artwork/artwork_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artwork {

Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color shade(Color c, double delta) {
    // Keeps strong highlights in range: 250 plus 34 gives 255, not 284.
    auto clamp = [](double v) { return std::clamp(v, 0.0, 255.0); };
    return {clamp(c.r + delta), clamp(c.g + delta), clamp(c.b + delta)};
}

void setColor(cairo_t* cr, Color c) {
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

double drawingScale(cairo_t* cr) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // Reads the horizontal factor only, which stands for both axes as long as the transformation
    // scales evenly and does not rotate.
    return matrix.xx;
}

double snapped(cairo_t* cr, double x) {
    const double scale = drawingScale(cr);
    // At scale 1.5, x = 3 becomes floor(4.5 + 0.5) = 5 device pixels and is returned as 5 / 1.5,
    // which cairo multiplies back to 5.
    return std::floor(x * scale + 0.5) / scale;
}

void snappedRectangle(cairo_t* cr, double x0, double y0, double x1, double y1) {
    const double left = snapped(cr, x0);
    const double top = snapped(cr, y0);
    // Width and height come from the snapped edges and are not rounded themselves, so neighbours
    // stay joined. At 1.5 the pixel 0..1 covers two device pixels and the pixel 1..2 covers one.
    cairo_rectangle(cr, left, top, snapped(cr, x1) - left, snapped(cr, y1) - top);
}

void fillRect(cairo_t* cr, int x0, int y0, int x1, int y1, Color c) {
    setColor(cr, c);
    snappedRectangle(cr, x0, y0, x1, y1);
    cairo_fill(cr);
}

void raisedPlate(cairo_t* cr, int x0, int y0, int x1, int y1, Color face, Color behind) {
    cairo_pattern_t* fall = cairo_pattern_create_linear(0, y0, 0, y1);
    Color top = shade(face, 6);
    Color bottom = shade(face, -6);
    cairo_pattern_add_color_stop_rgb(fall, 0, top.r / 255, top.g / 255, top.b / 255);
    cairo_pattern_add_color_stop_rgb(fall, 1, bottom.r / 255, bottom.g / 255, bottom.b / 255);
    cairo_set_source(cr, fall);
    snappedRectangle(cr, x0, y0, x1, y1);
    cairo_fill(cr);
    cairo_pattern_destroy(fall);

    fillRect(cr, x0, y0, x1, y0 + 1, shade(face, 34));
    fillRect(cr, x0, y0, x0 + 1, y1, shade(face, 20));
    fillRect(cr, x0, y1 - 1, x1, y1, shade(face, -34));
    fillRect(cr, x1 - 1, y0, x1, y1, shade(face, -24));
    // The corners come last because the edge lines run the full length of each side and would
    // paint over them.
    fillRect(cr, x0, y0, x0 + 1, y0 + 1, mix(behind, shade(face, 34), 0.5));
    fillRect(cr, x1 - 1, y0, x1, y0 + 1, mix(behind, shade(face, 10), 0.5));
    fillRect(cr, x0, y1 - 1, x0 + 1, y1, mix(behind, shade(face, -10), 0.5));
    fillRect(cr, x1 - 1, y1 - 1, x1, y1, behind);
}

void recessedWindow(cairo_t* cr, int x0, int y0, int x1, int y1, Color inside) {
    // The frame lies up to two pixels outside the given rectangle, so the caller must leave room
    // for it. Dark lines above and left with light ones below and right make it look sunk, the
    // reverse of raisedPlate.
    fillRect(cr, x0 - 2, y0 - 2, x1 + 2, y1 + 2, {22, 25, 31});
    fillRect(cr, x0 - 1, y0 - 1, x1 + 1, y0, {14, 16, 20});
    fillRect(cr, x0 - 1, y0 - 1, x0, y1 + 1, {18, 20, 25});
    fillRect(cr, x0 - 2, y1 + 1, x1 + 2, y1 + 2, {118, 127, 146});
    fillRect(cr, x1 + 1, y0 - 2, x1 + 2, y1 + 2, {98, 106, 124});
    fillRect(cr, x0, y0, x1, y1, inside);
    fillRect(cr, x0, y0, x1, y0 + 1, shade(inside, -10));
}

namespace {

void selectFont(cairo_t* cr, Font font) {
    cairo_select_font_face(cr, font.family, CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
    // Small type stays crisp hinted to the pixel grid, with grey smoothing.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

double textWidth(cairo_t* cr, const char* text, Font font) {
    selectFont(cr, font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // The advance, not the inked width, so that text placed after this one keeps the font's own
    // spacing.
    return extents.x_advance;
}

void drawText(cairo_t* cr, const char* text, Font font, double x, double baseline, Color c,
              Align align) {
    // Measuring also selects the font in cr, and cairo_show_text below depends on that selection.
    double width = textWidth(cr, text, font);
    // For a width of 30 at x = 100 the text starts at 100, 85 or 70 for left, centre and right.
    double left = align == Align::left ? x : align == Align::centre ? x - width / 2 : x - width;
    setColor(cr, c);
    cairo_move_to(cr, snapped(cr, left), snapped(cr, baseline));
    cairo_show_text(cr, text);
}

void screw(cairo_t* cr, double cx, double cy, double angle) {
    setColor(cr, {16, 18, 22});
    // Slightly larger than the head and half a pixel lower, so a dark rim shows around it,
    // heaviest below.
    cairo_arc(cr, cx, cy + 0.5, 3.6, 0, 2 * M_PI);
    cairo_fill(cr);
    // The bright centre sits up and left of the middle, which matches the lit edges of the plates.
    cairo_pattern_t* dome = cairo_pattern_create_radial(cx - 1.2, cy - 1.2, 0.3, cx, cy, 3.2);
    cairo_pattern_add_color_stop_rgb(dome, 0, 0.86, 0.87, 0.89);
    cairo_pattern_add_color_stop_rgb(dome, 1, 0.42, 0.44, 0.48);
    cairo_set_source(cr, dome);
    cairo_arc(cr, cx, cy, 3.0, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(dome);
    setColor(cr, {40, 43, 50});
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, cx - 2.4 * std::cos(angle), cy - 2.4 * std::sin(angle));
    cairo_line_to(cr, cx + 2.4 * std::cos(angle), cy + 2.4 * std::sin(angle));
    cairo_stroke(cr);
}

void brushGrain(cairo_surface_t* surface, double strength) {
    // cairo needs a flush before its pixels are touched directly and a mark_dirty afterwards;
    // without them drawing could be lost or the change missed. The surface must be an image
    // surface with 32-bit pixels.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);

    // The seed must not be zero, because xorshift would then return zero for ever.
    std::uint32_t state = 0x2545F491u;
    auto random = [&state] {  // xorshift32, -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        double streak = random() * 0.6;
        double drift = 0;
        for (int x = 0; x < width; ++x) {
            // Each pixel keeps nine tenths of the previous drift, which smears the noise along the
            // row. Its size stays within 0.35 / (1 - 0.9) = 3.5, so at strength 2.2 the whole
            // delta stays below (0.6 + 3.5 + 0.25) * 2.2, about 9.6 levels.
            drift = drift * 0.9 + random() * 0.35;
            double delta = (streak + drift + random() * 0.25) * strength;
            std::uint32_t pixel = row[x];
            auto channel = [&](int shift) {
                double v = static_cast<double>((pixel >> shift) & 0xFFu) + delta;
                return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))) << shift;
            };
            // The same delta goes to all three colour channels, so the grain changes brightness
            // rather than hue; the top byte is kept.
            row[x] = (pixel & 0xFF000000u) | channel(16) | channel(8) | channel(0);
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace artwork
