/*
 * Holds what the price ladders share: the price levels and trades of a stock, the measured column
 * widths, the divider drag and the drawing of the trades column. The data comes from two series
 * whose update counters are remembered, so a later check can tell whether anything moved. Derived
 * classes supply the row geometry, the divider's effect and the drawing of titles and rows. The
 * maxima must be read before widths are measured, and bar trades taken after the widths are known.
 */
#include "level2/ladder/BlockLadder.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/ValueDraw.h"
#include "level2/base/L2Paint.h"
#include "level2/ladder/LadderLines.h"
#include "level2/ladder/LadderPaint.h"
#include "net/series/TickSeries.h"
#include "platform/ui/Dc.h"

using namespace l2;

CBlockLadder::CBlockLadder(IPanelPageNode* node) : CBlockL2Scroll(node) { m_nFollowFlags |= 1; }

CBlockLadder::~CBlockLadder() { ReleaseTrades(); }

BOOL CBlockLadder::SetStock(int stockId, const CBoard* board) {
  // Choosing the same stock again keeps the data and the scroll position.
  if (stockId == m_nStockId) return TRUE;
  CBlockWnd::SetStock(stockId, board);
  m_pGoods = GoodsFind(static_cast<SecurityId>(stockId));
  ResetContent();
  return TRUE;
}

// A series with an owner is handed back to it; one without is deleted here. Clearing the pointer
// makes a second call harmless, as when ClearData is followed by the destructor.
void CBlockLadder::ReleaseTrades() {
  if (m_pTradeSeries != nullptr) {
    if (m_pTradeSeries->owner != nullptr)
      m_pTradeSeries->owner->ReleaseSeries(m_pTradeSeries);
    else
      delete m_pTradeSeries;
  }
  m_pTradeSeries = nullptr;
  m_nTradeCounter = 0;
}

int CBlockLadder::ClearData() {
  m_levels.clear();
  const int result = CBlockWnd::ClearData();
  ReleaseTrades();
  return result;
}

void CBlockLadder::TakeLevelsAndTrades(int tradesWidth) {
  if (m_pGoods == nullptr) return;
  m_pSeries = m_pGoods->GetSeries(21, 0, 0, 1);
  if (auto* levels = dynamic_cast<CPriceLevelSeries*>(m_pSeries)) {
    // The counter is noted together with the levels, so ReadSeriesChanges reports just the updates
    // that come after.
    m_nSeriesValue = levels->updateCount;
    m_levels = levels->levels;
    levels->Subscribe();
  }
  m_pTradeSeries = dynamic_cast<CTradeSeries*>(m_pGoods->GetSeries(11, 0, 0, 1));
  if (m_pTradeSeries != nullptr) {
    m_nTradeCounter = m_pTradeSeries->updateCount;
    // A bar takes 6 pixels, so a trades column of 120 asks for 20 trades. Other modes, or a width
    // not yet known, ask for 30. A width below 6 would give 0, hence the minimum of 1 in the
    // request.
    const int wanted = m_nTradesMode == 2 && tradesWidth > 0 ? tradesWidth / 6 : 30;
    m_pTradeSeries->RequestFrom(-std::max(wanted, 1), true);
  }
}

// Takes over new levels and notes both counters, so a second call without further updates returns
// false. Both series are checked on each call; a change in the first must not hide one in the
// second.
bool CBlockLadder::ReadSeriesChanges() {
  bool changed = false;
  if (auto* levels = dynamic_cast<CPriceLevelSeries*>(m_pSeries);
      levels != nullptr && levels->updateCount != m_nSeriesValue) {
    m_nSeriesValue = levels->updateCount;
    m_levels = levels->levels;
    changed = true;
  }
  if (m_pTradeSeries != nullptr && m_pTradeSeries->updateCount != m_nTradeCounter) {
    m_nTradeCounter = m_pTradeSeries->updateCount;
    changed = true;
  }
  return changed;
}

void CBlockLadder::ReadMaxima() {
  // Reset here because TakeBarTrades can only raise it; without this an old large trade would keep
  // the bars small.
  m_nFullScale = 0;
  m_nHighestLevelVolume = ladder::HighestLevelVolume(m_levels);
  m_nHighestLadderVolume = m_pGoods != nullptr ? ladder::HighestLadderVolume(*m_pGoods) : 0;
}

