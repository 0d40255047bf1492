// The slider handle, "knob.png": a fader cap with a centre mark.
#pragma once

#include <cairo.h>

namespace artwork {

// Draws at scale (one of editor_layout::kScales) onto a surface of
// editor_layout::scaledHandleWidth(scale) x scaledHandleHeight(scale).
void drawHandle(cairo_surface_t* surface, double scale);

}  // namespace artwork
