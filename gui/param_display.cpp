#include "gui/param_display.h"

#include <charconv>

namespace gui {

CParamDisplay::CParamDisplay(const CRect& displaySize, CBitmap* displayBackground, int /*style*/)
    : CControl(displaySize, nullptr, -1, displayBackground) {}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align) {
    horiAlign = align;
    setDirty();
}

void CParamDisplay::setBackOffset(CPoint offset) {
    backOffset = offset;
    setDirty();
}

void CParamDisplay::setAntialias(bool state) {
    antialias = state;
    setDirty();
}

void CParamDisplay::setValueToStringProc(CParamDisplayValueToStringProc proc, void* userData) {
    valueToString = proc;
    valueToStringUserData = userData;
    setDirty();
}

void CParamDisplay::setFont(const CFontDesc& newFont) {
    font = newFont;
    setDirty();
}

void CParamDisplay::setFontColor(CColor color) {
    fontColor = color;
    setDirty();
}

void CParamDisplay::setBackColor(CColor color) {
    backColor = color;
    setDirty();
}

void CParamDisplay::setFrameColor(CColor color) {
    frameColor = color;
    setDirty();
}

void CParamDisplay::getText(char (&text)[kParamDisplayTextSize]) const {
    text[0] = '\0';
    if (valueToString != nullptr && valueToString(value, text, valueToStringUserData)) {
        text[kParamDisplayTextSize - 1] = '\0';
        return;
    }
    // The fallback text must not follow the host's locale.
    const auto written =
        std::to_chars(text, text + kParamDisplayTextSize - 1, value, std::chars_format::fixed, 2);
    *written.ptr = '\0';
}

void CParamDisplay::draw(CDrawContext& context) {
    if (background != nullptr)
        context.drawBitmap(*background, size, backOffset);
    else
        context.fillRect(size, backColor);
    char text[kParamDisplayTextSize];
    getText(text);
    context.drawString(text, size, font, fontColor, horiAlign, antialias);
    setDirty(false);
}

}  // namespace gui
