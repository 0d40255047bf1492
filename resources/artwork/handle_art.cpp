#include "resources/artwork/handle_art.h"

#include <utility>

#include "editor/editor_layout.h"
#include "resources/artwork/artwork_paint.h"
#include "resources/artwork/palette.h"

namespace artwork {

void drawHandle(cairo_surface_t* surface) {
    constexpr int w = editor_layout::kHandleWidth;
    constexpr int h = editor_layout::kHandleHeight;
    cairo_t* cr = cairo_create(surface);

    fillRect(cr, 0, 0, w, h, {20, 22, 26});  // rim
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 1, 0, h - 1);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.84, 0.85, 0.87);
    cairo_pattern_add_color_stop_rgb(body, 0.5, 0.70, 0.72, 0.75);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.52, 0.54, 0.58);
    cairo_set_source(cr, body);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    fillRect(cr, 1, 1, w - 1, 2, {240, 241, 243});          // lit top face
    fillRect(cr, 1, 2, 2, h - 1, {200, 203, 208});          // lit left side
    fillRect(cr, w - 2, 2, w - 1, h - 1, {112, 116, 124});  // shaded right side
    fillRect(cr, 1, h - 2, w - 1, h - 1, {88, 92, 100});    // shaded bottom face
    // Grip ridges across the cap, either side of the centre mark.
    for (int y : {4, 8}) {
        fillRect(cr, 2, y, w - 2, y + 1, {120, 124, 132});
        fillRect(cr, 2, y + 1, w - 2, y + 2, {226, 228, 232});
    }
    fillRect(cr, w / 2 - 1, 2, w / 2 + 1, h - 2, palette::kAccent);  // where the value is read
    fillRect(cr, w / 2 - 1, 2, w / 2 + 1, 3, shade(palette::kAccent, 30));

    // Rounded corners: the plate underneath shows at the four corner pixels.
    Color plate = palette::kPlateFace;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
        fillRect(cr, x, y, x + 1, y + 1, mix(plate, {20, 22, 26}, 0.35));

    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

}  // namespace artwork
