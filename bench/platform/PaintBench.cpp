// The paint path of the window layer, each case beside raw QPainter doing the same work in the
// same run: a quote page, a candle chart, a crosshair move, single text calls, cell fills with
// dotted rules and the copy of a window's retained image to the screen. Windows are
// 1600 × 900 on the offscreen platform; a paint is measured from Invalidate to the pixels in the
// window's backing store.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kRows = 60;
constexpr int kCols = 20;
constexpr int kRowHeight = 15;
// 20 columns of 80 pixels fill the 1600-pixel window width exactly.
constexpr int kColWidth = 80;
constexpr int kCandles = 240;

// Sets the platform before Qt reads it in the constructor, and may be called repeatedly: only the
// first call builds the application. Anything that shows a window or draws text needs it to have
// run.
QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_platform_paint";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Kept to the end of the process: the static fonts and windows outlive every benchmark.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Created at first use, which has to come after App() because fonts need a running application.
// The raw cases take their QFont from this same object, so both sides of a comparison draw with
// one font. The negative height asks for a character height of 12 pixels rather than a cell
// height.
CFont& GridFont() {
  static CFont font;
  if (!font.IsCreated()) font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
  return font;
}

// A COLORREF holds red in its low byte, while a QRgb holds blue there, so the number can't be
// handed over as it is: RGB(255, 60, 60) is 0x3C3CFF, which Qt would read as blue. Going through
// the three components keeps the colour.
QColor Q(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// ---- the quote page: 60 rows of 20 right-aligned cells, rise red and fall green, row lines ----

struct Page {
  // Row by row: cell (r, c) is at r * kCols + c in both vectors.
  std::vector<std::string> cells;
  std::vector<COLORREF> colours;
  Page() {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        // v stays within -5 to 5, so prices run from 5.00 to 15.00 and the sign of v picks the
        // colour. Cell (0, 0) has v = 0 and is a grey 10.00; cell (0, 2) has v of about 2.58 and
        // is a red 12.58. Column 1 shows a name instead but keeps the colour of its v.
        const double v = std::sin(r * 0.7 + c * 1.3) * 5;
        cells.push_back(c == 1 ? "浦发银行" : fmt::format("{:.2f}", 10 + v));
        colours.push_back(v > 0 ? RGB(255, 60, 60) : v < 0 ? RGB(0, 230, 0) : RGB(230, 230, 230));
      }
  }
  // Formatted once and shared by the layer's window and the raw widget, so both draw the same
  // strings and neither pays for formatting in later paints.
  static const Page& Get() {
    static Page page;
    return page;
  }
};

// The right edge stops 4 pixels short of the next column, which keeps right-aligned text apart
// from its neighbour. Cell (2, 3) is left 240, top 50, right 316, bottom 65.
CRect CellRect(int r, int c) {
  return CRect(c * kColWidth, 20 + r * kRowHeight, (c + 1) * kColWidth - 4, 20 + (r + 1) * kRowHeight);
}

class QuotePageWnd : public CWnd {
 public:
  void OnPaint() override {
    CPaintDC paint(this);
    // Declared after paint, so it is destroyed first, while the paint DC it was built on still
    // exists.
    CMemDC dc(paint, this);
    const Page& page = Page::Get();
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CFont* old = dc.SelectObject(&GridFont());
    CPen line(PS_SOLID, 1, RGB(60, 0, 0));
    CPen* oldPen = dc.SelectObject(&line);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        const std::size_t i = static_cast<std::size_t>(r * kCols + c);
        dc.SetTextColor(page.colours[i]);
        CRect cell = CellRect(r, c);
        dc.DrawText(page.cells[i], &cell, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
      }
      // The rule lies on the last pixel row of the text row: row 0 covers y 20 to 34 and its rule
      // is at y = 34.
      dc.MoveTo(0, 20 + (r + 1) * kRowHeight - 1);
      dc.LineTo(kCols * kColWidth, 20 + (r + 1) * kRowHeight - 1);
    }
    // The pen is a local declared after dc and so dies before it; it has to be deselected while it
    // still exists.
    dc.SelectObject(oldPen);
    dc.SelectObject(old);
  }
  // Reports the background as done, since OnPaint fills the whole client area itself; a separate
  // erase would add a second fill to the figure.
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

