#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <set>

#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

// A memory DC over a fresh bitmap filled with one colour.
struct Canvas {
  CDC dc;
  CBitmap bitmap;
  Canvas(int w, int h, COLORREF fill) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, fill);
  }
  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
  QImage Image() const { return dc.GetTargetImage()->copy(); }
};

TEST(Lines, LeaveOutTheirEndPoint) {
  Canvas c(20, 20, RGB(255, 255, 255));
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  c.dc.SelectObject(&pen);
  c.dc.MoveTo(2, 5);
  c.dc.LineTo(8, 5);
  EXPECT_EQ(c.At(2, 5), RGB(255, 0, 0));
  EXPECT_EQ(c.At(7, 5), RGB(255, 0, 0));
  EXPECT_EQ(c.At(8, 5), RGB(255, 255, 255));
  c.dc.MoveTo(3, 3);
  c.dc.LineTo(3, 0);  // upwards: from 3 down to 1
  EXPECT_EQ(c.At(3, 1), RGB(255, 0, 0));
  EXPECT_EQ(c.At(3, 0), RGB(255, 255, 255));
  c.dc.MoveTo(10, 10);
  c.dc.LineTo(15, 15);
  EXPECT_EQ(c.At(12, 12), RGB(255, 0, 0));
  EXPECT_EQ(c.At(15, 15), RGB(255, 255, 255));
}

// Axis-parallel thin lines are filled as rectangles: every pixel from the start up to (not
// including) the end, in either direction, under a moved origin, a clip and the XOR mode.
TEST(Lines, AxisParallelLinesCoverExactlyTheirPixels) {
  struct Case {
    CPoint from, to;
    CPoint windowOrg;
    CRect clip;  // logical; empty: none
    int rop;
    CRect excluded = CRect();  // a hole in the clip, so that it is more than one rectangle
  };
  const COLORREF bg = RGB(30, 60, 90);
  const COLORREF ink = RGB(200, 10, 250);
  const Case cases[] = {
      {{2, 5}, {9, 5}, {0, 0}, CRect(), R2_COPYPEN},
      {{9, 5}, {2, 5}, {0, 0}, CRect(), R2_COPYPEN},
      {{4, 1}, {4, 12}, {0, 0}, CRect(), R2_COPYPEN},
      {{4, 12}, {4, 1}, {0, 0}, CRect(), R2_COPYPEN},
      {{12, 7}, {22, 7}, {10, 2}, CRect(), R2_COPYPEN},         // device 2..11 on row 5
      {{0, 3}, {16, 3}, {0, 0}, CRect(5, 0, 9, 16), R2_COPYPEN},  // only 5..8 inside the clip
      {{3, 14}, {3, 0}, {0, 0}, CRect(0, 4, 16, 8), R2_COPYPEN},
      {{1, 9}, {11, 9}, {0, 0}, CRect(), R2_XORPEN},
      {{6, 15}, {6, 2}, {0, 0}, CRect(), R2_XORPEN},
      {{0, 6}, {16, 6}, {0, 0}, CRect(), R2_COPYPEN, CRect(4, 0, 7, 16)},
      {{8, 0}, {8, 16}, {0, 0}, CRect(), R2_XORPEN, CRect(0, 10, 16, 12)},
  };
  for (const Case& k : cases) {
    Canvas c(16, 16, bg);
    CPen pen(PS_SOLID, 1, ink);
    c.dc.SelectObject(&pen);
    c.dc.SetWindowOrg(k.windowOrg.x, k.windowOrg.y);
    if (!k.clip.IsRectEmpty()) c.dc.IntersectClipRect(&k.clip);
    if (!k.excluded.IsRectEmpty()) c.dc.ExcludeClipRect(&k.excluded);
    c.dc.SetROP2(k.rop);
    c.dc.MoveTo(k.from);
    c.dc.LineTo(k.to);
    const COLORREF drawn = k.rop == R2_XORPEN ? bg ^ ink : ink;
    const int sx = k.to.x > k.from.x ? 1 : k.to.x < k.from.x ? -1 : 0;
    const int sy = k.to.y > k.from.y ? 1 : k.to.y < k.from.y ? -1 : 0;
    std::set<std::pair<int, int>> on;
    for (CPoint q = k.from; !(q == k.to); q.Offset(sx, sy))
      if ((k.clip.IsRectEmpty() || k.clip.PtInRect(q)) && !k.excluded.PtInRect(q)) on.emplace(q.x - k.windowOrg.x, q.y - k.windowOrg.y);
    const QImage image = c.Image();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(uitest::PixelOf(image, x, y), on.count({x, y}) ? drawn : bg)
            << "line (" << k.from.x << "," << k.from.y << ")-(" << k.to.x << "," << k.to.y << ") rop " << k.rop
            << " at " << x << "," << y;
  }
}

