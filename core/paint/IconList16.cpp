#include "core/paint/IconList16.h"

#include "platform/ui/Dc.h"

namespace {

void IconLine(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

// A box of 12 pixels with a light frame; ticked, a check mark inside.
void DrawCheckBox(CDC* dc, int x, int y, bool ticked) {
  const CRect box(x + 2, y + 2, x + 14, y + 14);
  dc->FillSolidRect(box.left, box.top, box.Width(), box.Height(), RGB(32, 32, 32));
  CPen frame(PS_SOLID, 1, RGB(192, 192, 192));
  CPen* old = dc->SelectObject(&frame);
  IconLine(dc, box.left, box.top, box.right - 1, box.top);
  IconLine(dc, box.right - 1, box.top, box.right - 1, box.bottom - 1);
  IconLine(dc, box.right - 1, box.bottom - 1, box.left, box.bottom - 1);
  IconLine(dc, box.left, box.bottom - 1, box.left, box.top);
  if (ticked) {
    CPen mark(PS_SOLID, 2, RGB(255, 255, 255));
    dc->SelectObject(&mark);
    IconLine(dc, x + 4, y + 8, x + 7, y + 11);
    IconLine(dc, x + 7, y + 11, x + 12, y + 5);
  }
  dc->SelectObject(old);
}

// A small right-pointing triangle: grey for a date, yellow for the chosen one.
void DrawDateMarker(CDC* dc, int x, int y, bool chosen) {
  const COLORREF color = chosen ? RGB(255, 200, 0) : RGB(128, 128, 128);
  const int size = chosen ? 5 : 3;
  for (int k = 0; k <= size; ++k) dc->FillSolidRect(x + 5 + k, y + 8 - (size - k), 1, 2 * (size - k) + 1, color);
}

}  // namespace

void DrawIcon16(CDC* dc, int index, int x, int y) {
  switch (index) {
    case kIconCheckOff: DrawCheckBox(dc, x, y, false); break;
    case kIconCheckOn: DrawCheckBox(dc, x, y, true); break;
    case kIconDate: DrawDateMarker(dc, x, y, false); break;
    case kIconDateChosen: DrawDateMarker(dc, x, y, true); break;
    default: break;
  }
}