class RawQuotePage : public QWidget {
 public:
  // The counterpart of OnEraseBkgnd returning TRUE: Qt leaves out its own background fill because
  // paintEvent covers every pixel.
  RawQuotePage() { setAttribute(Qt::WA_OpaquePaintEvent); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const Page& page = Page::Get();
    p.fillRect(rect(), Qt::black);
    p.setFont(GridFont().GetQFont());
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        const std::size_t i = static_cast<std::size_t>(r * kCols + c);
        p.setPen(Q(page.colours[i]));
        const CRect cell = CellRect(r, c);
        p.drawText(QRect(cell.left, cell.top, cell.Width(), cell.Height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(page.cells[i]));
      }
      p.fillRect(0, 20 + (r + 1) * kRowHeight - 1, kCols * kColWidth, 1, QColor(60, 0, 0));
    }
  }
};

template <class Window>
void Show(Window& wnd) {
  // The application has to exist before the window is created. The events are then run so that the
  // work of showing the window is not left for the timed loop.
  App();
  wnd.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 0);
  QApplication::processEvents();
}

// The window shown, then repainted whole in each iteration, then destroyed.
void TimeWholeRepaints(benchmark::State& state, CWnd& wnd) {
  Show(wnd);
  for (auto _ : state) {
    // Invalidate only marks the window as needing a paint; UpdateWindow carries it out at once.
    // The pair makes each iteration one complete paint, with nothing merged or left for later.
    wnd.Invalidate(FALSE);
    wnd.UpdateWindow();
  }
  wnd.DestroyWindow();
}

void ShowRaw(QWidget& w) {
  App();
  w.resize(kWidth, kHeight);
  w.show();
  QApplication::processEvents();
}

void BM_QuotePage_Layer(benchmark::State& state) {
  QuotePageWnd wnd;
  TimeWholeRepaints(state, wnd);
}
BENCHMARK(BM_QuotePage_Layer)->Unit(benchmark::kMillisecond);

void BM_QuotePage_RawQPainter(benchmark::State& state) {
  RawQuotePage w;
  ShowRaw(w);
  // repaint() paints before it returns, where update() would only post a request and let several
  // merge into one.
  for (auto _ : state) w.repaint();
}
BENCHMARK(BM_QuotePage_RawQPainter)->Unit(benchmark::kMillisecond);

// ---- the chart: five panes; the first holds 240 candles and three average lines ----

struct Bars {
  std::vector<double> open, high, low, close, volume;
  std::vector<double> lines[3];
  Bars() {
    double price = 10;
    for (int i = 0; i < kCandles; ++i) {
      const double o = price;
      // Each candle opens at the close of the one before. The first has a step of zero, so it
      // opens and closes at 10, with high 10.15 and low 9.85. The two sine terms keep the walk
      // inside the 6 to 14 scale that Pane(0) uses.
      price += std::sin(i * 0.21) * 0.3 + std::sin(i * 1.7) * 0.1;
      open.push_back(o);
      close.push_back(price);
      high.push_back(std::max(o, price) + 0.15);
      low.push_back(std::min(o, price) - 0.15);
      // Runs from 200 to 1800, within the 0 to 2000 scale of the lower panes.
      volume.push_back(1000 + 800 * std::sin(i * 0.5));
    }
    const int spans[3] = {5, 10, 20};
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < kCandles; ++i) {
        double sum = 0;
        int n = 0;
        // Averages the last spans[k] closes, or as many as there are near the start: with a span
        // of 5, bar 2 averages bars 0 to 2 and n ends at 3. n is at least 1, so the division below
        // is always defined.
        for (int j = std::max(0, i - spans[k] + 1); j <= i; ++j, ++n) sum += close[static_cast<std::size_t>(j)];
        lines[k].push_back(sum / n);
      }
  }
  static const Bars& Get() {
    static Bars bars;
    return bars;
  }
};

