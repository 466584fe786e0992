/*
 * Paints a pane's computed indicator onto a device context, both its value lines and its drawing
 * functions. DrawIndicatorLines walks the layers and checks each expression; DrawLine then renders
 * one line by its style number and DrawFunc one function by its type, neither repeating those
 * checks. Values become pixels through the indicator axis, bars become x positions through the
 * chart, and only the shown bars that the expression covers are visited. Both helpers leave their
 * own pens and brushes selected, relying on the selection keeper in DrawIndicatorLines.
 */
#include <cmath>
#include <vector>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintSettings.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "charts/lines/SignalStrip.h"
#include "core/paint/DrawHelpers.h"
#include "formula/StockInd.h"
#include "skin/fonts/SharedFonts.h"

using chartpaint::Scheme;

namespace {

// Values closer to zero than this count as zero when a bar is nudged off the zero line or a band's
// colour is chosen.
constexpr double kTiny = 0.000001;
constexpr int kLineTextFont = 3;

// A condition holds only above zero, so 0, negative numbers, NaN and a missing array all mean no.
bool Holds(const CQRExp& e, int i) { return e.m_pValue != nullptr && e.m_pValue[i] > 0; }

// A polyline collected point by point and drawn in segments.
class PointRun {
 public:
  explicit PointRun(CDC* dc) : m_dc(dc) {}
  // The last segment is drawn here, so the pen meant for it must still be selected when the run
  // goes out of scope.
  ~PointRun() { Flush(); }
  PointRun(const PointRun&) = delete;
  PointRun& operator=(const PointRun&) = delete;
  void Add(int x, int y) { m_points.emplace_back(x, y); }
  void Flush() {
    // A polyline needs two points; a lone bar between two gaps is shown as one pixel in the pen's
    // colour instead.
    if (m_points.size() == 1)
      m_dc->SetPixel(m_points[0].x, m_points[0].y, m_dc->GetCurrentPen()->Color());
    else if (m_points.size() > 1)
      m_dc->Polyline(m_points.data(), static_cast<int>(m_points.size()));
    // Emptying the list makes the next point start a new segment, unconnected to the one just
    // drawn.
    m_points.clear();
  }

 private:
  CDC* m_dc;
  std::vector<CPoint> m_points;
};

// LineTo leaves out its end pixel, so the pixel at y1 is not part of the stroke.
void VLine(CDC* dc, int x, int y0, int y1) {
  dc->MoveTo(x, y0);
  dc->LineTo(x, y1);
}

}  // namespace

void CChartPane::DrawIndicatorLines(CDC* dc) {
  if (m_pInd == nullptr || m_pChart == nullptr || m_pChart->GetBars() == nullptr) return;
  const bool intradayMain = m_bMain && m_pChart->IsIntraday();
  const auto& exps = m_pInd->m_arrExp;
  const auto& draws = m_pInd->m_arrDrawExp;
  chartpaint::Selection keep(dc);
  // Layers run downwards, so layer 0 is painted last and lies on top. Within one layer the
  // functions cover the lines.
  for (int layer = 7; layer >= 0; --layer) {
    int index = intradayMain ? 29 : 27;
    for (const CQRExp& exp : exps) {
      if (exp.m_nDrawStyle <= 0) continue;
      if (exp.m_nLayer == layer && exp.m_bValid && exp.m_pValue != nullptr)
        DrawLine(dc, exp, exp.GetColor(index), exp.GetThick());
      // The index also advances for lines of other layers and lines without values, so a line's
      // index does not depend on the layer being painted: the second styled line gets 28, or 30 on
      // an intraday main pane.
      ++index;
    }
    // Here the index is one past the last styled line, and the functions all share it.
    for (const CQRDrawFunc& f : m_pInd->m_arrDrawFunc) {
      // The range must lie inside the drawing expressions and hold as many as the function wants,
      // because DrawFunc indexes them unchecked. With first 3, end 6 and 4 wanted, the function is
      // skipped.
      const int want = f.ExpWant();
      if (want < 1 || f.m_nFirst < 0 || f.m_nEnd - f.m_nFirst < want || f.m_nEnd > static_cast<int>(draws.size()))
        continue;
      // The first expression decides layer, colour and thickness for the whole function.
      const CQRExp& first = draws[static_cast<std::size_t>(f.m_nFirst)];
      if (first.m_nLayer != layer) continue;
      bool ready = true;
      // One expression without values drops the function, since DrawFunc reads the arrays without
      // null tests.
      for (int k = f.m_nFirst; k < f.m_nEnd && ready; ++k) {
        const CQRExp& e = draws[static_cast<std::size_t>(k)];
        ready = e.m_bValid && e.m_pValue != nullptr;
      }
      if (ready) DrawFunc(dc, f, first.GetColor(index), first.GetThick());
    }
  }
}

