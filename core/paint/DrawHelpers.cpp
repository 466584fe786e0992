#include "core/paint/DrawHelpers.h"

#include <algorithm>

#include "platform/ui/Image.h"

namespace {

void Line(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

// Points (x + s·px, y + t·py) with s, t at least 1 and a third of the scales.
void Mark(CDC* dc, int x, int y, const int (*pts)[2], int count, int widthScale, int heightScale) {
  const int s = std::max(1, widthScale / 3);
  const int t = std::max(1, heightScale / 3);
  CPoint poly[8];
  for (int i = 0; i < count; ++i) poly[i] = CPoint(x + s * pts[i][0], y + t * pts[i][1]);
  const int oldMode = dc->SetPolyFillMode(ALTERNATE);
  dc->Polygon(poly, count);
  dc->SetPolyFillMode(oldMode);
}

COLORREF Mix(COLORREF a, COLORREF b, int i, int n) {
  auto part = [&](int ca, int cb) { return ca + i * (cb - ca) / n; };
  return RGB(part(GetRValue(a), GetRValue(b)), part(GetGValue(a), GetGValue(b)), part(GetBValue(a), GetBValue(b)));
}

void DrawLines(CDC* dc, const CRect& r, bool rows, int n, const auto& colourOf) {
  for (int i = 0; i < n; ++i) {
    CPen pen(PS_SOLID, 1, colourOf(i));
    CPen* old = dc->SelectObject(&pen);
    if (rows) Line(dc, r.left, r.top + i, r.right, r.top + i);
    else Line(dc, r.left + i, r.top, r.left + i, r.bottom);
    dc->SelectObject(old);
  }
}

}  // namespace

TRIVERTEX GradientVertex(int x, int y, COLORREF c) {
  TRIVERTEX v{};
  v.x = x;
  v.y = y;
  v.Red = static_cast<WORD>(GetRValue(c) << 8);
  v.Green = static_cast<WORD>(GetGValue(c) << 8);
  v.Blue = static_cast<WORD>(GetBValue(c) << 8);
  return v;
}

void DrawDashedLine(CDC* dc, int dash, int gap, int x1, int y1, int x2, int y2) {
  if (dc == nullptr || dash <= 0 || gap < 0) return;
  const int step = dash + gap;
  if (x1 == x2 && y1 < y2) {
    for (int y = y1; y < y2; y += step) Line(dc, x1, y, x1, std::min(y + dash, y2));
  } else if (y1 == y2 && x1 < x2) {
    for (int x = x1; x < x2; x += step) Line(dc, x, y1, std::min(x + dash, x2), y1);
  }
}

void DrawEdgeLine(CDC* dc, const CRect& r, COLORREF a, COLORREF b, int side) {
  if (dc == nullptr) return;
  CPen outer(PS_SOLID, 1, b);
  CPen inner(PS_SOLID, 1, a);
  CPen* old = dc->SelectObject(&outer);
  switch (side) {
    case 0: Line(dc, r.left, r.top, r.right, r.top); break;
    case 1: Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1); break;
    case 2: Line(dc, r.left, r.top, r.left, r.bottom); break;
    default: Line(dc, r.right - 1, r.top, r.right - 1, r.bottom); break;
  }
  dc->SelectObject(&inner);
  switch (side) {
    case 0: Line(dc, r.left, r.top + 1, r.right, r.top + 1); break;
    case 1: Line(dc, r.left, r.bottom - 2, r.right, r.bottom - 2); break;
    case 2: Line(dc, r.left + 1, r.top, r.left + 1, r.bottom); break;
    default: Line(dc, r.right - 2, r.top, r.right - 2, r.bottom); break;
  }
  dc->SelectObject(old);
}

void DrawGradientLines(HDC hdc, const CRect& r, COLORREF a, COLORREF b, bool rows) {
  CDC* dc = CDC::FromHandle(hdc);
  const int n = rows ? r.Height() : r.Width();
  if (dc == nullptr || n <= 0) return;
  DrawLines(dc, r, rows, n, [&](int i) { return Mix(a, b, i, n); });
}