// A clip only takes pixels away: a slanted or dotted line, however far it reaches outside the
// clip, leaves inside it the pixels it has pixel by pixel, and nothing outside. A pattern goes on
// from one line to the next; its gaps take the background colour, or stay in the transparent mode.
TEST(Lines, AClipKeepsTheLinesOwnPixels) {
  struct Case {
    CPoint from, to;
    int style;
    int rop = R2_COPYPEN;
    CPoint windowOrg = CPoint();
    CRect excluded = CRect();  // a hole in the clip, so that it is more than one rectangle
    bool crosses = true;       // some of its pixels lie inside the clip
    bool transparent = false;
    CPoint then = CPoint(-1, -1);  // a second line on from to, when set
  };
  const Case cases[] = {
      {{-300, 70}, {340, 10}, PS_SOLID},            // shallow, both ends far outside
      {{340, 10}, {-300, 70}, PS_DOT},              // the same back, dotted
      {{20, -500}, {45, 600}, PS_SOLID},            // steep through the clip
      {{45, 600}, {20, -500}, PS_DASH},
      {{30, 30}, {2000, 1400}, PS_DOT},             // from inside to far outside
      {{-40, 90}, {90, -40}, PS_DASHDOT, R2_XORPEN}, // the diagonal
      {{5, 95}, {95, 5}, PS_SOLID, R2_COPYPEN, {7, -3}},
      {{-200, -100}, {-10, 300}, PS_SOLID, R2_COPYPEN, {}, {}, false},  // wholly left of the clip
      {{300, 45}, {-300, 52}, PS_DOT, R2_COPYPEN, {}, CRect(40, 0, 50, 100)},
      {{0, 50}, {100, 50}, PS_DOT},                 // axis-parallel dotted
      {{50, 200}, {50, -200}, PS_DASHDOTDOT},
      {{-7, 30}, {95, 30}, PS_DASHDOT, R2_COPYPEN, {}, {}, true, true},  // gaps left alone
      {{60, -9}, {60, 90}, PS_DOT, R2_NOT, {}, {}, true, true},
      {{3, 40}, {44, 40}, PS_DASH, R2_XORPEN, {}, {}, true, false, {44, 95}},          // on round a corner
      {{90, 70}, {20, 70}, PS_DASHDOTDOT, R2_COPYPEN, {}, {}, true, true, {-30, 20}},  // then slanted
  };
  const COLORREF bg = RGB(30, 60, 90), ink = RGB(200, 10, 250);
  const CRect clip(12, 18, 80, 77);
  for (const Case& k : cases) {
    Canvas whole(100, 100, bg), cut(100, 100, bg);
    CPen pen(k.style, 1, ink);
    for (Canvas* c : {&whole, &cut}) {
      c->dc.SelectObject(&pen);
      c->dc.SetWindowOrg(k.windowOrg.x, k.windowOrg.y);
      c->dc.SetROP2(k.rop);
    }
    // The reference steps through every pixel: a clip of more than one rectangle is drawn
    // through the painter; the corner it leaves out lies outside the clip of the other.
    whole.dc.ExcludeClipRect(k.windowOrg.x, k.windowOrg.y, k.windowOrg.x + 1, k.windowOrg.y + 1);
    cut.dc.IntersectClipRect(&clip);
    if (!k.excluded.IsRectEmpty()) cut.dc.ExcludeClipRect(&k.excluded);
    for (Canvas* c : {&whole, &cut}) {
      c->dc.SetBkColor(RGB(250, 220, 0));
      if (k.transparent) c->dc.SetBkMode(TRANSPARENT);
      c->dc.MoveTo(k.from);
      c->dc.LineTo(k.to);
      if (k.then != CPoint(-1, -1)) c->dc.LineTo(k.then);
    }
    const QImage a = whole.Image(), b = cut.Image();
    int inside = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const CPoint logical(x + k.windowOrg.x, y + k.windowOrg.y);
        const bool in = clip.PtInRect(logical) && !k.excluded.PtInRect(logical);
        inside += in && uitest::PixelOf(a, x, y) != bg;
        ASSERT_EQ(uitest::PixelOf(b, x, y), in ? uitest::PixelOf(a, x, y) : bg)
            << "line (" << k.from.x << "," << k.from.y << ")-(" << k.to.x << "," << k.to.y << ") at " << x << "," << y;
      }
    EXPECT_EQ(inside > 0, k.crosses) << k.from.x << "," << k.from.y;
  }
}

