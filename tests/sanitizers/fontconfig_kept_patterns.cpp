// What the leak checker reports of fontconfig with no code of ours: text drawn
// as the editor draws it (cairo's toy font interface on an image surface), then
// the process ends. fontconfig keeps its configuration and the patterns cairo's
// font cache holds for the life of the process, and links a pattern to its
// elements by an offset from the pattern instead of a pointer, which the leak
// checker cannot follow: those elements read as lost.
#include <cairo.h>

int main() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    cairo_move_to(cr, 0, 12);
    cairo_show_text(cr, "50:50");
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
