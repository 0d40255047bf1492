#include "resources/artwork/background_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "editor/editor_layout.h"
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
    std::span<const int> parameters;
};

constexpr int kInputFilter[] = {kCutoff1, kFiltTyp1, kRezo1};
constexpr int kReducer[] = {kBits, kRedType, kFreq};
constexpr int kOutputFilter[] = {kCutoff2, kFiltTyp2, kRezo2};
constexpr int kInterpolation[] = {kInterpol, kIPolType};
constexpr int kMixing[] = {kMix};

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
    return *std::find_if(std::begin(editor_layout::kSliders), std::end(editor_layout::kSliders),
                         [parameter](const SliderRow& row) { return row.parameter == parameter; });
}

const Rect& displayOf(int parameter) {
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
        int top = i == 0 ? rows.top - 4 : plates[i - 1].bottom + 2;
        int bottom = rows.bottom + 3;
        if (i + 1 < kGroups.size()) {
            int nextTop = sliderExtent(kGroups[i + 1]).top;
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

double handleCentreAt(const SliderRow& row, double value) {
    return row.minPos + std::floor(value * (row.maxPos - row.minPos)) +
           editor_layout::kHandleWidth / 2.0;
}

void roundedBar(cairo_t* cr, double x0, double y0, double x1, double y1, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A slot cut into the plate under the handle's whole travel: five pixel rows
// centred on the handle's middle, one pixel in from each end of the travel.
void engraveGroove(cairo_t* cr, const SliderRow& row) {
    double left = row.minPos + 1;
    double right = row.maxPos + editor_layout::kHandleWidth - 1;
    double top = handleMiddle(row) - 2.5;
    double bottom = top + 5;

    setColor(cr, shade(palette::kPlateFace, 26));  // lit lower lip of the cut
    roundedBar(cr, left, top + 1, right, bottom + 1, 2.5);
    cairo_fill(cr);
    setColor(cr, palette::kSlot);
    roundedBar(cr, left, top, right, bottom, 2.5);
    cairo_fill(cr);
    setColor(cr, {5, 6, 8});  // shadow under the upper lip
    cairo_rectangle(cr, left + 2, top, right - left - 4, 1);
    cairo_fill(cr);
    setColor(cr, {34, 37, 44});  // floor of the slot catching a little light
    cairo_rectangle(cr, left + 2, bottom - 1, right - left - 4, 1);
    cairo_fill(cr);
}

// Tick marks beneath the slot where the handle's centre stands at tenths of
// the range (at each stop for a switch), longer at the ends and the middle.
void scaleMarks(cairo_t* cr, const SliderRow& row) {
    int tickTop = static_cast<int>(handleMiddle(row) + 3.5);
    if (isTypeSwitch(row.parameter)) {
        int stops = row.parameter == kIPolType ? 3 : 2;
        for (int i = 0; i < stops; ++i) {
            double centre = handleCentreAt(row, i / static_cast<double>(stops - 1));
            int x = static_cast<int>(centre) - 1;
            fillRect(cr, x, tickTop, x + 2, tickTop + 2, palette::kSilkMuted);
        }
        return;
    }
    for (int i = 0; i <= 10; ++i) {
        int x = static_cast<int>(std::lround(handleCentreAt(row, i / 10.0) - 0.5));
        bool major = i == 0 || i == 5 || i == 10;
        fillRect(cr, x, tickTop, x + 1, tickTop + (major ? 3 : 2),
                 major ? palette::kSilkScreen : palette::kSilkMuted);
    }
}

void rowLegend(cairo_t* cr, const SliderRow& row) {
    double baseline = std::round(handleMiddle(row) + 3);
    if (isTypeSwitch(row.parameter)) {
        double gapMiddle = (row.slider.right + displayOf(row.parameter).left) / 2.0 - 1;
        drawText(cr, rowLabel(row.parameter), kTypeFont, gapMiddle, baseline, palette::kSilkMuted,
                 Align::centre);
        return;
    }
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
    double digitLeft = nameLeft + textWidth(cr, product, name) + 5;
    drawText(cr, "2", name, digitLeft, baseline + 1, {8, 9, 12}, Align::left);
    drawText(cr, "2", name, digitLeft, baseline, palette::kAccent, Align::left);

    const Font tagline = {palette::kNarrow, true, 7};
    drawText(cr, "BIT  \xC2\xB7  RATE  \xC2\xB7  FILTER", tagline, digitLeft + 20, baseline,
             palette::kSilkMuted, Align::left);

    const Font maker = {palette::kSerif, true, 11};
    double makerRight = editor_layout::kWidth - 24;
    drawText(cr, "Quillmoor", maker, makerRight, baseline - 1, palette::kSilkMuted, Align::right);
    fillRect(cr, static_cast<int>(makerRight - textWidth(cr, "Quillmoor", maker)),
             static_cast<int>(baseline) + 2, static_cast<int>(makerRight), static_cast<int>(baseline) + 3,
             palette::kAccent);
}

// One or two lines, centred in the margin right of the display window.
void groupTitle(cairo_t* cr, const Group& group, Rect plate) {
    double middle = (displayExtent(group).right + 2 + plate.right) / 2.0;
    double centre = (plate.top + plate.bottom) / 2.0;
    if (group.secondLine == nullptr) {
        drawText(cr, group.title, kTitleFont, middle, std::round(centre + 2.5), palette::kSilkMuted,
                 Align::centre);
        return;
    }
    drawText(cr, group.title, kTitleFont, middle, std::round(centre - 1.5), palette::kSilkMuted,
             Align::centre);
    drawText(cr, group.secondLine, kTitleFont, middle, std::round(centre + 7.5), palette::kSilkMuted,
             Align::centre);
}

void footer(cairo_t* cr, int top) {
    double middle = (top + editor_layout::kHeight) / 2.0;
    screw(cr, 11, middle, 1.2);
    screw(cr, editor_layout::kWidth - 12, middle, 0.3);
    const Font small = {palette::kNarrow, true, 7};
    drawText(cr, "STEREO LO-FI PROCESSOR", small, editor_layout::kWidth / 2.0, std::round(middle + 2.5),
             shade(palette::kSilkMuted, -40), Align::centre);
}

}  // namespace

void drawBackground(cairo_surface_t* surface) {
    cairo_t* cr = cairo_create(surface);
    fillRect(cr, 0, 0, editor_layout::kWidth, editor_layout::kHeight, palette::kChassis);

    auto plates = plateRects();
    for (const Rect& plate : plates)
        raisedPlate(cr, plate.left, plate.top, plate.right, plate.bottom, palette::kPlateFace,
                    palette::kChassis);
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
        Rect window = displayExtent(group);
        recessedWindow(cr, window.left - 1, window.top - 1, window.right + 1, window.bottom + 1,
                       {editor_layout::kDisplayPanelColor.r, editor_layout::kDisplayPanelColor.g,
                        editor_layout::kDisplayPanelColor.b});
        groupTitle(cr, group, plates[i]);
    }
    footer(cr, plates.back().bottom);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

}  // namespace artwork
