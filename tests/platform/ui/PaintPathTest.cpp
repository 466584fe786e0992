/*
 * Checks where drawing lands and which parts of a window are shown anew, with a memory DC over a
 * paint DC, client DCs on a live window and a CDC attached to a plain QImage. The window tests
 * create a window, grab its picture and compare pixels. The client DC tests first let the window's
 * opening paints pass and then install a PaintAreas filter, so the regions it gathers come from
 * their own drawing. The image tests read the QImage directly or look at what CTextDrawRecorder
 * noted.
 */
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPaintEvent>

#include <string>
#include <vector>

#include "platform/ui/Dc.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Notes the areas Qt repaints in a widget.
struct PaintAreas : QObject {
  std::vector<QRegion> areas;
  // Returning false passes the event on to the widget, so watching a paint does not stop it.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) areas.push_back(static_cast<QPaintEvent*>(e)->region());
    return false;
  }
};

// A window painted through a memory DC over its paint DC, with an origin moved by the paint.
class MemPainted : public uitest::RecordingWnd {
 public:
  void OnPaint() override {
    CPaintDC paint(this);
    ++paints;
    paint.SetViewportOrg(10, 5);
    paint.SetBkColor(RGB(0, 0, 90));
    CRect part(0, 0, 50, 30);
    // The rectangle is in paint's logical coordinates: with the origin at (10, 5) it covers window
    // pixels 10 to 59 across and 5 to 34 down. Declared after paint, dc is destroyed first, while
    // the DC it points to still lives.
    CMemDC dc(&paint, &part);
    dc.FillSolidRect(10, 10, 10, 10, RGB(255, 0, 0));
    dc.FillSolidRect(60, 10, 10, 10, RGB(0, 255, 0));  // outside its rectangle: left out
  }
};

TEST(PaintPath, MemoryDcDrawsIntoTheWindowImageInsideItsRectangleAtTheTargetsOrigin) {
  MemPainted wnd;
  wnd.fill = RGB(1, 2, 3);
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
  const QImage shot = uitest::Grab(wnd);
  EXPECT_EQ(uitest::PixelOf(shot, 25, 20), RGB(255, 0, 0));  // (10, 10) + the origin (10, 5)
  EXPECT_EQ(uitest::PixelOf(shot, 11, 6), RGB(0, 0, 90));    // the rectangle starts from the background colour
  // The green fill would land here, at (65, 15) plus the origin, if the rectangle did not cut it
  // off.
  EXPECT_NE(uitest::PixelOf(shot, 75, 20), RGB(0, 255, 0));
  EXPECT_NE(uitest::PixelOf(shot, 61, 36), RGB(0, 0, 90));  // nothing beyond the rectangle
  EXPECT_EQ(wnd.paints, 1);
}

TEST(PaintPath, ClientDcShowsOnlyWhatItDrewWithoutAPaintPass) {
  uitest::RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  // The grab and the pump use up the paints that belong to opening the window. A filter installed
  // earlier would count those too, and the check for exactly one area would fail.
  uitest::Grab(wnd);
  uitest::Pump();  // the first expose
  PaintAreas seen;
  wnd.GetWidget()->installEventFilter(&seen);
  {
    // The inner scope ends the DC before events are pumped, so all of its drawing is finished when
    // the paint is awaited.
    CClientDC dc(&wnd);
    CPen pen(PS_DOT, 1, RGB(255, 255, 255));
    CPen* old = dc.SelectObject(&pen);
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(0, 100);
    dc.LineTo(400, 100);
    dc.MoveTo(200, 0);
    dc.LineTo(200, 300);
    dc.SelectObject(old);
  }
  {
    CClientDC idle(&wnd);  // draws nothing: shows nothing
  }
  uitest::Pump([&] { return !seen.areas.empty(); });
  // Two lines give one paint event, and the idle DC adds none.
  ASSERT_EQ(seen.areas.size(), 1u);
  const QRegion& area = seen.areas.front();
  EXPECT_TRUE(area.contains(QPoint(5, 100)));
  EXPECT_TRUE(area.contains(QPoint(200, 250)));
  EXPECT_FALSE(area.contains(QPoint(50, 50)));  // two thin strips, not the window
  // A cross splits into about three rectangles: the upright above the row, the row itself and the
  // upright below it. The bound leaves some room but fails if every dot became a rectangle of its
  // own.
  EXPECT_LT(area.rectCount(), 8);
  // Still the single OnPaint of the opening grab: showing what a client DC drew must not run the
  // window's own handler, which would fill over the lines.
  EXPECT_EQ(wnd.paints, 1);
  // White XORed with the default fill (10, 20, 30) gives (245, 235, 225). The dotted line starts
  // at x 0, so a dot lies there.
  EXPECT_EQ(uitest::PixelOf(uitest::Grab(wnd), 0, 100), RGB(255 ^ 10, 255 ^ 20, 255 ^ 30));
}

