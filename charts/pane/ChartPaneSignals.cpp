// The entry and exit marks of the chart's systems on the main pane, their selection and focus
// frames.
#include <string>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartMetrics.h"
#include "formula/condition/IndSignalTest.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "charts/lines/SignalStrip.h"
#include "skin/fonts/SharedFonts.h"

using chartpaint::Scheme;

namespace {

bool IsTrading(const CIndSignalTest& system) {
  return system.m_nClass == CIndSignalTest::kTradingSystem || system.m_nClass == CIndSignalTest::kColorCandles;
}

// An exit counts when the trade was not closed by the end of the data and has a bar index; a
// negative index means no exit.
bool HasExit(const CSignalTrade& t) { return t.endedByData == 0 && t.exit >= 0; }

COLORREF BuyColor(const CIndSignalTest& s) { return s.m_result.m_bEntryColor ? s.m_result.m_crEntry : Scheme(22); }
COLORREF SellColor(const CIndSignalTest& s) { return s.m_result.m_bExitColor ? s.m_result.m_crExit : Scheme(23); }

// A mark at (x, y) is hit inside this rectangle; its focus frame is one pixel larger.
CRect MarkRect(int x, int y) { return CRect(x - 6, y - 1, x + 6, y + 11); }
CRect FocusRect(int x, int y) { return CRect(x - 6, y - 1, x + 7, y + 12); }

}  // namespace

// Dereferences m_pChart, so the caller has to test it first, as DrawSignals does.
bool CChartPane::ShowsSignals() const {
  const CBlockPic& c = *m_pChart;
  return m_bMain && c.IsKLine() && c.m_cStyle == 0 && c.m_nKLineType != 4;
}

// Draws the marks and also stores their positions in the trades. HitTestSignals and
// DrawSignalFocus work from these stored positions and compute none themselves, so they follow the
// last drawing.
void CChartPane::DrawSignals(CDC* dc) {
  if (m_pChart == nullptr || !ShowsSignals()) return;
  const CBlockPic& c = *m_pChart;
  if (c.GetBars() == nullptr) return;
  CFont* oldFont = dc->SelectObject(SharedFonts().Font(CSharedFonts::kSmallNumberFont));
  const COLORREF oldText = dc->SetTextColor(Scheme(20));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const ChartMetrics& m = GetChartMetrics();
  const bool numbered = c.m_arrSystems.size() > 1;
  // A bar gets a mark when it is both shown and valid and its x lies more than 5 pixels inside the
  // pane edges. With the left edge at 100, the first accepted x is 106. On success x is returned
  // through the reference.
  auto placeable = [&](int bar, int& x) {
    if (bar < c.m_nFirstShown || bar >= c.m_nEndShown || bar < c.m_nFirstValid || bar >= c.m_nEndValid) return false;
    x = c.BarToX(bar);
    return x > m_rcPane.left + 5 && x < m_rcPane.right - 5;
  };
  int number = 0;
  for (const auto& system : c.m_arrSystems) {
    ++number;
    const std::string label = std::to_string(number);
    const COLORREF buy = BuyColor(*system), sell = SellColor(*system);
    const int cls = system->m_nClass;
    // Classes 1, 2 and 3 give icons 3, 4 and 5, and other classes give icon 2. Icons from 4 up,
    // that is classes 2 and 3, are the ones that also draw exits, with the next icon number.
    const int icon = cls >= 1 && cls <= 3 ? cls + 2 : 2;
    for (CSignalTrade& t : system->m_result.m_arrSignals) {
      // Reset ahead of the tests below, so that a trade scrolled out of view keeps no old position
      // that could be hit or framed.
      t.entryX = t.entryY = t.exitX = t.exitY = -1;
      int x = 0;
      if (!placeable(t.entry, x)) continue;
      if (icon >= 4 && !t.isLong) continue;
      // The mark hangs 2 pixels below the low but stays within the pane: with the bottom at 400
      // and the low at y 395, 397 is cut back to 390.
      const int y = std::min(ValueToY(c.GetBarLow(t.entry), false) + 2, m_rcPane.bottom - 10);
      // For icons 2 and 3 the colour tells whether the trade's best value reached the profit set
      // for the test; equality counts as reached. Icons from 4 up take the buy colour regardless.
      const bool success = c.m_nSigTestProfit <= t.best;
      DrawSignalIcon(dc, icon, x, y + kSignalIconSize / 2, icon >= 4 || success ? buy : sell);
      t.entryX = x;
      t.entryY = y;
      if (numbered)
        dc->DrawText(label, CRect(x - m.smallCharWidth, y + 13, x + m.smallCharWidth, y + 13 + m.smallCharHeight),
                     DT_CENTER | DT_SINGLELINE);
      int ex = 0;
      if (icon < 4 || !HasExit(t) || !placeable(t.exit, ex)) continue;
      // The exit mark sits 12 pixels above the high and is pushed down if it would run into the
      // title strip.
      const int ey = std::max(ValueToY(c.GetBarHigh(t.exit), false) - 12, m_rcPane.top + m_nTitleHeight + 2);
      DrawSignalIcon(dc, icon + 1, ex, ey + kSignalIconSize / 2, sell);
      t.exitX = ex;
      t.exitY = ey;
      if (numbered)
        dc->DrawText(label, CRect(ex - m.smallCharWidth, ey - m.smallCharHeight - 2, ex + m.smallCharWidth, ey - 2),
                     DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    }
  }
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldText);
  dc->SelectObject(oldFont);
}