struct PaneGeometry {
  int top;
  int bottom;
  double lo;
  double hi;
  // Maps lo to bottom - 2 and hi to top + 2, upside down because y grows downwards, which keeps
  // values off the frame. In the first pane (0 to 450, scale 6 to 14) a price of 10 gives 448 -
  // 223 = 225. Values outside lo to hi are not clamped and would land outside the pane.
  int Y(double v) const { return bottom - 2 - static_cast<int>((v - lo) / (hi - lo) * (bottom - top - 4)); }
};

// Pane 0 takes the upper half, 0 to 450. The other four share the lower half at 450 / 4 = 112
// pixels each, rounded down: pane 1 is 450 to 562 and pane 4 ends at 898. Scales are fixed, so
// painting never searches the data for its range.
PaneGeometry Pane(int k) {
  const int main = kHeight / 2;
  const int small = (kHeight - main) / 4;
  const int top = k == 0 ? 0 : main + (k - 1) * small;
  const int bottom = k == 0 ? main : top + small;
  return {top, bottom, k == 0 ? 6.0 : 0.0, k == 0 ? 14.0 : 2000.0};
}

// The first 60 pixels are left for the scale labels. Multiplying before dividing spreads the
// fraction of the 6.33-pixel step over the bars: 60, 66, 72, 79. Steps are 6 or 7, so 5-pixel
// candle bodies never touch.
int BarX(int i) { return 60 + i * (kWidth - 80) / kCandles; }

class ChartWnd : public CWnd {
 public:
  // A negative x means no cross has been drawn yet, so the first move has nothing to take off.
  CPoint cross{-1, -1};
  // Counts OnPaint calls only; drawing the cross goes round OnPaint and leaves it unchanged.
  int paints = 0;

  void OnPaint() override {
    ++paints;
    CPaintDC paint(this);
    CMemDC dc(paint, this);
    const Bars& b = Bars::Get();
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CFont* oldFont = dc.SelectObject(&GridFont());
    CPen frame(PS_SOLID, 1, RGB(150, 0, 0));
    CPen rise(PS_SOLID, 1, RGB(255, 60, 60));
    CPen fall(PS_SOLID, 1, RGB(0, 230, 230));
    CPen line[3] = {CPen(PS_SOLID, 1, RGB(255, 255, 255)), CPen(PS_SOLID, 1, RGB(255, 255, 0)),
                    CPen(PS_SOLID, 1, RGB(255, 0, 255))};
    CPen* oldPen = dc.SelectObject(&frame);
    // With no fill, Rectangle draws outlines only. Rising candles stay hollow and the wick drawn
    // before them remains visible.
    dc.SelectStockObject(NULL_BRUSH);
    for (int k = 0; k < 5; ++k) {
      const PaneGeometry g = Pane(k);
      dc.SelectObject(&frame);
      dc.Rectangle(0, g.top, kWidth, g.bottom);
      dc.SetTextColor(RGB(200, 200, 200));
      for (int t = 1; t < 4; ++t) {
        // Labels sit at the quarter lines, counted from the top, so the value uses 4 - t. In the
        // first pane t = 1 is centred on y = 112 and reads 6 + 8 * 3 / 4 = 12.00.
        CRect label(2, g.top + t * (g.bottom - g.top) / 4 - 7, 56, g.top + t * (g.bottom - g.top) / 4 + 7);
        dc.DrawText(fmt::format("{:.2f}", g.lo + (g.hi - g.lo) * (4 - t) / 4), &label, DT_SINGLELINE | DT_RIGHT);
      }
    }
    const PaneGeometry main = Pane(0);
    for (int i = 0; i < kCandles; ++i) {
      const std::size_t j = static_cast<std::size_t>(i);
      const bool up = b.close[j] >= b.open[j];
      const int x = BarX(i);
      dc.SelectObject(up ? &rise : &fall);
      dc.MoveTo(x + 2, main.Y(b.high[j]));
      dc.LineTo(x + 2, main.Y(b.low[j]));
      const int y1 = main.Y(std::max(b.open[j], b.close[j]));
      // The extra 1 keeps a candle with equal open and close one pixel tall. Bar 0 gives y1 = 225
      // and y2 = 226.
      const int y2 = main.Y(std::min(b.open[j], b.close[j])) + 1;
      if (up)
        dc.Rectangle(x, y1, x + 5, y2);
      else
        dc.FillSolidRect(x, y1, 5, y2 - y1, RGB(0, 230, 230));
    }
    std::vector<CPoint> pts(kCandles);
    for (int k = 0; k < 3; ++k) {
      for (int i = 0; i < kCandles; ++i)
        pts[static_cast<std::size_t>(i)] = CPoint(BarX(i) + 2, main.Y(b.lines[k][static_cast<std::size_t>(i)]));
      dc.SelectObject(&line[k]);
      dc.Polyline(pts.data(), kCandles);
    }
    for (int k = 1; k < 5; ++k) {
      const PaneGeometry g = Pane(k);
      for (int i = 0; i < kCandles; ++i) {
        // Pane k draws the volume scaled by k / 4, so the bars differ in height from pane to pane.
        // They end at bottom - 2, just above the frame line at bottom - 1.
        const int y = g.Y(b.volume[static_cast<std::size_t>(i)] * k / 4);
        dc.FillSolidRect(BarX(i), y, 4, g.bottom - 1 - y, k % 2 ? RGB(255, 60, 60) : RGB(0, 230, 230));
      }
    }
    // The pens above are locals that die before dc, so none of them may still be selected when the
    // method ends.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
  }
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

