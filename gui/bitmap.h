// A picture from the plug-in module's resources of type "PNG".
#pragma once

#include <memory>

#include "gui/base_object.h"
#include "gui/platform_image.h"

namespace gui {

class CBitmap : public CBaseObject {
public:
    // A missing or undecodable resource gives a bitmap of 0 x 0 pixels.
    explicit CBitmap(const char* resourceName);

    int getWidth() const { return image ? image->width() : 0; }
    int getHeight() const { return image ? image->height() : 0; }
    // Null for a 0 x 0 bitmap.
    const PlatformImage* getPlatformImage() const { return image.get(); }

private:
    std::unique_ptr<PlatformImage> image;
};

}  // namespace gui