// Needs a chart and a non-null value array, both checked by the caller.
void CChartPane::DrawLine(CDC* dc, const CQRExp& exp, COLORREF color, int thick) const {
  const CBlockPic& c = *m_pChart;
  const chartpaint::BarSpan shown = chartpaint::Shown(c);
  int from = shown.from, to = shown.to;
  from = std::max(from, exp.m_nFirst);
  to = std::min(to, exp.Size());
  if (from >= to) return;
  const int style = exp.m_nDrawStyle;
  // Style 2 is exempt because its bars do not use the line's thickness.
  if (thick <= 0 && style != 2) return;
  const double* v = exp.m_pValue;
  // Styles 2, 4 and 8 stand on the main axis's zero, styles 3 and 9 on the indicator axis's.
  const int zeroMain = m_axisMain.ValueToPixel(0, true);
  const int zeroInd = m_axisInd.ValueToPixel(0, true);
  const int half = HalfWidth();
  CPen pen(PS_SOLID, std::max(thick, 1), color);
  CBrush brush(color);
  dc->SelectObject(&pen);
  auto y = [&](int i) { return m_axisInd.ValueToPixel(v[i], false); };
  auto polyline = [&] {
    PointRun run(dc);
    std::uint32_t day = 0;
    for (int i = from; i < to; ++i) {
      // A value that is not finite ends the segment, so the line shows a gap instead of bridging
      // it.
      if (!std::isfinite(v[i])) {
        run.Flush();
        continue;
      }
      if (c.IsIntraday()) {
        // Dividing by 10000 strips hour and minute: 2403150931 gives day 240315. A new day or a
        // break minute starts a new segment, and the break minute itself is not plotted.
        const std::uint32_t time = c.GetBarTime(i), d = time / 10000;
        if ((i > from && d != day) || IsHKBreakMinute(static_cast<SecurityId>(c.m_nStockId), time)) run.Flush();
        day = d;
        if (IsHKBreakMinute(static_cast<SecurityId>(c.m_nStockId), time)) continue;
      }
      int py = y(i);
      // Points at or above the plot's top are held just inside it, allowing for half the pen: top
      // 100 with thickness 3 gives 102.
      if (py <= m_rcPlot.top) py = m_rcPlot.top + thick / 2 + 1;
      run.Add(c.BarToX(i), py);
    }
  };
  switch (style) {
    case 1: polyline(); break;
    case 2: {
      const ChartPaintSettings& s = GetChartPaintSettings();
      if (c.IsIntraday()) {
        for (int i = from; i < to; ++i) {
          // Intraday sticks compare with the previous close, and bar 0 with the reference price.
          // An unchanged close counts as rising.
          const double prev = i > 0 ? c.GetBarClose(i - 1) : c.m_dRefPrice;
          const COLORREF col = Scheme(c.GetBarClose(i) < prev ? 13 : 11);
          const int py = y(i);
          // The extra pixel keeps a stick visible when its value falls on the zero line.
          dc->FillSolidRect(c.BarToX(i), std::min(py, zeroMain), 1, std::abs(zeroMain - py) + 1, col);
        }
        break;
      }
      CBrush rise(Scheme(22)), fall(Scheme(23));
      CPen risePen(PS_SOLID, s.kLineWidth, Scheme(22));
      CGdiObject* hollow = CGdiObject::GetStockObject(NULL_BRUSH);
      for (int i = from; i < to; ++i) {
        const int x = c.BarToX(i), py = y(i);
        // Right and bottom edges are exclusive, hence the added 1: x 50 with half width 3 covers
        // 47 to 53.
        const CRect body(x - half, std::min(py, zeroMain), x + half + 1, std::max(py, zeroMain) + 1);
        if (c.GetBarClose(i) < c.GetBarOpen(i)) {
          dc->FillRect(&body, &fall);
        } else if (s.kLineWidth == 1) {
          // FrameRect draws a one-pixel border; wider outlines need the pen and an empty brush.
          dc->FrameRect(&body, &rise);
        } else {
          dc->SelectObject(&risePen);
          dc->SelectObject(static_cast<CBrush*>(hollow));
          dc->Rectangle(&body);
        }
      }
      break;
    }
    case 3: {
      CPen up(PS_SOLID, thick, Scheme(11)), down(PS_SOLID, thick, Scheme(13));
      for (int i = from; i < to; ++i) {
        if (!std::isfinite(v[i])) continue;
        dc->SelectObject(v[i] > 0 ? &up : &down);
        VLine(dc, c.BarToX(i), zeroInd, y(i));
      }
      break;
    }
    case 4:
    case 8:
      for (int i = from; i < to; ++i)
        if (std::isfinite(v[i])) VLine(dc, c.BarToX(i), y(i), zeroMain);
      // Style 8 is the sticks of style 4 with the line drawn over them.
      if (style == 8) polyline();
      break;
    case 5: {
      // The ring is one thinner than the line's thickness; width 0 still draws a one-pixel pen.
      CPen ring(PS_SOLID, std::max(thick - 1, 0), color);
      dc->SelectObject(&ring);
      CGdiObject* old = dc->SelectStockObject(NULL_BRUSH);
      for (int i = from; i < to; ++i) {
        if (!std::isfinite(v[i])) continue;
        const int x = c.BarToX(i), py = y(i);
        dc->Ellipse(x - 2, py - 2, x + 3, py + 3);
      }
      dc->SelectObject(static_cast<CBrush*>(old));
      break;
    }
    case 6: {
      CPen edge(PS_SOLID, 1, color);
      dc->SelectObject(&edge);
      dc->SelectObject(&brush);
      for (int i = from; i < to; ++i) {
        if (!std::isfinite(v[i])) continue;
        const int x = c.BarToX(i), py = y(i);
        // Thickness serves as the radius here, so 2 gives a dot 5 pixels across.
        dc->Ellipse(x - thick, py - thick, x + thick + 1, py + thick + 1);
      }
      break;
    }
    case 7:
      for (int i = from; i < to; ++i) {
        if (!std::isfinite(v[i])) continue;
        const int x = c.BarToX(i), py = y(i);
        dc->MoveTo(x - 2, py - 2);
        dc->LineTo(x + 3, py + 3);
        dc->MoveTo(x - 2, py + 2);
        // The end pixel is left out, so both strokes span the same 5 by 5 square.
        dc->LineTo(x + 3, py - 3);
      }
      break;
    case 9: {
      CPen up(PS_SOLID, 1, Scheme(11)), down(PS_SOLID, 1, Scheme(13));
      for (int i = from; i < to; ++i) {
        if (!std::isfinite(v[i])) continue;
        const int x = c.BarToX(i);
        int py = y(i);
        // Bars this narrow have no room for a gradient and become single strokes.
        if (half < 2) {
          dc->SelectObject(v[i] > 0 ? &up : &down);
          VLine(dc, x, zeroInd, py);
          continue;
        }
        // A non-zero value that rounds onto the zero line is moved one pixel to its own side, so
        // its direction stays visible.
        if (std::fabs(v[i]) > kTiny && py == zeroInd) py += v[i] > 0 ? -1 : 1;
        const CRect bar(x - half, std::min(py, zeroInd), x + half + 1, std::max(py, zeroInd) + 1);
        const COLORREF edge = Scheme(v[i] > 0 ? 22 : 23), back = Scheme(0) ^ 0xFFFFFF;
        const int mid = bar.left + bar.Width() / 2;
        // Vertices 0 and 1 span the left half and 2 and 3 the right, shading from the edge colour
        // to the middle and back.
        TRIVERTEX t[4] = {GradientVertex(bar.left, bar.top, edge), GradientVertex(mid, bar.bottom, back),
                          GradientVertex(mid, bar.top, back), GradientVertex(bar.right, bar.bottom, edge)};
        const GRADIENT_RECT bands[2] = {{0, 1}, {2, 3}};
        dc->GradientFill(t, 4, bands, 2, GRADIENT_FILL_RECT_H);
      }
      break;
    }
    case 10: {
      // The band lies between each value and that value times k: thickness 20 makes k 1.2, so 5 is
      // filled up to 6.
      const double k = 1 + thick / 100.0;
      CBrush red(RGB(230, 0, 0)), green(RGB(0, 230, 0));
      CPen none(PS_NULL, 0, 0);
      // Each piece joins a bar to its predecessor, so bar 0 cannot start one.
      for (int i = std::max(from, 1); i < to; ++i) {
        const double a = v[i - 1], b = v[i];
        if (!std::isfinite(a) || !std::isfinite(b)) continue;
        const int x0 = c.BarToX(i - 1), x1 = c.BarToX(i);
        if (thick >= 1 && half >= 2) {
          dc->SelectObject(&none);
          auto quad = [&](int xa, double va, double vaK, int xb, double vb, double vbK, CBrush& fill) {
            const CPoint p[4] = {{xa, m_axisInd.ValueToPixel(va, false)},
                                 {xb, m_axisInd.ValueToPixel(vb, false)},
                                 {xb, m_axisInd.ValueToPixel(vbK, false)},
                                 {xa, m_axisInd.ValueToPixel(vaK, false)}};
            dc->SelectObject(&fill);
            dc->Polygon(p, 4);
          };
          if (a > kTiny && b > kTiny) {
            quad(x0, a, a * k, x1, b, b * k, red);
          } else if ((a < -kTiny && b <= kTiny) || (b < -kTiny && a <= kTiny)) {
            if (!(a < -kTiny && b > kTiny) && !(b < -kTiny && a > kTiny)) quad(x0, a, a * k, x1, b, b * k, green);
          }
          if ((a < -kTiny && b > kTiny) || (a > kTiny && b < -kTiny)) {
            // On a sign change the band is split where the value crosses zero. From 3 to -1
            // between x 100 and 108, the crossing is at 106: red before it, green after.
            const int xm = x0 + static_cast<int>((x1 - x0) * (a / (a - b)));
            quad(x0, a, a * k, xm, 0, 0, a > 0 ? red : green);
            quad(xm, 0, 0, x1, b, b * k, b > 0 ? red : green);
          }
        }
        // Drawn after the fill so that the line stays on top, and also when the bars are too
        // narrow for a band.
        CPen thin(PS_SOLID, 1, color);
        dc->SelectObject(&thin);
        dc->MoveTo(x0, y(i - 1));
        dc->LineTo(x1, y(i));
      }
      break;
    }
    default: break;
  }
}