  void OnMouseMove(UINT, CPoint point) override {
    // Draws straight on the window without a paint. XOR with the same pixels twice restores them,
    // so the first call takes the old cross off and, once cross has changed, the second puts the
    // new one on. Changing cross before the first call would leave the old lines behind.
    CClientDC dc(this);
    XorCross(dc);
    cross = point;
    XorCross(dc);
  }

 private:
  void XorCross(CDC& dc) {
    if (cross.x < 0) return;
    CPen pen(PS_DOT, 1, RGB(255, 255, 255));
    CPen* old = dc.SelectObject(&pen);
    const int mode = dc.SetROP2(R2_XORPEN);
    // Both lines start at the window's edge each time, so the dots fall on the same pixels when
    // the cross is drawn again to remove it.
    dc.MoveTo(0, cross.y);
    dc.LineTo(kWidth, cross.y);
    dc.MoveTo(cross.x, 0);
    dc.LineTo(cross.x, kHeight);
    dc.SetROP2(mode);
    dc.SelectObject(old);
  }
};

class RawChart : public QWidget {
 public:
  RawChart() { setAttribute(Qt::WA_OpaquePaintEvent); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const Bars& b = Bars::Get();
    p.fillRect(rect(), Qt::black);
    p.setFont(GridFont().GetQFont());
    const QColor riseColour(255, 60, 60);
    const QColor fallColour(0, 230, 230);
    for (int k = 0; k < 5; ++k) {
      const PaneGeometry g = Pane(k);
      p.setPen(QColor(150, 0, 0));
      p.setBrush(Qt::NoBrush);
      // drawRect's outline reaches x + width and y + height, so one less in each direction gives
      // the pixels that Rectangle covers with its excluded right and bottom edges.
      p.drawRect(0, g.top, kWidth - 1, g.bottom - g.top - 1);
      p.setPen(QColor(200, 200, 200));
      for (int t = 1; t < 4; ++t)
        p.drawText(QRect(2, g.top + t * (g.bottom - g.top) / 4 - 7, 54, 14), Qt::AlignRight,
                   QString::fromStdString(fmt::format("{:.2f}", g.lo + (g.hi - g.lo) * (4 - t) / 4)));
    }
    const PaneGeometry main = Pane(0);
    for (int i = 0; i < kCandles; ++i) {
      const std::size_t j = static_cast<std::size_t>(i);
      const bool up = b.close[j] >= b.open[j];
      const int x = BarX(i);
      p.setPen(up ? riseColour : fallColour);
      p.drawLine(x + 2, main.Y(b.high[j]), x + 2, main.Y(b.low[j]));
      const int y1 = main.Y(std::max(b.open[j], b.close[j]));
      const int y2 = main.Y(std::min(b.open[j], b.close[j])) + 1;
      if (up)
        p.drawRect(x, y1, 4, y2 - y1 - 1);
      else
        p.fillRect(x, y1, 5, y2 - y1, fallColour);
    }
    const QColor lineColours[3] = {QColor(255, 255, 255), QColor(255, 255, 0), QColor(255, 0, 255)};
    QPolygon pts(kCandles);
    for (int k = 0; k < 3; ++k) {
      for (int i = 0; i < kCandles; ++i) pts[i] = QPoint(BarX(i) + 2, main.Y(b.lines[k][static_cast<std::size_t>(i)]));
      p.setPen(lineColours[k]);
      p.drawPolyline(pts);
    }
    for (int k = 1; k < 5; ++k) {
      const PaneGeometry g = Pane(k);
      for (int i = 0; i < kCandles; ++i) {
        const int y = g.Y(b.volume[static_cast<std::size_t>(i)] * k / 4);
        p.fillRect(BarX(i), y, 4, g.bottom - 1 - y, k % 2 ? riseColour : fallColour);
      }
    }
  }
};

