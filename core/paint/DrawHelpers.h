#pragma once

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/ui/Dc.h"

class CImage;

// Small drawing primitives shared by panels, charts and skinned controls.

// Dashes along a vertical (x1 = x2, y1 < y2) or horizontal (y1 = y2, x1 < x2) line with the current
// pen, the last dash cut at the end point; other lines draw nothing.
void DrawDashedLine(CDC* dc, int dash, int gap, int x1, int y1, int x2, int y2);

// Two 1-pixel lines along one side of rect (0 top, 1 bottom, 2 left, 3 right): the outer one in b,
// the inner one in a.
void DrawEdgeLine(CDC* dc, const CRect& rect, COLORREF a, COLORREF b, int side);

// A gradient corner at (x, y) in colour c.
TRIVERTEX GradientVertex(int x, int y, COLORREF c);

// One line per row (rows set) or column from a towards b: line i of n has a + i × (b − a) / n.
void DrawGradientLines(HDC hdc, const CRect& rect, COLORREF a, COLORREF b, bool rows);

// As DrawGradientLines but ending exactly on b: line i has a − i × (a − b) / (n − 1); rows when
// rows is 1, columns when 0. A single line takes a.
void DrawGradientRect(CDC* dc, COLORREF a, COLORREF b, int left, int top, int right, int bottom, int rows);

// a to b over the first third, b back to a over the rest; left to right when horizontal.
void GradientFillRect(CDC* dc, const CRect& rect, COLORREF a, COLORREF b, bool horizontal);

// The image unscaled in a grid from rect's top left: width / image width + 1 columns and
// height / image height rows.
void TileBitmap(CDC* dc, const CImage& image, const CRect& rect);

// A filled mark in color: up arrow for direction > 0, down arrow for < 0, diamond for 0.
void DrawArrowMark(CDC* dc, int x, int y, int direction, COLORREF color, int widthScale, int heightScale);

// A filled diamond with the current pen and brush.
void DrawDiamond(CDC* dc, int x, int y, int widthScale, int heightScale);

// A tiny glyph with the current pen: 0 triangle, 1 two bars, 2 three double lines, 3 one double
// line, 4 two triangles.
void DrawSmallGlyph(CDC* dc, int x, int y, int kind);
