#include "gui/view.h"

#include "gui/bitmap.h"

namespace gui {

CView::CView(const CRect& viewSize) : size(viewSize) {}

CView::~CView() { setBackground(nullptr); }

void CView::setBackground(CBitmap* bitmap) {
    if (bitmap != nullptr) bitmap->remember();
    if (background != nullptr) background->forget();
    background = bitmap;
    setDirty();
}

}  // namespace gui
