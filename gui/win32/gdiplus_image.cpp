#include "gui/win32/gdiplus_image.h"

#include <objidl.h>
#include <shlwapi.h>

namespace gui {

std::unique_ptr<PlatformImage> decodePngWithGdiplus(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0 || size > 0x7fffffff) return nullptr;
    auto session = std::make_unique<GdiplusSession>();
    if (!session->started()) return nullptr;
    IStream* stream = SHCreateMemStream(data, static_cast<UINT>(size));
    if (stream == nullptr) return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> copy;
    {
        // A bitmap read from a stream reads it for as long as it lives: keep
        // a copy that owns its pixels, and let the stream go.
        std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream));
        if (decoded && decoded->GetLastStatus() == Gdiplus::Ok) {
            const Gdiplus::Rect all(0, 0, static_cast<INT>(decoded->GetWidth()),
                                    static_cast<INT>(decoded->GetHeight()));
            copy.reset(decoded->Clone(all, PixelFormat32bppARGB));
        }
    }
    stream->Release();
    if (!copy || copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
    return std::make_unique<GdiplusImage>(std::move(session), std::move(copy));
}

}  // namespace gui
