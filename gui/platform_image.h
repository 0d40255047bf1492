// A decoded picture as the drawing backend keeps it. The toolkit core only
// asks for its size; the backend's drawing context draws it.
#pragma once

namespace gui {

class PlatformImage {
public:
    virtual ~PlatformImage() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace gui
