// The rectangles waiting to be repainted. Overlapping rectangles merge, and
// past a few separate ones the region becomes their bounding box: repainting
// a little more beats tracking many pieces.
#pragma once

#include <vector>

#include "gui/geometry.h"

namespace gui {

class DirtyRegion {
public:
    void add(const CRect& rect);
    bool isEmpty() const { return rects.empty(); }
    // The pending rectangles, leaving the region empty.
    std::vector<CRect> take();

private:
    static constexpr std::size_t kMaxRects = 16;
    std::vector<CRect> rects;
};

}  // namespace gui
