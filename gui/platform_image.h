// A decoded picture as the drawing backend keeps it. The toolkit core only
// asks for its size; the backend's drawing context draws it.
#pragma once

#include <cstddef>
#include <memory>

namespace gui {

class PlatformImage {
public:
    virtual ~PlatformImage() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// Null when the bytes are not a PNG the backend can decode.
std::unique_ptr<PlatformImage> decodePng(const unsigned char* data, std::size_t size);

}  // namespace gui
