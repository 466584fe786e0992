#pragma once

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Types.h"

class CDC;

// The pictures of the drawing-tools bar: one 16 x 16 line drawing per tool command, in one colour.
void DrawToolGlyph(CDC& dc, UINT id, const CRect& box, COLORREF color);
