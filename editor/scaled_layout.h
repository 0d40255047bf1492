// The editor at 1.5 and 2 times its size, for screens of high density: the
// layout table of editor_layout.h scaled, and the artwork drawn for each
// scale. The editor, the artwork generator and the tests read the scaled
// table from here, so grooves, handles and hit areas agree to the pixel.
//
// Scaling rounds half up: a coordinate c of the table becomes
// floor(c * scale + 0.5). Every edge, handle travel end and bitmap size is
// scaled on its own, so rectangles that meet at 1 still meet, and a handle
// stands at minPos + floor(value * (maxPos - minPos)) of the scaled numbers,
// exactly as at 1. At 1 every number is the table's own.
#pragma once

#include "editor/editor_layout.h"

namespace editor_layout {

// The scales the editor is drawn at, smallest first.
constexpr double kScales[] = {1.0, 1.5, 2.0};

// Coordinates are never negative, so truncation rounds down.
constexpr int scaled(int coordinate, double scale) {
    return static_cast<int>(coordinate * scale + 0.5);
}

constexpr Rect scaled(const Rect& r, double scale) {
    return {scaled(r.left, scale), scaled(r.top, scale), scaled(r.right, scale),
            scaled(r.bottom, scale)};
}

constexpr SliderRow scaled(const SliderRow& row, double scale) {
    return {row.parameter, scaled(row.slider, scale), scaled(row.minPos, scale),
            scaled(row.maxPos, scale)};
}

constexpr DisplayRow scaled(const DisplayRow& row, double scale) {
    return {row.parameter, scaled(row.display, scale), row.conversion};
}

// The window, the handle and the displays' 9-pixel text at a scale.
constexpr int scaledWidth(double scale) { return scaled(kWidth, scale); }
constexpr int scaledHeight(double scale) { return scaled(kHeight, scale); }
constexpr int scaledHandleWidth(double scale) { return scaled(kHandleWidth, scale); }
constexpr int scaledHandleHeight(double scale) { return scaled(kHandleHeight, scale); }
constexpr double kDisplayFontSize = 9.0;

// The artwork's resource names: "back.png" and "knob.png" at 1, as ever.
struct Artwork {
    double scale;
    const char* background;
    const char* handle;
};

constexpr Artwork kArtwork[] = {
    {1.0, "back.png", "knob.png"},
    {1.5, "back-1.5x.png", "knob-1.5x.png"},
    {2.0, "back-2x.png", "knob-2x.png"},
};

// The artwork of one of kScales; that of 1 for any other number.
constexpr const Artwork& artworkFor(double scale) {
    for (const Artwork& artwork : kArtwork)
        if (artwork.scale == scale) return artwork;
    return kArtwork[0];
}

}  // namespace editor_layout