TEST(Lines, XorTwiceLeavesThePixelsAsTheyWere) {
  uitest::RecordingWnd wnd;
  wnd.fill = RGB(30, 60, 90);
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
  const QImage before = uitest::Grab(wnd);
  CPen pen(PS_DOT, 1, RGB(255, 255, 255));
  auto crosshair = [&] {
    CClientDC dc(&wnd);
    dc.SetROP2(R2_XORPEN);
    CPen* old = dc.SelectObject(&pen);
    const CPoint poly[] = {{5, 5}, {100, 70}, {100, 5}, {5, 70}};
    dc.Polyline(poly, 4);
    dc.MoveTo(0, 40);
    dc.LineTo(120, 40);
    dc.Rectangle(10, 10, 60, 50);
    CRect focus(20, 20, 90, 60);
    dc.DrawFocusRect(&focus);
    dc.SelectObject(old);
  };
  crosshair();
  const QImage drawn = uitest::Grab(wnd);
  EXPECT_NE(drawn, before);  // the window shows what the client DC drew, without a paint pass
  EXPECT_EQ(uitest::PixelOf(drawn, 1, 40), RGB(255 ^ 30, 255 ^ 60, 255 ^ 90));
  crosshair();
  EXPECT_EQ(uitest::Grab(wnd), before);
  EXPECT_EQ(wnd.paints, 1);
}

TEST(Shapes, RectangleOutlineAndFillFollowTheSystemRules) {
  Canvas c(20, 20, RGB(0, 0, 0));
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CBrush brush(RGB(0, 0, 255));
  c.dc.SelectObject(&pen);
  c.dc.SelectObject(&brush);
  c.dc.Rectangle(2, 2, 10, 8);
  EXPECT_EQ(c.At(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(c.At(9, 7), RGB(255, 0, 0));
  EXPECT_EQ(c.At(10, 8), RGB(0, 0, 0));
  EXPECT_EQ(c.At(5, 5), RGB(0, 0, 255));
  // A null pen fills one pixel less to the right and below.
  c.dc.SelectStockObject(NULL_PEN);
  c.dc.Rectangle(12, 12, 16, 16);
  EXPECT_EQ(c.At(14, 14), RGB(0, 0, 255));
  EXPECT_EQ(c.At(15, 15), RGB(0, 0, 0));
  // A frame of width 3 inside the rectangle.
  CPen thick(PS_INSIDEFRAME, 3, RGB(0, 255, 0));
  c.dc.SelectObject(&thick);
  c.dc.SelectStockObject(NULL_BRUSH);
  c.dc.Rectangle(0, 0, 20, 20);
  EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(c.At(2, 10), RGB(0, 255, 0));
  EXPECT_EQ(c.At(19, 19), RGB(0, 255, 0));
  EXPECT_NE(c.At(3, 10), RGB(0, 255, 0));
}

// A polygon filled and outlined in one colour is solid: no pixel between its outline's ends on a
// row is left in the background, at any slope of its sides.
TEST(Shapes, APolygonsFillMeetsItsOutline) {
  struct Case {
    const char* name;
    std::vector<CPoint> points;
  } cases[] = {
      {"small down triangle", {{4, 3}, {12, 3}, {8, 11}}}, {"small up triangle", {{4, 11}, {12, 11}, {8, 3}}},
      {"odd down triangle", {{5, 4}, {11, 4}, {8, 7}}},    {"steep wedge", {{3, 2}, {6, 2}, {14, 17}}},
      {"shallow wedge", {{1, 3}, {18, 6}, {2, 9}}},
  };
  const COLORREF bg = RGB(0, 0, 0), ink = RGB(0, 230, 0);
  for (const Case& k : cases) {
    Canvas c(20, 20, bg);
    CPen pen(PS_SOLID, 1, ink);
    CBrush brush(ink);
    c.dc.SelectObject(&pen);
    c.dc.SelectObject(&brush);
    c.dc.Polygon(k.points.data(), static_cast<int>(k.points.size()));
    for (int y = 0; y < 20; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < 20; ++x) {
        if (c.At(x, y) != ink) continue;
        if (first < 0) first = x;
        last = x;
      }
      for (int x = first + 1; first >= 0 && x < last; ++x) {
        EXPECT_EQ(c.At(x, y), ink) << k.name << " hole at " << x << "," << y;
      }
    }
  }
}

TEST(Shapes, HatchedBrushesAndInversion) {
  Canvas c(16, 16, RGB(0, 0, 0));
  CBrush hatch(HS_CROSS, RGB(255, 0, 0));
  c.dc.SetBkColor(RGB(0, 0, 255));
  CRect all(0, 0, 16, 16);
  c.dc.FillRect(&all, &hatch);  // opaque: the gaps take the background colour
  int red = 0, blue = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) (c.At(x, y) == RGB(255, 0, 0) ? red : blue) += 1;
  EXPECT_GT(red, 16);
  EXPECT_GT(blue, 100);
  c.dc.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 0));
  c.dc.SetBkMode(TRANSPARENT);
  c.dc.FillRect(&all, &hatch);
  EXPECT_EQ(c.At(1, 2) == RGB(0, 0, 0) || c.At(1, 2) == RGB(255, 0, 0), true);
  CRect inv(0, 0, 4, 4);
  c.dc.FillSolidRect(&inv, RGB(10, 20, 30));
  c.dc.InvertRect(&inv);
  EXPECT_EQ(c.At(1, 1), RGB(245, 235, 225));
  c.dc.InvertRect(&inv);
  EXPECT_EQ(c.At(1, 1), RGB(10, 20, 30));
}

