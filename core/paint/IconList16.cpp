/*
 * Draws small icons from lines, polygons and filled rectangles, so that no picture files are
 * needed. DrawIcon16 maps an index to a helper, and the helpers place their shapes by fixed
 * offsets from the icon's top-left corner. Icon16Image runs the same code on a transparent
 * picture, and Icon16Images collects those pictures by index. Helpers that select a pen or brush
 * select the caller's objects again before they return.
 */
#include "core/paint/IconList16.h"

#include <QImage>

#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"

namespace {

void IconLine(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

// A box of 12 pixels with a light frame; ticked, a check mark inside.
void DrawCheckBox(CDC* dc, int x, int y, bool ticked) {
  // Right and bottom lie one past the box: at x = 0 it covers the pixels 2 to 13, which is why the
  // frame lines run at right - 1 and bottom - 1.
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
  // Builds the triangle from one-pixel columns that lose two rows each step, centred on y + 8.
  // Size 3 gives heights 7, 5, 3 and 1; size 5 starts at 11.
  for (int k = 0; k <= size; ++k) dc->FillSolidRect(x + 5 + k, y + 8 - (size - k), 1, 2 * (size - k) + 1, color);
}

// A gold bell with its clapper; crossed out in red when the alarm is off.
void DrawBell(CDC* dc, int x, int y, bool off) {
  const COLORREF body = off ? RGB(150, 150, 150) : RGB(255, 196, 32);
  const COLORREF edge = off ? RGB(96, 96, 96) : RGB(176, 112, 0);
  CPen pen(PS_SOLID, 1, edge);
  CBrush brush(body);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  // The outline runs from the lower left rim over the top to the lower right rim; Polygon closes
  // it along the bottom.
  const CPoint shape[] = {{x + 2, y + 12}, {x + 4, y + 9},  {x + 4, y + 6},  {x + 6, y + 3}, {x + 10, y + 3},
                          {x + 12, y + 6}, {x + 12, y + 9}, {x + 14, y + 12}};
  dc->Polygon(shape, 8);
  dc->Ellipse(x + 6, y + 12, x + 10, y + 16);
  dc->FillSolidRect(x + 7, y + 1, 2, 2, edge);
  if (off) {
    CPen cross(PS_SOLID, 2, RGB(220, 0, 0));
    // The cross goes on last, over the finished bell.
    dc->SelectObject(&cross);
    IconLine(dc, x + 1, y + 1, x + 14, y + 14);
    // The red pen ends with this block, so the edge pen is selected again while the red one still
    // exists.
    dc->SelectObject(&pen);
  }
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// A round lamp with a light spot.
void DrawLamp(CDC* dc, int x, int y, COLORREF color, COLORREF edge) {
  CPen pen(PS_SOLID, 1, edge);
  CBrush brush(color);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  // One call draws both parts, the rim with the selected pen and the disc with the selected brush.
  // The light spot follows so that it lies on top.
  dc->Ellipse(x + 3, y + 3, x + 14, y + 14);
  dc->FillSolidRect(x + 6, y + 6, 2, 2, RGB(255, 255, 255));
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// A gold coin with a dollar sign.
void DrawDollar(CDC* dc, int x, int y) {
  // The coin is a lamp in gold. DrawLamp puts the old pen back, so the pen saved below is still
  // the caller's.
  DrawLamp(dc, x, y, RGB(255, 210, 60), RGB(176, 112, 0));
  CPen mark(PS_SOLID, 1, RGB(120, 70, 0));
  CPen* old = dc->SelectObject(&mark);
  IconLine(dc, x + 8, y + 4, x + 8, y + 14);
  // Five joined strokes form the S from its upper right end to its lower left end, across the
  // upright bar.
  IconLine(dc, x + 10, y + 6, x + 6, y + 6);
  IconLine(dc, x + 6, y + 6, x + 6, y + 8);
  IconLine(dc, x + 6, y + 8, x + 10, y + 9);
  IconLine(dc, x + 10, y + 9, x + 10, y + 11);
  IconLine(dc, x + 10, y + 11, x + 5, y + 11);
  dc->SelectObject(old);
}

// A closed blue book with light pages at its edge.
void DrawBook(CDC* dc, int x, int y) {
  dc->FillSolidRect(x + 3, y + 2, 10, 12, RGB(40, 80, 180));
  // The pages cover the two right columns of the cover but start a row lower and end a row higher,
  // so blue stays visible above and below them.
  dc->FillSolidRect(x + 11, y + 3, 2, 10, RGB(230, 230, 230));
  dc->FillSolidRect(x + 5, y + 5, 4, 1, RGB(255, 255, 255));
}

}  // namespace

void DrawIcon16(CDC* dc, int index, int x, int y) {
  switch (index) {
    case kIconBell: DrawBell(dc, x, y, false); break;
    case kIconRedLamp: DrawLamp(dc, x, y, RGB(240, 0, 0), RGB(128, 0, 0)); break;
    case kIconGreenLamp: DrawLamp(dc, x, y, RGB(0, 200, 0), RGB(0, 96, 0)); break;
    case kIconDarkLamp: DrawLamp(dc, x, y, RGB(90, 90, 90), RGB(40, 40, 40)); break;
    case kIconDollar: DrawDollar(dc, x, y); break;
    case kIconBook: DrawBook(dc, x, y); break;
    case kIconBellOff: DrawBell(dc, x, y, true); break;
    case kIconCheckOff: DrawCheckBox(dc, x, y, false); break;
    case kIconCheckOn: DrawCheckBox(dc, x, y, true); break;
    case kIconDate: DrawDateMarker(dc, x, y, false); break;
    case kIconDateChosen: DrawDateMarker(dc, x, y, true); break;
    default: break;
  }
}

CImage Icon16Image(int index) {
  QImage pixels(16, 16, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it has to be cleared before the icon is drawn over it.
  pixels.fill(Qt::transparent);
  {
    CDC dc;
    dc.AttachImage(&pixels);
    DrawIcon16(&dc, index, 0, 0);
    // Drawing is finished and the context let go before the pixels are handed to the image.
    dc.DeleteDC();
  }
  CImage image;
  image.SetQImage(pixels);
  return image;
}

std::vector<CImage> Icon16Images(int count) {
  std::vector<CImage> images;
  // Indexes without an icon, such as 7 to 12, still add a blank image. This keeps an image's
  // position equal to its icon index; a count of 0 or less gives an empty list.
  for (int i = 0; i < count; ++i) images.push_back(Icon16Image(i));
  return images;
}
