#pragma once

// Private to the window layer: rectangles met and joined inline, on paths that handle a rectangle
// or two for each glyph.

#include <QRect>

#include <algorithm>

namespace dclayer {

// The common part of two rectangles that are not turned inside out, as QRect's & gives it.
inline QRect Common(const QRect& a, const QRect& b) {
  const int left = std::max(a.left(), b.left()), right = std::min(a.right(), b.right());
  const int top = std::max(a.top(), b.top()), bottom = std::min(a.bottom(), b.bottom());
  return left > right || top > bottom ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The bounds of two rectangles that are not turned inside out; an empty one adds nothing.
inline QRect Joined(const QRect& a, const QRect& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
               QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

// Whether outer holds all of inner, neither turned inside out.
inline bool Holds(const QRect& outer, const QRect& inner) {
  return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top() &&
         inner.bottom() <= outer.bottom();
}

}  // namespace dclayer