void BM_Chart_Layer(benchmark::State& state) {
  ChartWnd wnd;
  TimeWholeRepaints(state, wnd);
}
BENCHMARK(BM_Chart_Layer)->Unit(benchmark::kMillisecond);

void BM_Chart_RawQPainter(benchmark::State& state) {
  RawChart w;
  ShowRaw(w);
  for (auto _ : state) w.repaint();
}
BENCHMARK(BM_Chart_RawQPainter)->Unit(benchmark::kMillisecond);

// ---- a crosshair move: two XOR lines off, two on, and the update that shows them ----

void BM_CrosshairMove_Layer(benchmark::State& state) {
  ChartWnd wnd;
  Show(wnd);
  // Finishes any paint still pending, so that the count taken next starts from a settled window.
  wnd.UpdateWindow();
  const int before = wnd.paints;
  int x = 100;
  for (auto _ : state) {
    // Steps from 100 to 1500 by 7 and starts over, so successive crosses never coincide. y follows
    // x within 300 to 499: x = 107 gives y = 407.
    x = x >= 1500 ? 100 : x + 7;
    wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, 300 + x % 200));
    // Delivers just the posted update requests, which brings the changed area to the window
    // without running the rest of the event queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }
  // Stays at 0 as long as moves are shown without OnPaint; any other value means whole chart
  // paints are part of the time.
  state.counters["full_repaints"] = wnd.paints - before;
  wnd.DestroyWindow();
}
BENCHMARK(BM_CrosshairMove_Layer)->Unit(benchmark::kMicrosecond);

// The drawing alone: the client DC's work and the update it asks for, shown every 64 moves.
void BM_CrosshairDraw_Layer(benchmark::State& state) {
  ChartWnd wnd;
  Show(wnd);
  wnd.UpdateWindow();
  int x = 100;
  for (auto _ : state) {
    x = x >= 1500 ? 100 : x + 7;
    wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, 300 + x % 200));
    // 7 and 64 have no common factor, so along one sweep x is a multiple of 64 at every 64th move:
    // 128, 576, 1024 and 1472. Showing the lines there keeps updates from piling up, with the
    // clock stopped.
    if (x % 64 == 0) {
      state.PauseTiming();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
      state.ResumeTiming();
    }
  }
  wnd.DestroyWindow();
}
BENCHMARK(BM_CrosshairDraw_Layer)->Unit(benchmark::kMicrosecond);

