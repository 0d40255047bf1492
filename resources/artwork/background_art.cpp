/*
 * Paints the editor's whole background from the same layout table that places its sliders and
 * displays, so moving a control there moves its artwork too. The chassis and plates are drawn
 * first and grained, then the header, each group's grooves, marks, legends, window and title, and
 * the footer. Plates, text and windows use 1x coordinates under cairo's scaling. Grooves and marks
 * are computed in device pixels instead, because they have to line up with the handle's rounded
 * positions.
 */
#include "resources/artwork/background_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "editor/editor_layout.h"
#include "editor/scaled_layout.h"
#include "resources/artwork/artwork_paint.h"
#include "resources/artwork/palette.h"

namespace artwork {

namespace {

using editor_layout::Rect;
using editor_layout::SliderRow;

// The five groups, top to bottom, by the parameters whose controls they carry.
struct Group {
    const char* title;
    const char* secondLine;  // null for a one-line title
    // Must name at least one parameter, since the extents below start from the first one.
    std::span<const int> parameters;
};

constexpr int kInputFilter[] = {kCutoff1, kFiltTyp1, kRezo1};
constexpr int kReducer[] = {kBits, kRedType, kFreq};
constexpr int kOutputFilter[] = {kCutoff2, kFiltTyp2, kRezo2};
constexpr int kInterpolation[] = {kInterpol, kIPolType};
constexpr int kMixing[] = {kMix};

// The order has to follow the layout from top to bottom: each plate's edges are worked out from
// the group before and the group after it.
constexpr std::array<Group, 5> kGroups = {{
    {"FILTER", "IN", kInputFilter},
    {"CRUSH", "RATE", kReducer},
    {"FILTER", "OUT", kOutputFilter},
    {"IPOL", nullptr, kInterpolation},
    {"MIX", nullptr, kMixing},
}};

constexpr int kPlateLeft = 2;
constexpr int kPlateRight = editor_layout::kWidth - 2;
constexpr int kHeaderBottom = 38;

const Font kLabelFont = {palette::kNarrow, true, 9};
const Font kTypeFont = {palette::kNarrow, true, 8};
const Font kTitleFont = {palette::kNarrow, true, 7};

bool isTypeSwitch(int parameter) {
    // These four get one mark for each stop instead of tenths, and a smaller label between slider
    // and display.
    return parameter == kFiltTyp1 || parameter == kFiltTyp2 || parameter == kRedType ||
           parameter == kIPolType;
}

const char* rowLabel(int parameter) {
    switch (parameter) {
        case kCutoff1: return "Cutoff1";
        case kRezo1: return "Rezo1";
        case kBits: return "Bits";
        case kFreq: return "Freq";
        case kCutoff2: return "Cutoff2";
        case kRezo2: return "Rezo2";
        case kInterpol: return "Interpol";
        case kMix: return "Mix";
        case kFiltTyp1:
        case kFiltTyp2:
        case kRedType:
        case kIPolType: return "Type";
        default: return "";
    }
}

const SliderRow& sliderOf(int parameter) {
    // Every parameter listed in kGroups needs a row in the slider table, because the search result
    // is dereferenced directly.
    return *std::find_if(std::begin(editor_layout::kSliders), std::end(editor_layout::kSliders),
                         [parameter](const SliderRow& row) { return row.parameter == parameter; });
}

const Rect& displayOf(int parameter) {
    // The same rule holds for the display table.
    return std::find_if(std::begin(editor_layout::kDisplays), std::end(editor_layout::kDisplays),
                        [parameter](const editor_layout::DisplayRow& row) {
                            return row.parameter == parameter;
                        })
        ->display;
}

Rect unite(Rect a, Rect b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Rect sliderExtent(const Group& group) {
    // Starts from a real slider and not from an empty Rect, whose zeros would pull the left and
    // top edges to 0.
    Rect extent = sliderOf(group.parameters.front()).slider;
    for (int parameter : group.parameters) extent = unite(extent, sliderOf(parameter).slider);
    return extent;
}

Rect displayExtent(const Group& group) {
    Rect extent = displayOf(group.parameters.front());
    for (int parameter : group.parameters) extent = unite(extent, displayOf(parameter));
    return extent;
}

// Plates meet half-way between the slider rows of neighbouring groups, with
// two pixels of chassis between them.
std::array<Rect, kGroups.size()> plateRects() {
    std::array<Rect, kGroups.size()> plates{};
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
        Rect rows = sliderExtent(kGroups[i]);
        // The first plate starts four pixels above its rows; each later one starts two pixels
        // below the plate before it, so the plates must be computed in order.
        int top = i == 0 ? rows.top - 4 : plates[i - 1].bottom + 2;
        int bottom = rows.bottom + 3;
        if (i + 1 < kGroups.size()) {
            int nextTop = sliderExtent(kGroups[i + 1]).top;
            // With rows ending at 70 and the next group starting at 80, this plate ends at 74 and
            // the next begins at 76, which centres the gap on 75. The last plate keeps the three
            // pixels of margin set above.
            bottom = (rows.bottom + nextTop) / 2 - 1;
        }
        plates[i] = {kPlateLeft, top, kPlateRight, bottom};
    }
    return plates;
}

// The handle's vertical middle: the slot is centred on it.
double handleMiddle(const SliderRow& row) {
    return row.slider.top + editor_layout::kHandleHeight / 2.0;
}

void roundedBar(cairo_t* cr, double x0, double y0, double x1, double y1, double radius) {
    // Starts a fresh sub-path so that no line is drawn from an earlier current point to the first
    // arc. The four arcs run clockwise from the top right corner, and cairo joins them with the
    // straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A slider's groove in device pixels, placed from the layout table scaled as
// the editor scales it, so that the handle at each scale slides along it:
// five pixel rows at 1x, centred on the handle's middle, one pixel in from
// each end of the travel.
struct Groove {
    double scale;
    int unit;  // one pixel of the 1x artwork
    int minPos;
    int travel;
    int handleWidth;
    double left, right, top, bottom;

    double handleCentreAt(double value) const {
        // The floor puts the handle on a whole pixel. With minPos 60, travel 101 and a handle 20
        // wide, the value 0.5 gives 60 + 50 + 10 = 120.
        return minPos + std::floor(value * travel) + handleWidth / 2.0;
    }
};

Groove grooveOf(const SliderRow& layoutRow, double scale) {
    const SliderRow row = editor_layout::scaled(layoutRow, scale);
    Groove groove{};
    groove.scale = scale;
    groove.unit = editor_layout::scaled(1, scale);
    groove.minPos = row.minPos;
    // Taken from the scaled ends, not scaled by itself, because rounding makes the two differ: at
    // 1.5 the ends 1 and 4 become 2 and 6, a travel of 4, while 3 alone would scale to 5.
    groove.travel = row.maxPos - row.minPos;
    groove.handleWidth = editor_layout::scaledHandleWidth(scale);
    const double height = editor_layout::scaled(5, scale);
    groove.left = row.minPos + groove.unit;
    // maxPos is the handle's left edge at the far end of its travel, so the handle's width is
    // added to reach its right edge.
    groove.right = row.maxPos + groove.handleWidth - groove.unit;
    groove.top = row.slider.top + editor_layout::scaledHandleHeight(scale) / 2.0 - height / 2.0;
    groove.bottom = groove.top + height;
    return groove;
}

void deviceFill(cairo_t* cr, double x0, double y0, double x1, double y1, Color c) {
    setColor(cr, c);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
}

// A slot cut into the plate under the handle's whole travel.
void engraveGroove(cairo_t* cr, const SliderRow& row) {
    // The scale has to be read before the identity matrix replaces it; afterwards drawingScale
    // would return 1.
    const Groove g = grooveOf(row, drawingScale(cr));
    const int u = g.unit;
    cairo_save(cr);
    // The groove is already in device pixels, so cairo must not scale it again. The restore at the
    // end brings the 1x transformation back for the next drawing.
    cairo_identity_matrix(cr);
    setColor(cr, shade(palette::kPlateFace, 26));  // lit lower lip of the cut
    // Drawn one unit lower and first, so the slot painted over it leaves just a thin lit strip at
    // the bottom. The radius must not exceed half the bar's height: at 1.5 the height is 8 and the
    // radius 3.75.
    roundedBar(cr, g.left, g.top + u, g.right, g.bottom + u, 2.5 * g.scale);
    cairo_fill(cr);
    setColor(cr, palette::kSlot);
    roundedBar(cr, g.left, g.top, g.right, g.bottom, 2.5 * g.scale);
    cairo_fill(cr);
    // The shadow under the upper lip, and the floor catching a little light.
    deviceFill(cr, g.left + 2 * u, g.top, g.right - 2 * u, g.top + u, {5, 6, 8});
    // Both strips stop two units short of the ends to stay clear of the rounded corners.
    deviceFill(cr, g.left + 2 * u, g.bottom - u, g.right - 2 * u, g.bottom, {34, 37, 44});
    cairo_restore(cr);
}

// Tick marks beneath the slot where the handle's centre stands at tenths of
// the range (at each stop for a switch), longer at the ends and the middle.
void scaleMarks(cairo_t* cr, const SliderRow& row) {
    const Groove g = grooveOf(row, drawingScale(cr));
    const int u = g.unit;
    const double tickTop = g.bottom + u;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (isTypeSwitch(row.parameter)) {
        // Three stops stand at 0, 0.5 and 1; two stand at 0 and 1.
        int stops = row.parameter == kIPolType ? 3 : 2;
        for (int i = 0; i < stops; ++i) {
            // A switch mark is two units wide, so taking off one unit centres it. Rounding puts it
            // on a whole device pixel and keeps its edges sharp.
            double x = std::lround(g.handleCentreAt(i / static_cast<double>(stops - 1)) - u);
            deviceFill(cr, x, tickTop, x + 2 * u, tickTop + 2 * u, palette::kSilkMuted);
        }
        cairo_restore(cr);
        return;
    }
    for (int i = 0; i <= 10; ++i) {
        // These ticks are one unit wide, so half a unit is taken off. A centre at 120 with a unit
        // of 1 gives 119.5, which lround takes to 120.
        double x = std::lround(g.handleCentreAt(i / 10.0) - u / 2.0);
        bool major = i == 0 || i == 5 || i == 10;
        const int length = editor_layout::scaled(major ? 3 : 2, g.scale);
        deviceFill(cr, x, tickTop, x + u, tickTop + length,
                   major ? palette::kSilkScreen : palette::kSilkMuted);
    }
    cairo_restore(cr);
}

void rowLegend(cairo_t* cr, const SliderRow& row) {
    double baseline = std::round(handleMiddle(row) + 3);
    if (isTypeSwitch(row.parameter)) {
        // The switch label is centred in the space between the slider and its display, one pixel
        // to the left of the exact middle.
        double gapMiddle = (row.slider.right + displayOf(row.parameter).left) / 2.0 - 1;
        drawText(cr, rowLabel(row.parameter), kTypeFont, gapMiddle, baseline, palette::kSilkMuted,
                 Align::centre);
        return;
    }
    // A darker copy one pixel lower goes down first and shows as a shadow under the light text,
    // which must be drawn second.
    drawText(cr, rowLabel(row.parameter), kLabelFont, row.slider.left - 4, baseline + 1,
             shade(palette::kPlateFace, -36), Align::right);
    drawText(cr, rowLabel(row.parameter), kLabelFont, row.slider.left - 4, baseline,
             palette::kSilkScreen, Align::right);
}

void header(cairo_t* cr) {
    raisedPlate(cr, 2, 2, editor_layout::kWidth - 2, kHeaderBottom, palette::kHeaderFace,
                palette::kChassis);
    screw(cr, 11, 20, 0.6);
    screw(cr, editor_layout::kWidth - 12, 20, 2.1);

    const Font name = {palette::kSans, true, 21};
    double nameLeft = 24;
    double baseline = 27;
    const char* product = "Crumbler";
    drawText(cr, product, name, nameLeft, baseline + 1, {8, 9, 12}, Align::left);
    drawText(cr, product, name, nameLeft, baseline, palette::kSilkScreen, Align::left);
    // Placed from the measured width of the word, so the digit and the tagline after it move along
    // if the system supplies another font.
    double digitLeft = nameLeft + textWidth(cr, product, name) + 5;
    drawText(cr, "2", name, digitLeft, baseline + 1, {8, 9, 12}, Align::left);
    drawText(cr, "2", name, digitLeft, baseline, palette::kAccent, Align::left);

    const Font tagline = {palette::kNarrow, true, 7};
    // C2 B7 is the UTF-8 form of the middle dot. The space after each escape also ends it; a hex
    // digit there would be read as part of the escape.
    drawText(cr, "BIT  \xC2\xB7  RATE  \xC2\xB7  FILTER", tagline, digitLeft + 20, baseline,
             palette::kSilkMuted, Align::left);

    const Font maker = {palette::kSerif, true, 11};
    double makerRight = editor_layout::kWidth - 24;
    drawText(cr, "Quillmoor", maker, makerRight, baseline - 1, palette::kSilkMuted, Align::right);
    // The underline takes its left end from the measured text, so it stays as wide as the name
    // above it. It is one pixel high and starts two below the tagline's baseline.
    fillRect(cr, static_cast<int>(makerRight - textWidth(cr, "Quillmoor", maker)),
             static_cast<int>(baseline) + 2, static_cast<int>(makerRight),
             static_cast<int>(baseline) + 3, palette::kAccent);
}

// One or two lines, centred in the margin right of the display window.
void groupTitle(cairo_t* cr, const Group& group, Rect plate) {
    // Displays ending at 250 on a plate ending at 298 put the title's middle at (252 + 298) / 2 =
    // 275.
    double middle = (displayExtent(group).right + 2 + plate.right) / 2.0;
    double centre = (plate.top + plate.bottom) / 2.0;
    if (group.secondLine == nullptr) {
        drawText(cr, group.title, kTitleFont, middle, std::round(centre + 2.5), palette::kSilkMuted,
                 Align::centre);
        return;
    }
    // The two baselines lie nine pixels apart, at -1.5 and +7.5 from the plate's middle, so the
    // pair looks centred as the single line does at +2.5.
    drawText(cr, group.title, kTitleFont, middle, std::round(centre - 1.5), palette::kSilkMuted,
             Align::centre);
    drawText(cr, group.secondLine, kTitleFont, middle, std::round(centre + 7.5),
             palette::kSilkMuted, Align::centre);
}

void footer(cairo_t* cr, int top) {
    // The middle of the strip left between the last plate and the bottom of the panel.
    double middle = (top + editor_layout::kHeight) / 2.0;
    screw(cr, 11, middle, 1.2);
    screw(cr, editor_layout::kWidth - 12, middle, 0.3);
    const Font small = {palette::kNarrow, true, 7};
    drawText(cr, "STEREO LO-FI PROCESSOR", small, editor_layout::kWidth / 2.0,
             std::round(middle + 2.5), shade(palette::kSilkMuted, -40), Align::centre);
}

}  // namespace

void drawBackground(cairo_surface_t* surface, double scale) {
    cairo_t* cr = cairo_create(surface);
    // Must come before any drawing: the helpers read the scale back from this transformation to
    // snap their edges.
    cairo_scale(cr, scale, scale);
    fillRect(cr, 0, 0, editor_layout::kWidth, editor_layout::kHeight, palette::kChassis);

    auto plates = plateRects();
    for (const Rect& plate : plates)
        raisedPlate(cr, plate.left, plate.top, plate.right, plate.bottom, palette::kPlateFace,
                    palette::kChassis);
    // Grain changes everything already on the surface, so it runs after the chassis and plates but
    // before the header, grooves, text and windows, which stay free of streaks.
    brushGrain(surface, 2.2);

    header(cr);
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
        const Group& group = kGroups[i];
        for (int parameter : group.parameters) {
            const SliderRow& row = sliderOf(parameter);
            engraveGroove(cr, row);
            scaleMarks(cr, row);
            rowLegend(cr, row);
        }
        // One window spans all of the group's displays. It is opened one pixel beyond them on each
        // side, and its frame takes two more, so the artwork reaches three pixels past the
        // displays.
        Rect window = displayExtent(group);
        recessedWindow(cr, window.left - 1, window.top - 1, window.right + 1, window.bottom + 1,
                       {editor_layout::kDisplayPanelColor.r, editor_layout::kDisplayPanelColor.g,
                        editor_layout::kDisplayPanelColor.b});
        groupTitle(cr, group, plates[i]);
    }
    footer(cr, plates.back().bottom);
    cairo_destroy(cr);
    // Completes pending drawing so that the caller can read the surface's pixels directly.
    cairo_surface_flush(surface);
}

}  // namespace artwork
