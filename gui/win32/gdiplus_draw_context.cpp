#include "gui/win32/gdiplus_draw_context.h"

#include <cmath>
#include <string>

#include "gui/bitmap.h"
#include "gui/win32/gdiplus_image.h"

namespace gui {

namespace {

Gdiplus::Color colorOf(const CColor& color) {
    return Gdiplus::Color(color.alpha, color.red, color.green, color.blue);
}

Gdiplus::Rect rectOf(const CRect& rect) {
    return Gdiplus::Rect(rect.left, rect.top, rect.getWidth(), rect.getHeight());
}

// The texts are 8-bit in the process's ANSI code page, as the host's are.
std::wstring wideOf(const char* text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

std::wstring familyOf(const char* name) {
    std::wstring family = wideOf(name);
    return family.empty() ? std::wstring(L"Arial") : family;
}

}  // namespace

void GdiplusDrawContext::fillRect(const CRect& rect, const CColor& color) {
    if (rect.isEmpty()) return;
    Gdiplus::SolidBrush brush(colorOf(color));
    graphics.FillRectangle(&brush, rectOf(rect));
}

void GdiplusDrawContext::drawBitmap(const CBitmap& bitmap, const CRect& dest, CPoint sourceOffset) {
    const auto* image = static_cast<const GdiplusImage*>(bitmap.getPlatformImage());
    if (image == nullptr || dest.isEmpty()) return;
    // Pixel for pixel: the source rectangle is given in pixels, so that the
    // PNG's resolution never scales it.
    const CRect source = CRect{sourceOffset.x, sourceOffset.y, sourceOffset.x + dest.getWidth(),
                               sourceOffset.y + dest.getHeight()}
                             .intersected({0, 0, image->width(), image->height()});
    if (source.isEmpty()) return;
    const CRect target{
        dest.left + source.left - sourceOffset.x, dest.top + source.top - sourceOffset.y,
        dest.left + source.right - sourceOffset.x, dest.top + source.bottom - sourceOffset.y};
    graphics.DrawImage(image->get(), rectOf(target), source.left, source.top, source.getWidth(),
                       source.getHeight(), Gdiplus::UnitPixel);
}

void GdiplusDrawContext::drawString(const char* text, const CRect& box, const CFontDesc& font,
                                    const CColor& color, CHoriTxtAlign align, bool antialias) {
    if (text == nullptr || text[0] == '\0' || box.isEmpty()) return;
    const std::wstring wide = wideOf(text);
    const std::wstring family = familyOf(font.name);
    Gdiplus::Font face(family.c_str(), static_cast<Gdiplus::REAL>(font.size),
                       Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    if (face.GetLastStatus() != Gdiplus::Ok) return;

    // Placed from a point, not in a layout box, as on Linux: no padding, no
    // character dropped for not fitting whole; the clip cuts the text at the
    // box's edges.
    Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
    format.SetFormatFlags((format.GetFormatFlags() & ~Gdiplus::StringFormatFlagsLineLimit) |
                          Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
    const Gdiplus::GraphicsState saved = graphics.Save();
    graphics.SetClip(rectOf(box));
    graphics.SetTextRenderingHint(antialias ? Gdiplus::TextRenderingHintAntiAliasGridFit
                                            : Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);

    Gdiplus::RectF extent;
    graphics.MeasureString(wide.c_str(), static_cast<INT>(wide.size()), &face,
                           Gdiplus::PointF(0.0f, 0.0f), &format, &extent);
    Gdiplus::FontFamily fontFamily;
    face.GetFamily(&fontFamily);
    const double emHeight = fontFamily.GetEmHeight(Gdiplus::FontStyleRegular);
    const double ascent =
        font.size * fontFamily.GetCellAscent(Gdiplus::FontStyleRegular) / emHeight;
    const double descent =
        font.size * fontFamily.GetCellDescent(Gdiplus::FontStyleRegular) / emHeight;

    const double textWidth = static_cast<double>(extent.Width);
    double x = box.left;
    if (align == kCenterText) x += std::floor((box.getWidth() - textWidth) / 2.0);
    if (align == kRightText) x = box.right - textWidth;
    const double baseline = box.top + std::round((box.getHeight() + ascent - descent) / 2.0);
    Gdiplus::SolidBrush brush(colorOf(color));
    graphics.DrawString(wide.c_str(), static_cast<INT>(wide.size()), &face,
                        Gdiplus::PointF(static_cast<Gdiplus::REAL>(x),
                                        static_cast<Gdiplus::REAL>(baseline - ascent)),
                        &format, &brush);
    graphics.Restore(saved);
}

}  // namespace gui