// Raw: the chart kept in an image, XOR lines on it and an update of the two lines' rectangles.
class RawCrosshair : public QWidget {
 public:
  QImage image{kWidth, kHeight, QImage::Format_RGB32};
  QPoint cross{-1, -1};
  RawCrosshair() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image.fill(Qt::black);
  }
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    // Copies rectangle by rectangle. The bounding box of two crossing lines is the whole window,
    // so copying that would hide the gain of a small update.
    for (const QRect& r : e->region()) p.drawImage(r, image, r);
  }
  void Move(QPoint to) {
    QPainter p(&image);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
    p.setPen(QPen(Qt::white, 0, Qt::DotLine));
    QRegion area;
    // cross still holds the old position here, so the first pass removes the old lines and the
    // second draws the new ones. Before the first move the old position is negative and is passed
    // over.
    for (QPoint c : {cross, to}) {
      if (c.x() < 0) continue;
      p.drawLine(0, c.y(), kWidth, c.y());
      p.drawLine(c.x(), 0, c.x(), kHeight);
      // One-pixel strips keep the update region to the lines themselves.
      area += QRect(0, c.y(), kWidth, 1);
      area += QRect(c.x(), 0, 1, kHeight);
    }
    cross = to;
    // update() only posts a request, so the painter on the image has ended before paintEvent reads
    // it.
    update(area);
  }
};

void BM_CrosshairMove_RawQPainter(benchmark::State& state) {
  RawCrosshair w;
  ShowRaw(w);
  int x = 100;
  for (auto _ : state) {
    x = x >= 1500 ? 100 : x + 7;
    w.Move(QPoint(x, 300 + x % 200));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }
}
BENCHMARK(BM_CrosshairMove_RawQPainter)->Unit(benchmark::kMicrosecond);

void BM_CrosshairDraw_RawQPainter(benchmark::State& state) {
  RawCrosshair w;
  ShowRaw(w);
  int x = 100;
  for (auto _ : state) {
    x = x >= 1500 ? 100 : x + 7;
    w.Move(QPoint(x, 300 + x % 200));
    if (x % 64 == 0) {
      state.PauseTiming();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CrosshairDraw_RawQPainter)->Unit(benchmark::kMicrosecond);

// The four dotted XOR lines of a move alone, into an image of the window's size.
void BM_CrosshairLines_Layer(benchmark::State& state) {
  App();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  CDC dc;
  dc.AttachImage(&image);
  CPen pen(PS_DOT, 1, RGB(255, 255, 255));
  dc.SelectObject(&pen);
  dc.SetROP2(R2_XORPEN);
  int x = 100;
  for (auto _ : state) {
    // Two crosses of two lines each, as many as a move takes off and puts on. x advances in the
    // loop's own step, so the second cross is already at the next position.
    for (int k = 0; k < 2; ++k, x = x >= 1500 ? 100 : x + 7) {
      dc.MoveTo(0, 300 + x % 200);
      dc.LineTo(kWidth, 300 + x % 200);
      dc.MoveTo(x, 0);
      dc.LineTo(x, kHeight);
    }
  }
}
BENCHMARK(BM_CrosshairLines_Layer)->Unit(benchmark::kMicrosecond);

void BM_CrosshairLines_RawQPainter(benchmark::State& state) {
  App();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QPen(Qt::white, 0, Qt::DotLine));
  int x = 100;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k, x = x >= 1500 ? 100 : x + 7) {
      p.drawLine(0, 300 + x % 200, kWidth, 300 + x % 200);
      p.drawLine(x, 0, x, kHeight);
    }
  }
}
BENCHMARK(BM_CrosshairLines_RawQPainter)->Unit(benchmark::kMicrosecond);

// ---- single text calls into an image ----