// DrawFocusRect combines the frame with the pixels by XOR, so a second call with the same
// positions and colours takes the frame away again. HitTestSignals uses this both to remove the
// old frames and to add the new ones.
void CChartPane::DrawSignalFocus(CDC* dc, const CIndSignalTest* system) {
  if (m_pChart == nullptr || system == nullptr || m_pChart->m_nKLineType == 4) return;
  const COLORREF oldBk = dc->SetBkColor(Scheme(0));
  const COLORREF oldText = dc->GetTextColor();
  const bool trading = IsTrading(*system);
  const COLORREF buy = BuyColor(*system), sell = SellColor(*system);
  const int profit = m_pChart->m_nSigTestProfit;
  auto success = [profit](const CSignalTrade& t) { return profit <= t.best; };
  for (const CSignalTrade& t : system->m_result.m_arrSignals) {
    if (t.entryX >= 0) {
      dc->SetTextColor(trading ? (t.isLong ? buy : sell) : Scheme(success(t) ? 22 : 23));
      const CRect frame = FocusRect(t.entryX, t.entryY);
      dc->DrawFocusRect(&frame);
    }
    if (t.exitX >= 0 && HasExit(t)) {
      dc->SetTextColor(trading ? (t.isLong ? sell : buy) : Scheme(success(t) ? 22 : 23));
      const CRect frame = FocusRect(t.exitX, t.exitY);
      dc->DrawFocusRect(&frame);
    }
  }
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBk);
}

// Makes the system under the point the selected one and returns whether there is one. The
// colour-candle system is tried first, then the others in list order, and the first hit wins. A
// point that hits nothing clears the selection.
BOOL CChartPane::HitTestSignals(int x, int y) {
  if (m_pChart == nullptr || !m_bMain) return FALSE;
  CBlockPic& c = *m_pChart;
  if (c.m_cStyle != 0 || c.m_nKLineType == 4) return FALSE;
  CIndSignalTest* old = c.m_pSelSystem;
  c.m_pSelSystem = nullptr;
  const CPoint point(x, y);
  auto hits = [&](const CIndSignalTest& system) {
    if (system.m_rcIcon.PtInRect(point)) return true;
    for (const CSignalTrade& t : system.m_result.m_arrSignals) {
      if (t.entryX >= 0 && MarkRect(t.entryX, t.entryY).PtInRect(point)) return true;
      // Exit marks can be hit for trading and colour-candle systems alone, matching the classes
      // for which DrawSignals draws them.
      if (IsTrading(system) && HasExit(t) && t.exitX >= 0 && MarkRect(t.exitX, t.exitY).PtInRect(point)) return true;
    }
    return false;
  };
  if (c.m_pColorSystem != nullptr && hits(*c.m_pColorSystem)) c.m_pSelSystem = c.m_pColorSystem.get();
  for (std::size_t i = 0; c.m_pSelSystem == nullptr && i < c.m_arrSystems.size(); ++i)
    if (hits(*c.m_arrSystems[i])) c.m_pSelSystem = c.m_arrSystems[i].get();
  // Redraws when the selection has changed and the window exists. An unchanged selection must not
  // pass through here, since the XOR frames would be toggled. Either system may be null, which
  // DrawSignalFocus ignores.
  if (c.m_pSelSystem != old && c.GetSafeHwnd() != nullptr) {
    CClientDC dc(&c);
    dc.SetBkMode(TRANSPARENT);
    DrawSignalFocus(&dc, old);
    DrawSignalFocus(&dc, c.m_pSelSystem);
    // The title is redrawn with its background because the focus frame around the selected
    // system's icon belongs to it.
    DrawTitle(&dc, c.m_nCursor, true);
  }
  return c.m_pSelSystem != nullptr ? TRUE : FALSE;
}
