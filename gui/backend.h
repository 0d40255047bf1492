// The window system the toolkit draws on. The toolkit holds none of its
// own: each backend (gui/x11, gui/win32, gui/headless) is a library of its
// own, and the module or program that links one names it with useBackend
// before its first editor is made.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "gui/geometry.h"
#include "gui/platform_frame.h"
#include "gui/platform_image.h"

namespace gui {

class Backend {
public:
    // [editor] A window of size.getWidth() x size.getHeight() inside parent
    // (a native window handle of the host). Never null.
    virtual std::unique_ptr<PlatformFrame> createFrame(PlatformFrameOwner& owner, const CRect& size,
                                                       void* parent) const = 0;
    // Null when the bytes are not a PNG the backend can decode.
    virtual std::unique_ptr<PlatformImage> decodePng(const unsigned char* data,
                                                     std::size_t size) const = 0;
    // [editor] What the desktop says the scale of a window inside parent
    // should be (gui/desktop_scale.h).
    virtual std::optional<double> desktopScaleFactor(void* parent) const = 0;

protected:
    ~Backend() = default;
};

// The backend whose frames are Frame (constructed from the owner, the size
// and the parent), whose pictures come from decode and whose desktop's scale
// from desktopScale.
template <typename Frame,
          std::unique_ptr<PlatformImage> (*decode)(const unsigned char*, std::size_t),
          std::optional<double> (*desktopScale)(void*)>
class BackendOf final : public Backend {
public:
    std::unique_ptr<PlatformFrame> createFrame(PlatformFrameOwner& owner, const CRect& size,
                                               void* parent) const override {
        return std::make_unique<Frame>(owner, size, parent);
    }
    std::unique_ptr<PlatformImage> decodePng(const unsigned char* data,
                                             std::size_t size) const override {
        return decode(data, size);
    }
    std::optional<double> desktopScaleFactor(void* parent) const override {
        return desktopScale(parent);
    }
};

// [any] Frames and bitmaps made from now on come from backend, which must
// outlive them. Until one is named, a frame has no window and a bitmap no
// picture (0 x 0).
void useBackend(const Backend* backend);
const Backend* currentBackend();

}  // namespace gui