TEST(Shapes, Draw3dRectAndFillSolidRect) {
  Canvas c(10, 10, RGB(0, 0, 0));
  c.dc.Draw3dRect(0, 0, 10, 10, RGB(255, 255, 255), RGB(128, 128, 128));
  EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(c.At(0, 8), RGB(255, 255, 255));
  EXPECT_EQ(c.At(9, 0), RGB(128, 128, 128));
  EXPECT_EQ(c.At(9, 9), RGB(128, 128, 128));
  EXPECT_EQ(c.At(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(c.dc.GetBkColor(), RGB(128, 128, 128));  // as the system's FillSolidRect leaves it
}

// A filled rectangle covers its pixels and no others, whatever its width: short rows are
// written several pixels a store, the last store overlapping the one before.
TEST(Shapes, FillSolidRectCoversExactlyItsPixels) {
  for (const int width : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 255, 256, 257, 300}) {
    SCOPED_TRACE(width);
    Canvas c(320, 12, RGB(0, 0, 0));
    c.dc.FillSolidRect(3, 2, width, 7, RGB(10, 200, 30));
    int wrong = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 320; ++x) {
        const bool inside = x >= 3 && x < 3 + width && y >= 2 && y < 9;
        wrong += c.At(x, y) != (inside ? RGB(10, 200, 30) : RGB(0, 0, 0)) ? 1 : 0;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// The bounding rectangle covers every pixel a drawing changed (text's glyphs included), in
// logical coordinates, and only while it is gathered.
TEST(Bounds, GatherWhatIsDrawnWhileEnabled) {
  Canvas c(120, 40, RGB(0, 0, 0));
  CRect r;
  EXPECT_EQ(c.dc.GetBoundsRect(&r, 0), DCB_RESET | DCB_DISABLE);
  c.dc.FillSolidRect(1, 1, 4, 4, RGB(255, 0, 0));
  EXPECT_EQ(c.dc.GetBoundsRect(&r, 0) & DCB_SET, DCB_RESET);
  c.dc.SetWindowOrg(-10, 0);
  c.dc.SetBoundsRect(nullptr, DCB_RESET | DCB_ENABLE);
  c.dc.FillSolidRect(2, 3, 5, 6, RGB(255, 0, 0));
  EXPECT_EQ(c.dc.GetBoundsRect(&r, DCB_RESET), DCB_SET | DCB_ENABLE);
  EXPECT_EQ(r, CRect(2, 3, 7, 9));
  c.dc.SetBkMode(TRANSPARENT);
  c.dc.SetTextColor(RGB(255, 255, 255));
  c.dc.DrawText("12.34", CRect(20, 0, 100, 40), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  c.dc.GetBoundsRect(&r, DCB_RESET);
  const QImage image = c.Image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(0, 0, 0) && !(x >= 1 && x < 5 && y >= 1 && y < 5) &&
          !(x >= 12 && x < 17 && y >= 3 && y < 9))
        EXPECT_TRUE(r.PtInRect(CPoint(x - 10, y))) << x << "," << y;
  EXPECT_FALSE(r.IsRectEmpty());
  c.dc.SetBoundsRect(nullptr, DCB_DISABLE);
  c.dc.FillSolidRect(2, 3, 5, 6, RGB(255, 0, 0));
  EXPECT_EQ(c.dc.GetBoundsRect(&r, 0), DCB_RESET | DCB_DISABLE);
}

// Under a clip the bounding rectangle holds what the clip let a drawing change.
TEST(Bounds, HoldOnlyWhatTheClipLetsADrawingChange) {
  Canvas c(120, 40, RGB(0, 0, 0));
  c.dc.SetWindowOrg(-10, 0);
  c.dc.SetBoundsRect(nullptr, DCB_RESET | DCB_ENABLE);
  c.dc.SaveDC();
  c.dc.IntersectClipRect(20, 5, 30, 15);
  c.dc.FillSolidRect(0, 0, 100, 40, RGB(255, 0, 0));
  c.dc.RestoreDC(-1);
  CRect r;
  c.dc.GetBoundsRect(&r, DCB_RESET);
  EXPECT_EQ(r, CRect(20, 5, 30, 15));
  c.dc.IntersectClipRect(50, 0, 60, 40);
  c.dc.FillSolidRect(0, 0, 40, 40, RGB(255, 0, 0));
  EXPECT_EQ(c.dc.GetBoundsRect(&r, 0) & DCB_SET, DCB_RESET) << "nothing shows";
}

// The clip box answers the kind of region it bounds, as the system's does.
TEST(Clip, BoxTellsASimpleFromAComplexRegion) {
  Canvas c(120, 40, RGB(0, 0, 0));
  CRect box;
  EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 120, 40));
  c.dc.ExcludeClipRect(10, 10, 20, 20);
  EXPECT_EQ(c.dc.GetClipBox(&box), COMPLEXREGION);
  EXPECT_EQ(box, CRect(0, 0, 120, 40));
  c.dc.IntersectClipRect(30, 0, 60, 40);
  EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(30, 0, 60, 40));
  c.dc.IntersectClipRect(0, 0, 10, 10);
  EXPECT_EQ(c.dc.GetClipBox(&box), NULLREGION);
}

