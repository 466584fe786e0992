/*
 * Builds charts from repeatable pseudo-random bars and paints them into an image, so tests can
 * look at single pixels. SetUp fills the shared colour table and points the formula outputs at it.
 * MakePaintedChart then loads bars, creates the panes, lays them out and calculates their
 * indicators, and must run before Paint. PixelColor turns an image pixel into the form that the
 * colour table uses.
 */
#pragma once

#include <QImage>

#include <cmath>
#include <cstring>
#include <vector>

#include "calc/BarRecords.h"
#include "calc/model/QRExp.h"
#include "core/util/ColorScheme.h"
#include "panels/colors/DefaultColors.h"
#include "platform/ui/Dc.h"
#include "tests/charts/ChartFixture.h"

namespace quotarium::test {

// Charts laid out and painted into an offscreen image with the default colours.
class ChartPaintTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    CQRExp::m_pColor = GetColorScheme();
  }
  // The pointer is static and would otherwise carry over into tests that did not set up colours.
  void TearDown() override { CQRExp::m_pColor = nullptr; }

  // A day-bar chart of `count` bars on a seeded walk, `visible` shown at the end, with one pane
  // per indicator name ("" for none), laid out in a client of the given size.
  void MakePaintedChart(CBlockPic& chart, int count, int visible, const std::vector<const char*>& panes, int width,
                        int height) {
    chart.m_nKind = kChartDayBars;
    chart.m_nSubPeriod = 1;
    chart.m_nBarCount = count;
    chart.AllocBars();
    auto* bars = const_cast<std::uint8_t*>(chart.GetBars());
    double close = 10.0;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      // Unsigned arithmetic wraps modulo 2^32, so the fixed seed gives the same sequence on each
      // platform. Bits 8 to 23 are then scaled to 0..1, both ends included.
      seed = seed * 1103515245u + 12345u;
      return static_cast<double>((seed >> 8) & 0xffff) / 65535.0;
    };
    for (int i = 0; i < count; ++i) {
      CKLineBar bar;
      bar.time = 20200101 + static_cast<std::uint32_t>(i);
      // The open lies within 1 % of the previous close and the close within 3 % of the open, but
      // not below 1. The order of the next() calls is part of the result: an added or moved call
      // changes the bars after it.
      const double open = close * (1 + (next() - 0.5) * 0.02);
      close = std::max(1.0, open * (1 + (next() - 0.5) * 0.06));
      bar.open = open;
      bar.close = close;
      bar.high = std::max(open, close) * (1 + next() * 0.015);
      bar.low = std::min(open, close) * (1 - next() * 0.015);
      bar.volume = 100000 + 400000 * next();
      std::memcpy(bars + static_cast<std::size_t>(i) * sizeof bar, &bar, sizeof bar);
    }
    chart.m_nFirstValid = 0;
    chart.m_nEndValid = count;
    chart.m_nVisible = visible;
    chart.m_nEndShown = count;
    chart.m_nFirstShown = count - visible;
    int index = 0;
    for (const char* name : panes) {
      CChartPane* pane = chart.CreatePane(index);
      // The weights add up to 1000: one pane gets 1000, three get 600, 200 and 200. With six panes
      // nothing would be left for the first.
      pane->m_nWeight = index == 0 ? 1000 - 200 * (static_cast<int>(panes.size()) - 1) : 200;
      pane->SetIndicator(name);
      pane->SetPeriod(kChartDayBars, 1);
      pane->AllocIndicator();
      ++index;
    }
    chart.SetClientRect(CRect(0, 0, width, height));
    chart.RecalcLayout();
    // Set again after the layout, so the last `visible` bars are shown whatever the layout did to
    // the range.
    chart.m_nFirstShown = count - visible;
    chart.m_nEndShown = count;
    // The indicators are calculated over the loaded bars before UpdateRanges, so the vertical
    // ranges can take in their values.
    for (int i = 0; i < chart.GetPaneCount(); ++i) chart.GetPane(i)->Recalc(0, count);
    chart.UpdateRanges();
  }

  QImage Paint(CBlockPic& chart) {
    const CRect& rc = chart.GetClientRect();
    // QImage does not initialise its pixels, so a test should look at places that PaintPanes
    // covers.
    QImage image(rc.Width(), rc.Height(), QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    chart.PaintPanes(&dc);
    return image;
  }
};

// The COLORREF of a pixel.
inline COLORREF PixelColor(const QImage& image, int x, int y) {
  // QRgb keeps red in the high colour byte and COLORREF in the low one, so the channels are
  // repacked before a comparison.
  const QRgb p = image.pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

}  // namespace quotarium::test