struct TextCanvas {
  // A QImage needs no application, so it may be built before the constructor body calls App(); the
  // text drawn on it later does need one.
  QImage image{kWidth, kHeight, QImage::Format_RGB32};
  TextCanvas() {
    App();
    image.fill(Qt::black);
  }
};

const std::string kText = "600036 招商银行 12.40";

void BM_TextOut_Layer(benchmark::State& state) {
  TextCanvas canvas;
  CDC dc;
  dc.AttachImage(&canvas.image);
  dc.SelectObject(&GridFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 60, 60));
  int y = 0;
  for (auto _ : state) {
    // Keeps y below 880, so a 15-pixel line always fits in the 900-pixel image. The image is not
    // cleared between calls; new text goes over old.
    y = (y + 15) % 880;
    dc.TextOut(10, y, kText);
  }
}
BENCHMARK(BM_TextOut_Layer)->Unit(benchmark::kMicrosecond);

void BM_TextOut_RawQPainter(benchmark::State& state) {
  TextCanvas canvas;
  QPainter p(&canvas.image);
  p.setFont(GridFont().GetQFont());
  const QFontMetrics fm(GridFont().GetQFont());
  int y = 0;
  for (auto _ : state) {
    y = (y + 15) % 880;
    p.setPen(QColor(255, 60, 60));
    // drawText at a point takes the baseline, while TextOut's y is the top of the text under the
    // default alignment, hence the ascent. The conversion to QString is timed on purpose of equal
    // input: both sides start from a std::string.
    p.drawText(QPoint(10, y + fm.ascent()), QString::fromStdString(kText));
  }
}
BENCHMARK(BM_TextOut_RawQPainter)->Unit(benchmark::kMicrosecond);

void BM_DrawText_Layer(benchmark::State& state) {
  TextCanvas canvas;
  CDC dc;
  dc.AttachImage(&canvas.image);
  dc.SelectObject(&GridFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 60, 60));
  int y = 0;
  for (auto _ : state) {
    y = (y + 15) % 880;
    CRect cell(10, y, 210, y + 15);
    dc.DrawText(kText, &cell, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }
}
BENCHMARK(BM_DrawText_Layer)->Unit(benchmark::kMicrosecond);

void BM_DrawText_RawQPainter(benchmark::State& state) {
  TextCanvas canvas;
  QPainter p(&canvas.image);
  p.setFont(GridFont().GetQFont());
  int y = 0;
  for (auto _ : state) {
    y = (y + 15) % 880;
    p.setPen(QColor(255, 60, 60));
    // The same 200 × 15 cell as the layer's, whose right edge of 210 is a coordinate and not a
    // width.
    p.drawText(QRect(10, y, 200, 15), Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(kText));
  }
}
BENCHMARK(BM_DrawText_RawQPainter)->Unit(benchmark::kMicrosecond);

// Prices that change every call, right-aligned in their cells as a quote list draws them.
const std::vector<std::string>& Prices() {
  // Built once, on the first call: 3.17, 3.54 and so on up to 372.80. The lengths vary from 4 to 6
  // characters, so right alignment has a different width to work with.
  static const std::vector<std::string> prices = [] {
    std::vector<std::string> out;
    for (int i = 0; i < 1000; ++i) out.push_back(fmt::format("{:.2f}", 3.17 + i * 0.37));
    return out;
  }();
  return prices;
}

void BM_PriceDrawText_Layer(benchmark::State& state) {
  TextCanvas canvas;
  CDC dc;
  dc.AttachImage(&canvas.image);
  dc.SelectObject(&GridFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 60, 60));
  std::size_t i = 0;
  int y = 0;
  for (auto _ : state) {
    y = (y + 15) % 880;
    CRect cell(10, y, 100, y + 15);
    // The index wraps after 1000 prices; consecutive calls never draw the same string.
    dc.DrawText(Prices()[i++ % Prices().size()], &cell, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }
}
BENCHMARK(BM_PriceDrawText_Layer)->Unit(benchmark::kMicrosecond);

