// Draws the editor's artwork and writes it as 8-bit RGB PNGs without alpha:
//   crumbler-artwork OUT_DIR [PREVIEW.png]
// OUT_DIR receives the background and the handle at each scale the editor
// is drawn at (editor/scaled_layout.h): back.png and knob.png at 1,
// back-1.5x.png, knob-1.5x.png, back-2x.png and knob-2x.png; each scale is
// drawn from the layout table, none is an enlarged copy of another.
// PREVIEW.png, when given, shows the 1x background with a handle on every
// slider, as the editor places them.
#include <cmath>
#include <cstdio>
#include <string>

#include <cairo.h>

#include "editor/editor_layout.h"
#include "editor/scaled_layout.h"
#include "resources/artwork/background_art.h"
#include "resources/artwork/font_check.h"
#include "resources/artwork/handle_art.h"
#include "resources/artwork/palette.h"

namespace {

// RGB24 surfaces are written by cairo as colour type RGB, which the editor's
// bitmaps require; ARGB32 would add an alpha channel.
bool writePng(cairo_surface_t* surface, const std::string& path) {
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "crumbler-artwork: cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

// Values that show each kind of handle position: the continuous sliders at
// their middle, the switches at their stops.
double previewValue(int parameter) {
    switch (parameter) {
        case kFiltTyp2: return 1.0;
        case kIPolType: return 0.5;
        case kFiltTyp1:
        case kRedType: return 0.0;
        default: return 0.5;
    }
}

cairo_surface_t* composePreview(cairo_surface_t* back, cairo_surface_t* knob) {
    cairo_surface_t* preview = cairo_image_surface_create(CAIRO_FORMAT_RGB24, editor_layout::kWidth,
                                                          editor_layout::kHeight);
    cairo_t* cr = cairo_create(preview);
    cairo_set_source_surface(cr, back, 0, 0);
    cairo_paint(cr);
    for (const editor_layout::SliderRow& row : editor_layout::kSliders) {
        double x = row.minPos + std::floor(previewValue(row.parameter) * (row.maxPos - row.minPos));
        cairo_set_source_surface(cr, knob, x, row.slider.top);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    return preview;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: crumbler-artwork OUT_DIR [PREVIEW.png]\n");
        return 2;
    }
    std::string outDir = argv[1];
    for (const char* family : artwork::palette::kTypefaces) {
        if (!artwork::typefaceInstalled(family)) {
            std::fprintf(
                stderr,
                "crumbler-artwork: the typeface \"%s\" is not installed (fonts-liberation)\n",
                family);
            return 1;
        }
    }

    bool written = true;
    for (const editor_layout::Artwork& artwork : editor_layout::kArtwork) {
        const double scale = artwork.scale;
        cairo_surface_t* back =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, editor_layout::scaledWidth(scale),
                                       editor_layout::scaledHeight(scale));
        cairo_surface_t* knob =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, editor_layout::scaledHandleWidth(scale),
                                       editor_layout::scaledHandleHeight(scale));
        artwork::drawBackground(back, scale);
        artwork::drawHandle(knob, scale);
        written = written && writePng(back, outDir + "/" + artwork.background) &&
                  writePng(knob, outDir + "/" + artwork.handle);
        if (written && argc == 3 && scale == 1.0) {
            cairo_surface_t* preview = composePreview(back, knob);
            written = writePng(preview, argv[2]);
            cairo_surface_destroy(preview);
        }
        cairo_surface_destroy(knob);
        cairo_surface_destroy(back);
    }
    return written ? 0 : 1;
}