// The volume columns are sized by the maxima that ReadMaxima left, so it has to run first.
void CBlockLadder::MeasureWidths(CDC& dc, std::int64_t topPrice) {
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  m_nPriceWidth =
      MeasurePriceWidth(&dc, topPrice, NumberFont(), FractionFont(), GetPriceFormat(id)) + 2 * CharWidth() + 6;
  m_nNumberWidth =
      TextWidth(&dc, NumberFont(), Format("%lld", static_cast<long long>(SharesToLots(m_nHighestLevelVolume, id))));
  m_nLadderWidth = TextWidth(&dc, NumberFont(),
                             Format("⑩  %lld", static_cast<long long>(SharesToLots(m_nHighestLadderVolume, id)))) +
                   4;
}

void CBlockLadder::TakeBarTrades(int tradesWidth) {
  if (m_nTradesMode != 2 || tradesWidth <= 0 || m_pTradeSeries == nullptr || m_pTradeSeries->GetHeldCount() <= 0)
    return;
  m_pTradeSeries->RequestFrom(-(tradesWidth / 6), false);
  // The full scale covers just the trades that have room as bars, 20 of them at width 120.
  m_nFullScale = std::max(m_nFullScale, ladder::HighestRecentTrade(*m_pTradeSeries, tradesWidth / 6));
}

std::string CBlockLadder::TradesCaption(const char* title) const {
  if (m_nTradesMode != 2 || m_nFullScale == 0) return title;
  return Format("%s(满格%lld手)", title,
                static_cast<long long>(SharesToLots(m_nFullScale, static_cast<SecurityId>(m_nStockId))));
}

void CBlockLadder::OnLButtonDown(UINT flags, int x, int y) {
  const int hit = DividerAt(x, y);
  if (hit < 0) {
    CBlockWnd::OnLButtonDown(flags, x, y);
    return;
  }
  m_nDragDivider = hit;
  g_bMouseCapture = TRUE;
  if (GetSafeHwnd() != nullptr) SetCapture();
  m_nDragX = x;
  // Stays off until EndDrag, so quote updates don't interfere with the drag.
  m_bQuotesEnabled = 0;
}

void CBlockLadder::OnMouseMove(UINT flags, int x, int y) {
  // A negative m_nDragX means that no drag is going on.
  if (m_nDragX < 0) {
    if (DividerAt(x, y) >= 0)
      SetCursor(LoadStandardCursor(IDC_SIZEWE));
    else
      CBlockL2Scroll::OnMouseMove(flags, x, y);
    return;
  }
  SetCursor(LoadStandardCursor(IDC_SIZEWE));
  // After a refused move m_nDragX stays at the last accepted place, so the divider moves again
  // once the mouse has come back far enough.
  if (!MoveDivider(x - m_nDragX)) return;
  m_nDragX = x;
  Repaint();
}

void CBlockLadder::OnLButtonUp(UINT flags, int x, int y) {
  if (!EndDrag()) {
    CBlockL2Scroll::OnLButtonUp(flags, x, y);
    return;
  }
  // EndDrag has switched quotes on again by now, which a DividerReleased that catches up on quotes
  // relies on.
  DividerReleased();
}

bool CBlockLadder::EndDrag() {
  if (m_nDragX < 0) return false;
  if (GetSafeHwnd() != nullptr) ReleaseCapture();
  g_bMouseCapture = FALSE;
  m_nDragX = -1;
  m_nDragDivider = -1;
  m_bQuotesEnabled = 1;
  return true;
}

// Puts a row that is out of view in the middle, as far as the ends of the list allow. With 100
// rows and 20 in view, row 50 makes 40 the first row, while row 95 would make it 85 and is held at
// 80. True means the list scrolled and has been repainted, so the caller need not do so.
bool CBlockLadder::ScrollRowIntoView(int row) {
  if (row >= m_nFirstRow && row < m_nFirstRow + m_nVisibleRows) return false;
  const int maxFirst = std::max(GetRowCount() - m_nVisibleRows, 0);
  const int first = std::clamp(row - m_nVisibleRows / 2, 0, maxFirst);
  if (first == m_nFirstRow) return false;
  m_nFirstRow = first;
  m_scrollBar.SetScrollPos(m_nFirstRow, TRUE);
  OnScrolled();
  Repaint();
  return true;
}