// A list repainting changed cells in many rows: only those cells are shown anew, and shown right.
TEST(PaintPath, ClientDcShowsTheCellsOfManyRowsAndNotTheCellsBetween) {
  uitest::RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 640), nullptr, 0));
  uitest::Grab(wnd);
  uitest::Pump();
  PaintAreas seen;
  wnd.GetWidget()->installEventFilter(&seen);
  // Rows touch, but columns leave a pixel free on either side: row 0, column 3 is 121 to 159
  // across and 0 to 20 down.
  auto cell = [](int row, int column) { return CRect(column * 40 + 1, row * 20, column * 40 + 39, row * 20 + 20); };
  // Row 0 changes columns 0, 3, 6 and 9, row 1 columns 2, 5 and 8, row 2 columns 1, 4 and 7. No
  // two changed cells share an edge, so a region that merged neighbours would take in unchanged
  // ones.
  auto changed = [](int row, int column) { return (row + column) % 3 == 0; };
  {
    CClientDC dc(&wnd);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 60, 60));
    for (int row = 0; row < 30; ++row)
      for (int column = 0; column < 10; ++column) {
        if (!changed(row, column)) continue;
        const CRect r = cell(row, column);
        dc.FillSolidRect(&r, RGB(0, 0, 128));
        dc.DrawText("1.23", r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
      }
  }
  uitest::Pump([&] { return !seen.areas.empty(); });
  ASSERT_EQ(seen.areas.size(), 1u);
  const QRegion area = seen.areas.front();  // a copy: the grab paints again
  const QImage shot = uitest::Grab(wnd);
  for (int row = 0; row < 30; ++row)
    for (int column = 0; column < 10; ++column) {
      // Four pixels in from the cell's left edge and three down: clear of the right-aligned
      // number, so a changed cell shows its plain fill here.
      const QPoint inside(column * 40 + 5, row * 20 + 3);
      EXPECT_EQ(area.contains(inside), changed(row, column)) << row << " " << column;
      if (changed(row, column)) {
        EXPECT_EQ(uitest::PixelOf(shot, inside.x(), inside.y()), RGB(0, 0, 128));
      }
    }
}

TEST(PaintPath, ExtTextOutPlacesEachCharacterByItsSpacing) {
  QImage image(200, 40, QImage::Format_RGB32);
  image.fill(Qt::black);
  CDC dc;
  dc.AttachImage(&image);
  CFont font;
  font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
  dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  CTextDrawRecorder recorder;
  // One advance per character, not per byte: the middle character is three bytes in UTF-8 but
  // takes one entry. The characters start at 5, 45 and 85.
  const int dx[] = {40, 40, 40};
  dc.ExtTextOut(5, 5, 0, nullptr, "1涨1", dx);
  ASSERT_EQ(recorder.Records().size(), 1u);
  EXPECT_EQ(recorder.Records()[0].rect.Width(), 120);
  // Ink in each 40-pixel cell and none in the gaps the spacing leaves.
  auto inkIn = [&](int from, int to) {
    for (int x = from; x < to; ++x)
      for (int y = 0; y < 40; ++y)
        if (qRed(image.pixel(x, y)) > 128) return true;
    return false;
  };
  EXPECT_TRUE(inkIn(5, 25));
  EXPECT_FALSE(inkIn(28, 44));
  EXPECT_TRUE(inkIn(45, 65));
  EXPECT_TRUE(inkIn(85, 105));
  EXPECT_FALSE(inkIn(125, 200));
}

