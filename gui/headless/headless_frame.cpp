#include "gui/headless/headless_frame.h"

#include "gui/headless/headless_desktop_scale.h"

namespace gui {

HeadlessFrame::HeadlessFrame(PlatformFrameOwner& owner, const CRect& size, void* parent)
    : canvas(makeHeadlessCanvas(owner, size)), parentWindow(parent) {}

void HeadlessFrame::idle() {
    painted = canvas->paintPending();
    ++idles;
}

namespace {

const BackendOf<HeadlessFrame, decodePngForHeadlessCanvas, headlessDesktopScaleFactor> backend;

}  // namespace

const Backend& headlessBackend() { return backend; }

}  // namespace gui
