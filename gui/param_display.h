// A control that shows its value as one line of text over a piece of
// background artwork (or a filled box when it has no background).
#pragma once

#include "gui/control.h"

namespace gui {

// Turns value into text (a buffer of 256 characters); false makes the
// display show the bare value with two decimals.
using CParamDisplayValueToStringProc = bool (*)(float value, char* text, void* userData);

constexpr int kParamDisplayTextSize = 256;

class CParamDisplay : public CControl {
public:
    // Style 0: no 3D frame and no shadow text, the only style drawn.
    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int style = 0);

    void setHoriAlign(CHoriTxtAlign align);
    void setBackOffset(CPoint offset);
    void setAntialias(bool state);
    void setValueToStringProc(CParamDisplayValueToStringProc proc, void* userData = nullptr);
    void setFont(const CFontDesc& font);
    void setFontColor(CColor color);
    void setBackColor(CColor color);
    void setFrameColor(CColor color);

    // The text the display shows for its current value.
    void getText(char (&text)[kParamDisplayTextSize]) const;
    void draw(CDrawContext& context) override;

private:
    CHoriTxtAlign horiAlign = kCenterText;
    CPoint backOffset;
    bool antialias = true;
    CParamDisplayValueToStringProc valueToString = nullptr;
    void* valueToStringUserData = nullptr;
    CFontDesc font;
    CColor fontColor = kWhiteCColor;
    CColor backColor = {0, 0, 0, 255};
    CColor frameColor = {0, 0, 0, 255};
};

}  // namespace gui