TEST(Shapes, ArcRunsCounterClockwiseFromStartToEnd) {
  Canvas c(41, 41, RGB(0, 0, 0));
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  c.dc.SelectObject(&pen);
  // From the 3 o'clock radial to the 12 o'clock radial: the upper right quarter only.
  c.dc.Arc(0, 0, 41, 41, 40, 20, 20, 0);
  const QImage img = c.Image();
  int upperRight = 0, lowerLeft = 0;
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 41; ++x) {
      if (img.pixel(x, y) == QColor(255, 255, 255).rgb()) (x > 20 && y < 20 ? upperRight : lowerLeft)++;
    }
  EXPECT_GT(upperRight, 20);
  EXPECT_LT(lowerLeft, 3);
  c.dc.SetArcDirection(AD_CLOCKWISE);  // the other three quarters
  c.dc.Arc(0, 0, 41, 41, 40, 20, 20, 0);
  EXPECT_EQ(c.At(0, 20), RGB(255, 255, 255));
}

TEST(Clipping, RectanglesAndSavedStates) {
  Canvas c(20, 20, RGB(0, 0, 0));
  const int saved = c.dc.SaveDC();
  c.dc.IntersectClipRect(5, 5, 10, 10);
  c.dc.SetTextColor(RGB(1, 2, 3));
  c.dc.FillSolidRect(0, 0, 20, 20, RGB(255, 0, 0));
  EXPECT_EQ(c.At(4, 4), RGB(0, 0, 0));
  EXPECT_EQ(c.At(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(c.At(10, 10), RGB(0, 0, 0));
  c.dc.RestoreDC(saved);
  EXPECT_EQ(c.dc.GetTextColor(), RGB(0, 0, 0));
  c.dc.FillSolidRect(0, 0, 20, 20, RGB(0, 255, 0));
  EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
  CRgn rgn;
  rgn.CreateRectRgn(0, 0, 4, 4);
  c.dc.SelectClipRgn(&rgn);
  c.dc.SetViewportOrg(2, 2);
  c.dc.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 255));  // device 2..22, clipped to 0..4
  EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255));           // logical (0,0) is device (2,2)
  EXPECT_EQ(c.At(2, 2), RGB(0, 255, 0));
}

TEST(Blits, MasksAndColourKeys) {
  Canvas src(4, 1, RGB(0, 0, 0));
  src.dc.SetPixel(0, 0, RGB(255, 0, 255));  // key colour
  src.dc.SetPixel(1, 0, RGB(0, 0, 255));
  src.dc.SetPixel(2, 0, RGB(0x0F, 0xF0, 0xFF));
  src.dc.SetPixel(3, 0, RGB(255, 0, 255));
  Canvas dst(4, 3, RGB(255, 0, 0));
  dst.dc.TransparentBlt(0, 0, 4, 1, &src.dc, 0, 0, 4, 1, RGB(255, 0, 255));
  EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dst.At(1, 0), RGB(0, 0, 255));
  EXPECT_EQ(dst.At(3, 0), RGB(255, 0, 0));
  dst.dc.BitBlt(0, 1, 4, 1, &src.dc, 0, 0, SRCAND);
  EXPECT_EQ(dst.At(2, 1), RGB(0x0F, 0, 0));
  dst.dc.BitBlt(0, 2, 4, 1, &src.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(dst.At(2, 2), RGB(255, 0xF0, 0xFF));
  dst.dc.BitBlt(0, 2, 4, 1, &src.dc, 0, 0, SRCINVERT);
  EXPECT_EQ(dst.At(2, 2), RGB(0xF0, 0, 0));
  dst.dc.StretchBlt(0, 0, 4, 3, &src.dc, 1, 0, 1, 1, SRCCOPY);
  EXPECT_EQ(dst.At(3, 2), RGB(0, 0, 255));
}

