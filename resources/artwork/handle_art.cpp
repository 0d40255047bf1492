#include "resources/artwork/handle_art.h"

#include <utility>

#include "editor/editor_layout.h"
#include "editor/scaled_layout.h"
#include "resources/artwork/artwork_paint.h"
#include "resources/artwork/palette.h"

namespace artwork {

namespace {

// Columns and rows of the 1x cap to device pixels. Columns are snapped from
// the nearer side, so that the cap stays symmetric where its scaled width
// splits pixels (15 at 1.5x): its rims are as wide on the right as on the left.
struct CapGrid {
    double scale;
    int width;  // device pixels
    int height;

    int x(int column) const {
        constexpr int w = editor_layout::kHandleWidth;
        if (2 * column <= w) return editor_layout::scaled(column, scale);
        return width - editor_layout::scaled(w - column, scale);
    }
    int y(int row) const { return editor_layout::scaled(row, scale); }
};

void fillCells(cairo_t* cr, const CapGrid& grid, int x0, int y0, int x1, int y1, Color c) {
    setColor(cr, c);
    cairo_rectangle(cr, grid.x(x0), grid.y(y0), grid.x(x1) - grid.x(x0), grid.y(y1) - grid.y(y0));
    cairo_fill(cr);
}

}  // namespace

void drawHandle(cairo_surface_t* surface, double scale) {
    constexpr int w = editor_layout::kHandleWidth;
    constexpr int h = editor_layout::kHandleHeight;
    const CapGrid grid{scale, editor_layout::scaledHandleWidth(scale),
                       editor_layout::scaledHandleHeight(scale)};
    cairo_t* cr = cairo_create(surface);

    fillCells(cr, grid, 0, 0, w, h, {20, 22, 26});  // rim
    cairo_pattern_t* body = cairo_pattern_create_linear(0, grid.y(1), 0, grid.y(h - 1));
    cairo_pattern_add_color_stop_rgb(body, 0, 0.84, 0.85, 0.87);
    cairo_pattern_add_color_stop_rgb(body, 0.5, 0.70, 0.72, 0.75);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.52, 0.54, 0.58);
    cairo_set_source(cr, body);
    cairo_rectangle(cr, grid.x(1), grid.y(1), grid.x(w - 1) - grid.x(1), grid.y(h - 1) - grid.y(1));
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    fillCells(cr, grid, 1, 1, w - 1, 2, {240, 241, 243});          // lit top face
    fillCells(cr, grid, 1, 2, 2, h - 1, {200, 203, 208});          // lit left side
    fillCells(cr, grid, w - 2, 2, w - 1, h - 1, {112, 116, 124});  // shaded right side
    fillCells(cr, grid, 1, h - 2, w - 1, h - 1, {88, 92, 100});    // shaded bottom face
    // Grip ridges across the cap, either side of the centre mark.
    for (int y : {4, 8}) {
        fillCells(cr, grid, 2, y, w - 2, y + 1, {120, 124, 132});
        fillCells(cr, grid, 2, y + 1, w - 2, y + 2, {226, 228, 232});
    }
    fillCells(cr, grid, w / 2 - 1, 2, w / 2 + 1, h - 2,
              palette::kAccent);  // where the value is read
    fillCells(cr, grid, w / 2 - 1, 2, w / 2 + 1, 3, shade(palette::kAccent, 30));

    // Rounded corners: the plate underneath shows at the four corner pixels.
    Color plate = palette::kPlateFace;
    for (auto [x, y] :
         {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
        fillCells(cr, grid, x, y, x + 1, y + 1, mix(plate, {20, 22, 26}, 0.35));

    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

}  // namespace artwork
