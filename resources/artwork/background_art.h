// The editor's background, "back.png": a faceplate whose grooves, labels and
// display windows stand exactly where the editor's layout table puts the
// sliders and displays.
#pragma once

#include <cairo.h>

namespace artwork {

// Draws onto a surface of editor_layout::kWidth x kHeight.
void drawBackground(cairo_surface_t* surface);

}  // namespace artwork