int CBlockLadder::ColumnLeft(const std::int32_t* widths, int c) const {
  int x = m_rcClient.left;
  for (int i = 0; i < c; ++i) x += widths[i];
  return x;
}

void CBlockLadder::Repaint() {
  // Counted even when there is no window to paint.
  ++m_nRepaints;
  if (GetSafeHwnd() == nullptr) return;
  Invalidate();
  UpdateWindow();
}

// The pointer leads into m_levels and must not be kept beyond the next refill; null means there is
// no level at that price.
const CPriceLevel* CBlockLadder::LevelAt(std::uint32_t price) const {
  const int k = CSortedCellArray::Find(m_levels, false, price);
  return k >= 0 ? &m_levels[static_cast<std::size_t>(k)] : nullptr;
}

// Draws the trades from the newest at the right edge to older ones leftwards, each at the height
// of its price row. With offscreenTakesRoom a trade out of view leaves a gap; without it the next
// older one moves up into its place.
void CBlockLadder::DrawTradesColumn(CDC* dc, int left, int width, bool offscreenTakesRoom, int barInset) {
  m_tradeRowsDrawn.clear();
  if (m_nTradesMode == 0 || width <= 0 || m_pTradeSeries == nullptr || m_pTradeSeries->GetHeldCount() <= 0) return;
  const CTickStore& store = m_pTradeSeries->store;
  const int h = m_nRowHeight;
  int right = left + width - 2;
  // Turns a pixel top back into a list row: first row 30 and a top two row heights down give row
  // 32.
  auto noteRow = [&](int top) { m_tradeRowsDrawn.push_back(m_nFirstRow + (top - m_rcClient.top) / h); };
  if (m_nTradesMode == 1) {
    CFont* old = dc->SelectObject(NumberFont());
    for (int i = store.end - 1; i >= store.start && right > left; --i) {
      const CTradeRecord* t = m_pTradeSeries->Record(i);
      if (t == nullptr) continue;
      const int top = TradeRowTop(t->price);
      if (top < 0 && !offscreenTakesRoom) continue;
      const std::string text = Format("%lld", static_cast<long long>(SharesToLots(t->volume, m_pGoods->GetId())));
      const int w = dc->GetTextExtent(text).cx;
      // Stops at the first number that does not fit, even if an older one is shorter, so no trade
      // is left out in the middle.
      if (right - w < left) break;
      if (top >= 0) {
        noteRow(top);
        dc->SetTextColor(PriceColor(t->side, 0));
        DrawText(dc, text, CRect(left, top, right, top + h), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      }
      right -= w + 2 * CharWidth();
    }
    dc->SelectObject(old);
    return;
  }
  // The bar heights divide by the full scale.
  if (m_nFullScale == 0) return;
  for (int i = store.end - 1; i >= std::max(store.end - (width - 2) / 6, store.start) && right > left; --i) {
    const CTradeRecord* t = m_pTradeSeries->Record(i);
    const int top = t != nullptr ? TradeRowTop(t->price) : -1;
    if (top < 0 && !offscreenTakesRoom) continue;
    if (top >= 0) {
      noteRow(top);
      // With row height 21 and full scale 400, a volume of 100 gives 20 * 100 / 400 = 5 pixels.
      // Tiny trades still get 1 pixel, so they stay visible.
      const int height = std::max(MulDiv(h - 1, static_cast<int>(t->volume), static_cast<int>(m_nFullScale)), 1);
      dc->FillSolidRect(right - barInset, top + h - height, 4, height, PriceColor(t->side, 0));
    }
    // 4 pixels of bar and 2 of gap, matching the division by 6 wherever bars are counted.
    right -= 6;
  }
}

void CBlockLadder::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  DrawTitles(dc);
  // The titles are drawn even without a stock, but DrawRows and DrawTrades may use m_pGoods
  // unchecked. Trades come last so that they lie over the grid lines.
  if (m_pGoods == nullptr) return;
  DrawRows(dc);
  DrawTrades(dc);
}

// Draws the frame and titles but no rows or trades.
void CBlockLadder::OnDrawReplayFrame(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  DrawTitles(dc);
}