TEST(Blits, APlainCopyTakesTheOriginAndKeepsWithinTheClip) {
  Canvas src(6, 6, RGB(0, 0, 0));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) src.dc.SetPixel(x, y, RGB(x * 40, y * 40, 7));
  Canvas dst(8, 8, RGB(255, 255, 255));
  CRgn rgn;
  rgn.CreateRectRgn(3, 3, 6, 5);
  dst.dc.SelectClipRgn(&rgn);
  dst.dc.SetViewportOrg(1, 2);
  dst.dc.BitBlt(0, 0, 5, 5, &src.dc, 1, 1, SRCCOPY);  // device (1,2)..(6,7) from source (1,1)
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool shown = x >= 3 && x < 6 && y >= 3 && y < 5;
      const COLORREF expected = shown ? RGB((x - 1 + 1) * 40, (y - 2 + 1) * 40, 7) : RGB(255, 255, 255);
      EXPECT_EQ(dst.At(x - 1, y - 2), expected) << x << "," << y;
    }
}

TEST(Images, ColourKeyedImageDrawsTransparent) {
  QImage png(8, 8, QImage::Format_RGB32);
  png.fill(QColor(5, 3, 94));  // the skin's transparent colour
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) png.setPixel(x, y, qRgb(0, 200, 0));
  QByteArray bytes;
  {
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    png.save(&buf, "PNG");
  }
  CImage image;
  ASSERT_EQ(image.LoadFromMemory(bytes.constData(), static_cast<std::size_t>(bytes.size())), 0);
  EXPECT_EQ(image.GetWidth(), 8);
  EXPECT_EQ(image.GetPixel(3, 3), RGB(0, 200, 0));
  Canvas dst(16, 8, RGB(255, 255, 255));
  image.SetTransparentColor(RGB(5, 3, 94));
  image.Draw(&dst.dc, 0, 0);
  image.Draw(&dst.dc, CRect(8, 0, 16, 8));
  EXPECT_EQ(dst.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(dst.At(3, 3), RGB(0, 200, 0));
  EXPECT_EQ(dst.At(9, 1), RGB(255, 255, 255));
  EXPECT_EQ(dst.At(12, 4), RGB(0, 200, 0));
  EXPECT_NE(image.LoadFromMemory("not an image", 12), 0);
}

TEST(Images, LoadsTheCommonFileFormats) {
  quotarium::test::TempDir dir;
  QImage src(6, 4, QImage::Format_RGB32);
  src.fill(QColor(200, 10, 10));
  for (const char* ext : {"png", "bmp", "jpg"}) {
    const std::string path = dir.str() + "/a." + ext;
    ASSERT_TRUE(src.save(QString::fromStdString(path))) << ext;
    CImage img;
    ASSERT_EQ(img.Load(path), 0) << ext;
    EXPECT_EQ(img.GetWidth(), 6) << ext;
    EXPECT_GT(GetRValue(img.GetPixel(2, 2)), 150) << ext;
  }
  // A one-pixel GIF (red in its colour table); Qt reads GIF but does not write it.
  static const unsigned char kGif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0,
                                       ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
  CImage gif;
  ASSERT_EQ(gif.LoadFromMemory(kGif, sizeof kGif), 0);
  EXPECT_EQ(gif.GetWidth(), 1);
  EXPECT_EQ(gif.GetPixel(0, 0), RGB(255, 0, 0));
  CImage missing;
  EXPECT_NE(missing.Load(dir.str() + "/none.png"), 0);
  EXPECT_TRUE(missing.IsNull());
}

// A source with no two neighbours alike, so that any change of sampling shows.
QImage Pattern(int w, int h, int seed, bool alpha) {
  QImage q(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      q.setPixel(x, y, qRgba((x * 71 + seed) % 256, (y * 113 + seed) % 256, (x * y * 29) % 256, alpha ? 40 + x * 20 : 255));
  return q;
}

// What a stretch of the whole source to dest paints straight from the source, pixel ratio ratio.
QImage DirectStretch(const QImage& source, const QRect& dest, qreal ratio, bool smooth) {
  QImage out(QSize(60, 40) * ratio, QImage::Format_RGB32);
  out.setDevicePixelRatio(ratio);
  out.fill(Qt::white);
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  p.drawImage(QRectF(dest), source, QRectF(source.rect()));
  return out;
}

// A white 60 × 40 image at pixel ratio ratio and a DC on it in the stretch mode mode.
struct WhiteTarget {
  QImage out;
  CDC dc;
  WhiteTarget(qreal ratio, int mode) : out(QSize(60, 40) * ratio, QImage::Format_RGB32) {
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::white);
    dc.AttachImage(&out);
    dc.SetStretchBltMode(mode);
  }
  // The image once the DC is gone.
  QImage Done() {
    dc.DeleteDC();
    return out;
  }
};

CRect ToCRect(const QRect& r) { return CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }

QImage StretchThrough(const CImage& image, const QRect& dest, qreal ratio, int mode) {
  WhiteTarget t(ratio, mode);
  image.StretchBlt(&t.dc, ToCRect(dest), CRect(0, 0, image.GetWidth(), image.GetHeight()));
  return t.Done();
}