void CChartPane::DrawFunc(CDC* dc, const CQRDrawFunc& f, COLORREF color, int thick) const {
  const CBlockPic& c = *m_pChart;
  const auto& d = m_pInd->m_arrDrawExp;
  const CQRExp& e0 = d[static_cast<std::size_t>(f.m_nFirst)];
  auto at = [&](int k) -> const CQRExp& { return d[static_cast<std::size_t>(f.m_nFirst + k)]; };
  const chartpaint::BarSpan shown = chartpaint::Shown(c);
  int from = shown.from, to = shown.to;
  // The first expression alone sets the bar range; the others are read at the same indexes and
  // must reach as far.
  from = std::max(from, e0.m_nFirst);
  to = std::min(to, e0.Size());
  if (from >= to) return;
  auto y = [&](const CQRExp& e, int i) { return m_axisInd.ValueToPixel(e.m_pValue[i], false); };
  CPen pen(PS_SOLID, std::max(thick, 1), color);
  CBrush brush(color);
  dc->SelectObject(&pen);
  switch (f.m_nType) {
    case 0:
      for (int i = from; i < to; ++i) {
        if (!Holds(at(0), i)) continue;
        const double n = at(2).m_pValue[i];
        DrawSignalIcon(dc, n == 2 ? 1 : 0, c.BarToX(i), y(at(1), i), color);
      }
      break;
    case 1: {
      // From a bar where the start condition holds to the first bar from there on (the same one
      // included) where the end condition holds; extension 1 runs on to the right edge, 2 back to
      // the left edge, 3 across the whole pane.
      const int saved = dc->SaveDC();
      // Extended lines can end far outside the pane, so drawing is clipped to it until the saved
      // state returns.
      dc->IntersectClipRect(&m_rcPane);
      const int left = m_rcPane.left, right = m_rcPane.right;
      for (int i = from; i < to; ++i) {
        if (!Holds(at(0), i)) continue;
        const int x0 = c.BarToX(i), y0 = y(at(1), i);
        int j = i;
        while (j < to && !Holds(at(2), j)) ++j;
        // No end from here on means no later start can find one either.
        if (j >= to) break;
        const int x1 = c.BarToX(j), y1 = y(at(3), j);
        // The extension is read at the end bar, not at the start.
        const double ext = at(4).m_pValue[j];
        CPoint a(x0, y0), b(x1, y1);
        if (ext == 1.0 || ext == 2.0 || ext == 3.0) {
          // Start and end at one x would divide by zero below, so the line is vertical: 1 runs
          // down, 2 up, 3 both ways.
          if (x0 == x1) {
            if (ext != 2.0) b = CPoint(x0, m_rcPane.bottom);
            if (ext != 1.0) a = CPoint(x0, m_rcPane.top);
          } else {
            auto yAt = [&](int x) {
              // From (100, 50) to (110, 40), the right edge at 200 gives y -50, which the clipping
              // cuts off.
              return static_cast<int>(y0 + static_cast<double>(y1 - y0) * (x - x0) / (x1 - x0));
            };
            if (ext != 2.0) b = CPoint(right, yAt(right));
            if (ext != 1.0) a = CPoint(left, yAt(left));
          }
        }
        dc->MoveTo(a);
        dc->LineTo(b);
        // The search resumes after the end bar, so starts inside a drawn span are ignored.
        i = j;
      }
      dc->RestoreDC(saved);
      break;
    }
    case 2: {
      CFont* old = dc->SelectObject(SharedFonts().Font(kLineTextFont));
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(color);
      const int h = dc->GetTextExtent("0").cy;
      for (int i = from; i < to; ++i) {
        if (!Holds(at(0), i)) continue;
        const int py = y(at(1), i);
        // The box is one text height tall and centred on the value: height 13 runs from 6 above to
        // 7 below.
        dc->DrawText(f.m_strText, CRect(c.BarToX(i), py - h / 2, m_rcPane.right, py + h - h / 2),
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      }
      dc->SelectObject(old);
      break;
    }
    case 3: {
      PointRun run(dc);
      for (int i = from; i < to; ++i)
        if (Holds(at(0), i)) run.Add(c.BarToX(i), y(at(1), i));
      break;
    }
    case 4: {
      CGdiObject* hollow = CGdiObject::GetStockObject(NULL_BRUSH);
      for (int i = from; i < to; ++i) {
        if (!Holds(at(0), i)) continue;
        // The width is given in tenths of a bar: 5 with a bar width of 8 makes 4, never less than
        // 1.
        const int w = std::max(static_cast<int>(c.GetBarWidth() * at(3).m_pValue[i] * 0.1), 1);
        const int x = c.BarToX(i) - w / 2;
        const int y1 = y(at(1), i), y2 = y(at(2), i);
        const CRect box(x, std::min(y1, y2), x + w + 1, std::max(y1, y2) + 1);
        // Zero fills the box; another value leaves it hollow.
        dc->SelectObject(at(4).m_pValue[i] == 0 ? &brush : static_cast<CBrush*>(hollow));
        dc->Rectangle(&box);
      }
      break;
    }
    case 5: {
      CPen ring(PS_SOLID, std::max(thick - 1, 0), color);
      dc->SelectObject(&ring);
      dc->SelectStockObject(NULL_BRUSH);
      for (int i = from; i < to; ++i) {
        if (!Holds(at(0), i)) continue;
        const int x = c.BarToX(i), py = y(at(1), i);
        dc->Ellipse(x - 2, py - 2, x + 3, py + 3);
      }
      break;
    }
    case 7: {
      if (thick <= 0) break;
      const CQRExp& values = at(0);
      const CQRExp& lengths = at(1);
      // What follows values and lengths is read as pairs of condition and colour; an odd count is
      // ignored.
      const int pairs = f.m_nEnd - f.m_nFirst - 2;
      PointRun run(dc);
      for (int i = from; i < to; ++i) {
        const int x = c.BarToX(i), py = y(values, i);
        run.Add(x, py);
        const double s = lengths.m_pValue[i];
        if (!std::isfinite(s) || s == 0) continue;
        // The length is in pixels, not axis units, rounded and drawn upwards when positive: 12.4
        // from y 200 ends at 188.
        const int end = py - static_cast<int>(s > 0 ? s + 0.5 : s - 0.5);
        COLORREF stick = color;
        if (pairs > 0 && pairs % 2 == 0) {
          for (int k = 2; k + 1 < 2 + pairs; k += 2) {
            // The first pair whose condition rounds to non-zero gives the colour; otherwise the
            // function's own colour stays.
            if (static_cast<int>(at(k).m_pValue[i] + 0.5) != 0) {
              stick = static_cast<COLORREF>(static_cast<std::int64_t>(at(k + 1).m_pValue[i] + 0.5));
              break;
            }
          }
        }
        // Sticks are painted at once but the line only when the run ends, so it lies over them.
        dc->FillSolidRect(x, std::min(py, end), 1, std::abs(end - py), stick);
      }
      break;
    }
    default: break;
  }
}
