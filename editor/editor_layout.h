// Where every control of the editor stands: one row per parameter, in the
// order the editor creates the sliders. The artwork generator draws its
// grooves and display boxes from this same table.
#pragma once

#include "parameters/parameters.h"

namespace editor_layout {

constexpr int kWidth = 349;
constexpr int kHeight = 200;
constexpr int kHandleWidth = 10;
constexpr int kHandleHeight = 13;

struct Rect {
    int left, top, right, bottom;  // right and bottom exclusive
};

struct SliderRow {
    int parameter;  // also the slider's tag
    Rect slider;
    int minPos;  // handle's left edge at value 0
    int maxPos;  // handle's left edge at value 1
};

struct DisplayRow {
    int parameter;
    Rect display;
    int conversion;  // parameter index whose short text the display shows
};

// Creation order of the sliders.
constexpr SliderRow kSliders[kNumParams] = {
    {kCutoff1, {37, 44, 222, 58}, 37, 210},    {kRezo1, {37, 58, 257, 72}, 37, 245},
    {kBits, {37, 80, 222, 94}, 37, 210},       {kFreq, {37, 94, 257, 108}, 37, 245},
    {kCutoff2, {37, 116, 222, 130}, 37, 210},  {kRezo2, {37, 130, 257, 144}, 37, 245},
    {kInterpol, {37, 149, 222, 163}, 37, 210}, {kMix, {37, 169, 257, 183}, 37, 245},
    {kFiltTyp1, {233, 44, 257, 58}, 233, 245}, {kFiltTyp2, {233, 116, 257, 130}, 233, 245},
    {kRedType, {233, 80, 257, 94}, 233, 245},  {kIPolType, {233, 149, 257, 163}, 233, 245},
};

// Creation order of the displays.
constexpr DisplayRow kDisplays[kNumParams] = {
    {kFiltTyp1, {282, 49, 296, 58}, kFiltTyp1},   {kCutoff1, {296, 49, 315, 58}, kCutoff1},
    {kRezo1, {282, 59, 315, 68}, kCutoff1},       {kBits, {296, 85, 315, 94}, kBits},
    {kRedType, {282, 85, 296, 94}, kRedType},     {kFreq, {282, 95, 315, 104}, kFreq},
    {kFiltTyp2, {282, 121, 296, 130}, kFiltTyp1}, {kCutoff2, {296, 121, 315, 130}, kCutoff1},
    {kRezo2, {282, 131, 315, 140}, kCutoff1},     {kIPolType, {282, 152, 296, 161}, kIPolType},
    {kInterpol, {296, 152, 315, 161}, kInterpol}, {kMix, {282, 172, 315, 181}, kMix},
};

// Display colours; the artwork's display boxes are painted close to the panel colour.
struct Rgba {
    unsigned char r, g, b, a;
};
constexpr Rgba kDisplayTextColor = {255, 255, 255, 255};
constexpr Rgba kDisplayPanelColor = {87, 100, 129, 255};

}  // namespace editor_layout