// How many pixels of what a stretch of image's part (through a DC, logical coordinates) paints
// differ from whole inside the part and from white outside it.
int WrongPixels(const QImage& out, const QImage& whole, const QRect& shown, qreal ratio) {
  int wrong = 0;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const bool inside = shown.contains(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
      wrong += out.pixel(x, y) != (inside ? whole.pixel(x, y) : qRgb(255, 255, 255)) ? 1 : 0;
    }
  return wrong;
}

TEST(Images, AStretchDrawnAgainKeepsItsPixelsAndFollowsTheSource) {
  struct Case {
    qreal ratio;
    int mode;
    bool alpha;
  };
  const QRect dest(3, 2, 47, 31), other(0, 0, 20, 37);
  for (const Case& c : {Case{1, COLORONCOLOR, false}, Case{1, HALFTONE, false}, Case{2, COLORONCOLOR, false},
                        Case{2, HALFTONE, false}, Case{1, COLORONCOLOR, true}, Case{2, HALFTONE, true}}) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << " mode " << c.mode << " alpha " << c.alpha);
    const bool smooth = c.mode == HALFTONE;
    CImage image;
    image.SetQImage(Pattern(9, 7, 0, c.alpha));
    const QImage first = StretchThrough(image, dest, c.ratio, c.mode);
    EXPECT_EQ(first, DirectStretch(image.GetQImage(), dest, c.ratio, smooth));
    EXPECT_EQ(StretchThrough(image, dest, c.ratio, c.mode), first);
    // Panels of two sizes sharing the image, one after the other.
    EXPECT_EQ(StretchThrough(image, other, c.ratio, c.mode), DirectStretch(image.GetQImage(), other, c.ratio, smooth));
    EXPECT_EQ(StretchThrough(image, dest, c.ratio, c.mode), first);
    // A new look: a pixel set, a whole new image, drawing through the image's DC.
    image.SetPixel(4, 3, RGB(1, 2, 3));
    EXPECT_EQ(StretchThrough(image, dest, c.ratio, c.mode), DirectStretch(image.GetQImage(), dest, c.ratio, smooth));
    image.SetQImage(Pattern(9, 7, 40, c.alpha));
    EXPECT_EQ(StretchThrough(image, dest, c.ratio, c.mode), DirectStretch(image.GetQImage(), dest, c.ratio, smooth));
    image.GetDC()->FillSolidRect(0, 0, 3, 3, RGB(9, 9, 9));
    image.ReleaseDC();
    const QImage drawn = StretchThrough(image, dest, c.ratio, c.mode);
    EXPECT_EQ(drawn, DirectStretch(image.GetQImage(), dest, c.ratio, smooth));
    EXPECT_NE(drawn, StretchThrough(CImage(), dest, c.ratio, c.mode));
  }
}

// A changed list cell repaints the background image under it alone: the part shows the whole
// stretch's pixels, scaled or not, and nothing beside it changes.
TEST(Images, APartOfAStretchShowsWhatTheWholeShowsThere) {
  struct Case {
    qreal ratio;
    int mode;
    bool alpha;
    QRect dest;
  };
  const QRect part(10, 5, 13, 9);
  for (const Case& c : {Case{1, COLORONCOLOR, false, QRect(3, 2, 47, 31)}, Case{2, HALFTONE, false, QRect(3, 2, 47, 31)},
                        Case{1, COLORONCOLOR, true, QRect(3, 2, 47, 31)}, Case{1, COLORONCOLOR, false, QRect(6, 1, 9, 7)}}) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << " mode " << c.mode << " dest " << c.dest.width());
    CImage image;
    image.SetQImage(Pattern(9, 7, 0, c.alpha));
    const QImage whole = StretchThrough(image, c.dest, c.ratio, c.mode);
    WhiteTarget t(c.ratio, c.mode);
    image.StretchBltPart(&t.dc, ToCRect(c.dest), CRect(0, 0, image.GetWidth(), image.GetHeight()), ToCRect(part));
    CRect clip;
    EXPECT_EQ(t.dc.GetClipBox(&clip), SIMPLEREGION);
    EXPECT_EQ(clip, CRect(0, 0, 60, 40));  // the DC's clip is left as it was
    EXPECT_EQ(WrongPixels(t.Done(), whole, part & c.dest, c.ratio), 0);
  }
}

