#include "gui/headless/headless_frame.h"

namespace gui {

HeadlessFrame::HeadlessFrame(PlatformFrameOwner& owner, const CRect& size, void* parent)
    : canvas(makeHeadlessCanvas(owner, size)), parentWindow(parent) {}

void HeadlessFrame::idle() {
    painted = canvas->paintPending();
    ++idles;
}

std::unique_ptr<PlatformFrame> createPlatformFrame(PlatformFrameOwner& owner, const CRect& size,
                                                   void* parent) {
    return std::make_unique<HeadlessFrame>(owner, size, parent);
}

}  // namespace gui
