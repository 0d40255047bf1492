// A decoded picture as a GDI+ bitmap.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "gui/platform_image.h"
#include "gui/win32/gdiplus_session.h"

namespace gui {

class GdiplusImage : public PlatformImage {
public:
    GdiplusImage(std::unique_ptr<GdiplusSession> started, std::unique_ptr<Gdiplus::Bitmap> decoded)
        : session(std::move(started)), bitmap(std::move(decoded)) {}

    int width() const override { return static_cast<int>(bitmap->GetWidth()); }
    int height() const override { return static_cast<int>(bitmap->GetHeight()); }
    Gdiplus::Bitmap* get() const { return bitmap.get(); }

private:
    // Declared first, destroyed last: the bitmap goes before GDI+ does.
    std::unique_ptr<GdiplusSession> session;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

// The PNG in the bytes decoded by GDI+, or null when it is not one.
std::unique_ptr<PlatformImage> decodePngWithGdiplus(const unsigned char* data, std::size_t size);

}  // namespace gui
