/*
 * Value types for pixel layout and hit testing: a point moved by a size gives a point, two points
 * subtracted give a size, and a rectangle can be built from a corner plus either a size or the
 * opposite corner. The fields are plain ints that no constructor or setter puts in order, so a
 * rectangle can be inverted until NormalizeRect is called. Widths, emptiness and hits are worked
 * out from the four edges at each call.
 */
#pragma once

#include <algorithm>

// Points, sizes and rectangles in device pixels. A rectangle holds left/top/right/bottom; the right
// and bottom edges lie outside it.

struct CSize {
  int cx = 0;
  int cy = 0;
  constexpr CSize() = default;
  constexpr CSize(int w, int h) : cx(w), cy(h) {}
  friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

struct CPoint {
  int x = 0;
  int y = 0;
  constexpr CPoint() = default;
  constexpr CPoint(int px, int py) : x(px), y(py) {}
  constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
  constexpr CPoint operator+(const CSize& s) const { return {x + s.cx, y + s.cy}; }
  constexpr CPoint operator-(const CSize& s) const { return {x - s.cx, y - s.cy}; }
  constexpr CSize operator-(const CPoint& p) const { return {x - p.x, y - p.y}; }
  friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};

struct CRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr CRect() = default;
  constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  constexpr CRect(const CPoint& topLeft, const CSize& size)
      : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}
  constexpr CRect(const CPoint& topLeft, const CPoint& bottomRight)
      : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr CSize Size() const { return {Width(), Height()}; }
  constexpr CPoint TopLeft() const { return {left, top}; }
  constexpr CPoint BottomRight() const { return {right, bottom}; }
  // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // An inverted rectangle counts as empty too: edges 30 and 5 make a width of -25. IsRectNull asks
  // for four zero edges instead.
  constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
  constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Two rectangles that share an edge never both claim a point: with x edges 0..10 and 10..20, x =
  // 10 belongs to the second.
  constexpr bool PtInRect(const CPoint& p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }

  constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  constexpr void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  constexpr void OffsetRect(const CPoint& p) { OffsetRect(p.x, p.y); }
  constexpr void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
  constexpr void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  // Nothing stops at zero: a width of 10 deflated by 6 becomes -2, which IsRectEmpty reports as
  // empty.
  constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  constexpr void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  constexpr void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  // The overlap of a and b; an empty overlap leaves this rectangle all zero and returns false.
  constexpr bool IntersectRect(const CRect& a, const CRect& b) {
    // Built in a local so that a or b may be this rectangle itself. Edges 0..10 and 10..20 give
    // left 10 and right 10, which is empty.
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    if (r.IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    *this = r;
    return true;
  }

  // The smallest rectangle holding a and b; empty inputs are ignored.
  constexpr bool UnionRect(const CRect& a, const CRect& b) {
    if (a.IsRectEmpty() && b.IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    // An empty input must not reach the min/max below, where its coordinates would still stretch
    // the result: (0,0,0,0) with (50,50,60,60) would start at 0,0.
    if (a.IsRectEmpty()) *this = b;
    else if (b.IsRectEmpty()) *this = a;
    else *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                       std::max(a.bottom, b.bottom));
    return true;
  }

  friend constexpr bool operator==(const CRect&, const CRect&) = default;
};
