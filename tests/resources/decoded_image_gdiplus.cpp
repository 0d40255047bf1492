#include <windows.h>
#include <gdiplus.h>
#include <objidl.h>
#include <shlwapi.h>

#include <memory>

#include "decoded_image.h"

DecodedImage decodePng(platform::ResourceBytes bytes) {
    DecodedImage image;
    if (bytes.data == nullptr || bytes.size == 0) return image;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return image;
    IStream* stream = SHCreateMemStream(bytes.data, static_cast<UINT>(bytes.size));
    if (stream != nullptr) {
        std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
        if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok) {
            image.width = static_cast<int>(bitmap->GetWidth());
            image.height = static_cast<int>(bitmap->GetHeight());
            image.hasAlpha = Gdiplus::IsAlphaPixelFormat(bitmap->GetPixelFormat());
            const Gdiplus::Rect all(0, 0, image.width, image.height);
            Gdiplus::BitmapData data{};
            if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) ==
                Gdiplus::Ok) {
                image.decoded = true;
                for (int y = 0; y < image.height; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const unsigned char*>(data.Scan0) + y * data.Stride);
                    image.pixels.insert(image.pixels.end(), row, row + image.width);
                }
                bitmap->UnlockBits(&data);
            }
        }
        stream->Release();
    }
    Gdiplus::GdiplusShutdown(token);
    return image;
}