// A background of one colour (as a skin's list background is), stretched whole or in part, paints
// what the painter paints from it, and leaves the DC's background colour as it was.
TEST(Images, AOneColourStretchPaintsWhatThePainterPaints) {
  const QRect dest(3, 2, 47, 31), part(10, 5, 13, 9);
  for (const qreal ratio : {1.0, 2.0})
    for (const int mode : {COLORONCOLOR, HALFTONE}) {
      SCOPED_TRACE(testing::Message() << "ratio " << ratio << " mode " << mode);
      QImage plain(9, 7, QImage::Format_RGB32);
      plain.fill(qRgb(30, 140, 200));
      CImage image;
      image.SetQImage(plain);
      const QImage expected = DirectStretch(plain, dest, ratio, mode == HALFTONE);
      for (int pass = 0; pass < 2; ++pass) EXPECT_TRUE(StretchThrough(image, dest, ratio, mode) == expected);
      WhiteTarget t(ratio, mode);
      t.dc.SetBkColor(RGB(1, 2, 3));
      image.StretchBltPart(&t.dc, ToCRect(dest), CRect(0, 0, 9, 7), ToCRect(part));
      EXPECT_EQ(t.dc.GetBkColor(), RGB(1, 2, 3));
      EXPECT_EQ(WrongPixels(t.Done(), expected, part, ratio), 0);
    }
}

TEST(Images, AlphaIsBlended) {
  CImage image;
  image.Create(2, 1, 32);
  QImage q(2, 1, QImage::Format_ARGB32);
  q.setPixel(0, 0, qRgba(0, 0, 255, 255));
  q.setPixel(1, 0, qRgba(0, 0, 255, 0));
  image.SetQImage(q);
  Canvas dst(2, 1, RGB(255, 0, 0));
  image.Draw(&dst.dc, 0, 0);
  EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(dst.At(1, 0), RGB(255, 0, 0));
}

TEST(Regions, ShapesAndColourKeys) {
  CRgn round;
  round.CreateRoundRectRgn(0, 0, 20, 20, 10, 10);
  EXPECT_FALSE(round.PtInRegion(0, 0));
  EXPECT_TRUE(round.PtInRegion(10, 0));
  EXPECT_TRUE(round.PtInRegion(10, 10));
  CRgn tri;
  const CPoint pts[] = {{0, 0}, {10, 0}, {0, 10}};
  tri.CreatePolygonRgn(pts, 3, ALTERNATE);
  EXPECT_TRUE(tri.PtInRegion(2, 2));
  EXPECT_FALSE(tri.PtInRegion(8, 8));
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(QColor(255, 0, 255));
  img.setPixel(1, 1, qRgb(0, 0, 0));
  CRgn keyed;
  keyed.CreateFromImageKey(img, RGB(255, 0, 255));
  EXPECT_TRUE(keyed.PtInRegion(1, 1));
  EXPECT_FALSE(keyed.PtInRegion(2, 2));
  // Every pixel of a patterned picture: rows alike and rows apart, runs touching the right edge,
  // see-through alpha pixels.
  QImage pattern(37, 23, QImage::Format_ARGB32);
  for (int y = 0; y < pattern.height(); ++y)
    for (int x = 0; x < pattern.width(); ++x) {
      const bool keyColour = ((x / 3 + y / 4) % 3 == 0) || (y > 10 && y < 14 && x % 7 == 1);
      pattern.setPixel(x, y, keyColour ? qRgb(255, 0, 255) : (x + y) % 11 == 0 ? qRgba(9, 9, 9, 0) : qRgb(x, y, 40));
    }
  CRgn shape;
  shape.CreateFromImageKey(pattern, RGB(255, 0, 255));
  int differing = 0;
  for (int y = -1; y <= pattern.height(); ++y)
    for (int x = -1; x <= pattern.width(); ++x) {
      const bool inside = pattern.rect().contains(x, y);
      const QRgb p = inside ? pattern.pixel(x, y) : 0;
      const bool solid = inside && (p & 0xFFFFFF) != 0xFF00FF && qAlpha(p) != 0;
      differing += shape.PtInRegion(x, y) != (solid ? TRUE : FALSE);
    }
  EXPECT_EQ(differing, 0);
  CRgn both;
  EXPECT_EQ(both.CombineRgn(&round, &tri, RGN_AND), COMPLEXREGION);
  CWnd shaped;
  ASSERT_TRUE(shaped.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
  shaped.SetWindowRgn(&round, TRUE);
  // A layered window with a colour key takes the shape of what it paints.
  struct Tip : CWnd {
    void OnPaint() override {
      CPaintDC dc(this);
      dc.FillSolidRect(0, 0, 20, 20, RGB(5, 3, 94));
      dc.FillSolidRect(5, 5, 10, 10, RGB(255, 255, 255));
    }
  } tip;
  ASSERT_TRUE(tip.CreateEx(WS_EX_LAYERED, nullptr, "", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
  SetLayeredWindowAttributes(tip.m_hWnd, RGB(5, 3, 94), 255, LWA_COLORKEY);
  tip.UpdateWindow();
  EXPECT_FALSE(tip.GetWidget()->mask().contains(QPoint(1, 1)));
  EXPECT_TRUE(tip.GetWidget()->mask().contains(QPoint(7, 7)));
  EXPECT_FALSE(shaped.GetWidget()->mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(shaped.GetWidget()->mask().contains(QPoint(10, 10)));
}

}  // namespace