void BM_PriceDrawText_RawQPainter(benchmark::State& state) {
  TextCanvas canvas;
  QPainter p(&canvas.image);
  p.setFont(GridFont().GetQFont());
  std::size_t i = 0;
  int y = 0;
  for (auto _ : state) {
    y = (y + 15) % 880;
    p.setPen(QColor(255, 60, 60));
    p.drawText(QRect(10, y, 90, 15), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromStdString(Prices()[i++ % Prices().size()]));
  }
}
BENCHMARK(BM_PriceDrawText_RawQPainter)->Unit(benchmark::kMicrosecond);

// ---- cell backgrounds and dotted rules: many small fills and one-pixel runs ----

// A page's cell backgrounds (60 × 20 fills) and, under each row, a rule of one-pixel dashes every
// four pixels, as the tick lists draw them.
void BM_CellFillsAndDottedRules_Layer(benchmark::State& state) {
  TextCanvas canvas;
  CDC dc;
  dc.AttachImage(&canvas.image);
  CPen rule(PS_SOLID, 1, RGB(60, 0, 0));
  dc.SelectObject(&rule);
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        const CRect cell = CellRect(r, c);
        dc.FillSolidRect(&cell, (r + c) % 2 ? RGB(20, 0, 0) : RGB(0, 0, 20));
      }
      // This is the last pixel row of the cells just filled, so the rule has to follow the row's
      // fills or they would cover it. The next row starts one pixel lower and leaves it alone.
      const int y = 20 + (r + 1) * kRowHeight - 1;
      for (int x = 0; x < kCols * kColWidth; x += 4) {
        dc.MoveTo(x, y);
        // LineTo leaves out its end point, so a line from x to x + 1 sets a single pixel.
        dc.LineTo(x + 1, y);
      }
    }
  }
  state.counters["fills"] = kRows * kCols;
  // 1600 / 4 = 400 dashes under each of 60 rows, 24,000 in all against 1,200 fills.
  state.counters["dashes"] = kRows * kCols * kColWidth / 4;
}
BENCHMARK(BM_CellFillsAndDottedRules_Layer)->Unit(benchmark::kMicrosecond);

void BM_CellFillsAndDottedRules_RawQPainter(benchmark::State& state) {
  TextCanvas canvas;
  for (auto _ : state) {
    QPainter p(&canvas.image);
    // Source mode writes the colour without blending; with these opaque colours the pixels come
    // out the same.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        const CRect cell = CellRect(r, c);
        p.fillRect(QRect(cell.left, cell.top, cell.Width(), cell.Height()),
                   (r + c) % 2 ? QColor(20, 0, 0) : QColor(0, 0, 20));
      }
      const int y = 20 + (r + 1) * kRowHeight - 1;
      for (int x = 0; x < kCols * kColWidth; x += 4) p.fillRect(x, y, 1, 1, QColor(60, 0, 0));
    }
  }
}
BENCHMARK(BM_CellFillsAndDottedRules_RawQPainter)->Unit(benchmark::kMicrosecond);

// ---- showing a window's retained image: a whole-window repaint whose paint draws nothing ----

class EmptyPaintWnd : public CWnd {
 public:
  // The paint DC is opened and closed with nothing drawn between, so the time is that of the paint
  // cycle and of showing the image.
  void OnPaint() override { CPaintDC paint(this); }
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

void BM_WindowCopy_Layer(benchmark::State& state) {
  EmptyPaintWnd wnd;
  TimeWholeRepaints(state, wnd);
}
BENCHMARK(BM_WindowCopy_Layer)->Unit(benchmark::kMicrosecond);

// Reference: the same number of bytes copied with memcpy.
void BM_WindowCopy_Memcpy(benchmark::State& state) {
  // 1600 × 900 pixels of 4 bytes are 5,760,000 bytes. The cast comes before the product so that it
  // is computed as size_t.
  std::vector<std::uint32_t> from(static_cast<std::size_t>(kWidth) * kHeight, 0xFF000000u);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_WindowCopy_Memcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