TEST(PaintPath, ScaledImageKeepsLogicalCoordinatesAndFillsWholeDevicePixels) {
  QImage image(80, 60, QImage::Format_RGB32);
  // At ratio 2 the 80 by 60 pixels make a logical surface of 40 by 30, which is the clip box
  // expected at the end.
  image.setDevicePixelRatio(2);
  image.fill(Qt::black);
  CDC dc;
  dc.AttachImage(&image);
  dc.FillSolidRect(3, 4, 2, 1, RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(3, 4), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(5, 4), RGB(0, 0, 0));
  // Logical (3, 4) sized 2 by 1 becomes device columns 6 to 9 and rows 8 to 9, with no blended
  // edge.
  for (int y = 8; y < 10; ++y)
    for (int x = 6; x < 10; ++x) EXPECT_EQ(qRed(image.pixel(x, y)), 255) << x << "," << y;
  EXPECT_EQ(qRed(image.pixel(10, 8)), 0);
  // A one-pixel dotted line covers two device rows, aligned with the fills.
  CPen pen(PS_DOT, 1, RGB(0, 255, 0));
  dc.SelectObject(&pen);
  dc.MoveTo(0, 20);
  dc.LineTo(30, 20);
  // Logical row 20 is device rows 40 and 41; rows 39 and 42 must stay black.
  EXPECT_EQ(qGreen(image.pixel(0, 40)), 255);
  EXPECT_EQ(qGreen(image.pixel(1, 41)), 255);
  EXPECT_EQ(qGreen(image.pixel(0, 39)), 0);
  EXPECT_EQ(qGreen(image.pixel(0, 42)), 0);
  CRect box;
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 40, 30));
}

TEST(PaintPath, LongTextWrapsAndEllipsizesWithinTheRectangle) {
  QImage image(300, 2000, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  std::string text;
  for (int i = 0; i < 400; ++i) text += i % 3 == 0 ? "涨停 " : "stock ";
  // The height of 0 does not limit the measuring: DT_CALCRECT returns the height the wrapped text
  // needs.
  CRect rc(0, 0, 300, 0);
  CTextDrawRecorder recorder;
  const int height = dc.DrawText(text, &rc, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GT(height, dc.GetTextExtent("A").cy * 20);
  EXPECT_LE(rc.Width(), 300);
  rc = CRect(0, 0, 300, 2000);
  dc.DrawText(text, &rc, DT_WORDBREAK);
  std::size_t chars = 0;
  for (const CTextDrawRecord& r : recorder.Records()) {
    EXPECT_LE(r.rect.Width(), 300) << r.text;
    chars += r.text.size();
  }
  // Sizes are in bytes, 2534 for the whole text. Blanks at the line breaks are not drawn, so the
  // sum falls a little short; losing more than a tenth would mean that words went missing.
  EXPECT_GT(chars, text.size() * 9 / 10);
  recorder.Clear();
  CRect one(0, 0, 120, 20);
  dc.DrawText(text, &one, DT_SINGLELINE | DT_END_ELLIPSIS);
  ASSERT_EQ(recorder.Records().size(), 1u);
  EXPECT_LE(recorder.Records()[0].rect.Width(), 120);
  EXPECT_EQ(recorder.Records()[0].text.substr(recorder.Records()[0].text.size() - 3), "...");
}

}  // namespace
