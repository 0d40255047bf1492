// The slider handle, "knob.png": a fader cap with a centre mark.
#pragma once

#include <cairo.h>

namespace artwork {

// Draws onto a surface of editor_layout::kHandleWidth x kHandleHeight.
void drawHandle(cairo_surface_t* surface);

}  // namespace artwork
