#include "gui/dirty_region.h"

namespace gui {

void DirtyRegion::add(const CRect& rect) {
    if (rect.isEmpty()) return;
    CRect merged = rect;
    // Merging can make the grown rectangle overlap ones already passed.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            if (it->rectOverlap(merged)) {
                merged = merged.united(*it);
                rects.erase(it);
                grew = true;
                break;
            }
        }
    }
    rects.push_back(merged);
    if (rects.size() > kMaxRects) {
        CRect bounds;
        for (const CRect& r : rects) bounds = bounds.united(r);
        rects.assign(1, bounds);
    }
}

std::vector<CRect> DirtyRegion::take() {
    std::vector<CRect> taken;
    taken.swap(rects);
    return taken;
}

}  // namespace gui
