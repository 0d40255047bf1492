// Pixel geometry of the toolkit: integer points and rectangles in frame
// coordinates, origin top-left, right and bottom exclusive.
#pragma once

#include <algorithm>

namespace gui {

struct CPoint {
    int x = 0;
    int y = 0;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int getWidth() const { return right - left; }
    int getHeight() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    CPoint getTopLeft() const { return {left, top}; }
    bool pointInside(CPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool rectOverlap(const CRect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    CRect intersected(const CRect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    CRect united(const CRect& other) const {
        if (isEmpty()) return other;
        if (other.isEmpty()) return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    bool operator==(const CRect&) const = default;
};

struct CColor {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    unsigned char alpha = 255;
    bool operator==(const CColor&) const = default;
};

constexpr CColor kWhiteCColor = {255, 255, 255, 255};

}  // namespace gui