void DrawGradientRect(CDC* dc, COLORREF a, COLORREF b, int left, int top, int right, int bottom, int rows) {
  const CRect r(left, top, right, bottom);
  const int n = rows == 1 ? r.Height() : r.Width();
  if (dc == nullptr || n <= 0) return;
  // One line has no steps between the colours: it takes the first.
  DrawLines(dc, r, rows == 1, n, [&](int i) { return n == 1 ? a : Mix(a, b, i, n - 1); });
}

void GradientFillRect(CDC* dc, const CRect& r, COLORREF a, COLORREF b, bool horizontal) {
  if (dc == nullptr || r.IsRectEmpty()) return;
  const GRADIENT_RECT one{0, 1};
  if (horizontal) {
    const int third = r.left + r.Width() / 3;
    const TRIVERTEX first[] = {GradientVertex(r.left, r.top, a), GradientVertex(third, r.bottom, b)};
    const TRIVERTEX second[] = {GradientVertex(third, r.top, b), GradientVertex(r.right, r.bottom, a)};
    dc->GradientFill(first, 2, &one, 1, GRADIENT_FILL_RECT_H);
    dc->GradientFill(second, 2, &one, 1, GRADIENT_FILL_RECT_H);
  } else {
    const int third = r.top + r.Height() / 3;
    const TRIVERTEX first[] = {GradientVertex(r.left, r.top, a), GradientVertex(r.right, third, b)};
    const TRIVERTEX second[] = {GradientVertex(r.left, third, b), GradientVertex(r.right, r.bottom, a)};
    dc->GradientFill(first, 2, &one, 1, GRADIENT_FILL_RECT_V);
    dc->GradientFill(second, 2, &one, 1, GRADIENT_FILL_RECT_V);
  }
}

void TileBitmap(CDC* dc, const CImage& image, const CRect& r) {
  const int w = image.GetWidth();
  const int h = image.GetHeight();
  if (dc == nullptr || w <= 0 || h <= 0) return;
  const int columns = r.Width() / w + 1;
  const int rows = r.Height() / h;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) image.BitBlt(dc, r.left + col * w, r.top + row * h);
}

void DrawArrowMark(CDC* dc, int x, int y, int direction, COLORREF color, int widthScale, int heightScale) {
  if (dc == nullptr) return;
  static const int kUp[][2] = {{0, 0}, {-3, 3}, {-1, 3}, {-1, 6}, {1, 6}, {1, 3}, {3, 3}};
  static const int kDown[][2] = {{0, 6}, {3, 3}, {1, 3}, {1, 0}, {-1, 0}, {-1, 3}, {-3, 3}};
  static const int kDiamond[][2] = {{0, 0}, {-3, 3}, {0, 6}, {3, 3}};
  CPen pen(PS_SOLID, 1, color);
  CBrush brush(color);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  if (direction > 0) Mark(dc, x, y, kUp, 7, widthScale, heightScale);
  else if (direction < 0) Mark(dc, x, y, kDown, 7, widthScale, heightScale);
  else Mark(dc, x, y, kDiamond, 4, widthScale, heightScale);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void DrawDiamond(CDC* dc, int x, int y, int widthScale, int heightScale) {
  if (dc == nullptr) return;
  static const int kDiamond[][2] = {{0, -3}, {-3, 0}, {0, 3}, {3, 0}};
  Mark(dc, x, y, kDiamond, 4, widthScale, heightScale);
}

void DrawSmallGlyph(CDC* dc, int x, int y, int kind) {
  if (dc == nullptr) return;
  switch (kind) {
    case 0:
      for (int i = 0; i <= 5; ++i) Line(dc, x + 3 - i, y - i, x + 3 - i, y + i + 1);
      break;
    case 1:
      for (int dx : {4, 3, 2, -1, -2, -3}) Line(dc, x + dx, y - 4, x + dx, y + 5);
      break;
    case 2:
      for (int row : {-4, -5, 0, -1, 4, 3}) Line(dc, x - 5, y + row, x + 5, y + row);
      break;
    case 3:
      for (int row : {0, -1}) Line(dc, x - 5, y + row, x + 5, y + row);
      break;
    case 4:
      for (int k = 0; k <= 4; ++k) {
        Line(dc, x - k, y - k, x - k, y + k + 1);
        Line(dc, x + 5 - k, y - k, x + 5 - k, y + k + 1);
      }
      break;
    default: break;
  }
}
