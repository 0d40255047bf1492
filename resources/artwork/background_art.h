// The editor's background, "back.png": a faceplate whose grooves, labels and
// display windows stand exactly where the editor's layout table puts the
// sliders and displays.
#pragma once

#include <cairo.h>

namespace artwork {

// Draws at scale (one of editor_layout::kScales) onto a surface of
// editor_layout::scaledWidth(scale) x scaledHeight(scale).
void drawBackground(cairo_surface_t* surface, double scale);

}  // namespace artwork
