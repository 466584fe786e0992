/*
 * Draws the day's trades in side-by-side columns that fill downwards, then to the right. New
 * records reach RecomputeMaxima through the base class; it measures the highest price and volume,
 * and CalcVisibleRows turns them into column widths and a grid. OnDraw then walks the visible rows
 * and hands each trade to DrawRow with the one before it, which the price mark and the minute line
 * need.
 */
#include "level2/ticks/BlockTickList.h"

#include <algorithm>

#include "core/goods/SecurityId.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/ValueDraw.h"
#include "level2/base/L2Paint.h"
#include "net/series/TickSeries.h"
#include "panels/base/PanelHost.h"

using namespace l2;

CBlockTickList::CBlockTickList(IPanelPageNode* node) : CBlockTickBase(node, 11) {
  m_nType = 102;
  m_strShortCaption = "逐";
  m_strCaption = "逐笔";
}

void CBlockTickList::RecalcLayout() {
  CBlockL2Scroll::RecalcLayout();
  const int h = m_nTitleHeight;
  m_rcCaptionButtons[0] = CRect(m_rcDraw.right - h, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + h);
}

void CBlockTickList::RecomputeMaxima() {
  // With an empty client area the maxima are still stored, but the layout waits for a later
  // CalcVisibleRows.
  if (HighestOfHeld<CTradeSeries>(m_nHighestPrice, m_nHighestVolume) && !m_rcClient.IsRectEmpty()) CalcVisibleRows();
}

void CBlockTickList::CalcVisibleRows() { LayoutTimePriceVolume(m_nHighestPrice, m_nHighestVolume); }

void CBlockTickList::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  {
    CRect strip = m_rcDraw;
    strip.bottom = strip.top + m_nTitleHeight;
    const CTitleStripPaint title(dc, strip);
    const CRect& button = m_rcCaptionButtons[0];
    DrawText(dc, Format("逐笔成交(共%d笔)", m_nRecordCount),
             CRect(strip.left, strip.top, button.left - 1, strip.bottom), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawText(dc, "细", button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawLine(dc, button.left - 1, strip.top, button.left - 1, strip.bottom);
    DrawLine(dc, m_rcDraw.left, strip.bottom - 1, m_rcDraw.right, strip.bottom - 1);
    for (int i = 1; i < m_nColumns; ++i) {
      // The same interpolation as in CellRect, so the separators fall exactly on the cell edges.
      const int x = (i * m_rcClient.right + (m_nColumns - i) * m_rcClient.left) / m_nColumns;
      DrawLine(dc, x, strip.bottom - 1, x, m_rcClient.bottom);
    }
  }

  auto* s = static_cast<CTradeSeries*>(Series());
  if (m_nRecordCount <= 0 || s == nullptr || s->store.end <= s->store.start) return;
  // A zero time means "no earlier trade" to DrawRow, which then draws no price mark. The record
  // above the top row is used when held, so the first visible price can be marked too.
  CTradeRecord previous{};
  if (IsHeld(m_nFirstRow - 1)) previous = *s->Record(m_nFirstRow - 1);
  for (int i = m_nFirstRow; i < m_nEndIndex; ++i) {
    // A row not held is skipped, but positions come from i, so the rows after it keep their
    // places.
    if (!IsHeld(i)) continue;
    const CTradeRecord record = *s->Record(i);
    DrawRow(dc, CellRect(i - m_nFirstRow), record, previous, i == m_nFirstRow);
    previous = record;
  }
}

void CBlockTickList::DrawRow(CDC* dc, const CRect& cell, const CTradeRecord& record, const CTradeRecord& previous,
                             bool top) {
  const CTradeHighlight* highlight = m_pOwnerView != nullptr ? m_pOwnerView->GetTradeHighlight() : nullptr;
  const auto number = static_cast<std::int64_t>(record.tradeNumber);
  // The range excludes low and includes high: low 100 and high 105 shade trades 101 to 105.
  if (highlight != nullptr && highlight->enabled && highlight->low < number && number <= highlight->high) {
    const CRect shade(cell.left + 1, cell.top, cell.right - 1, cell.bottom);
    dc->FillSolidRect(&shade, Color(1));
  }
  CFont* oldFont = dc->SelectObject(NumberFont());
  const CRect timeRect(cell.left, cell.top, cell.left + m_nTimeWidth, cell.bottom);
  const std::uint32_t time = record.time;
  // Later trades of a sequence show their sequence number in place of the time. The top row shows
  // the time even then, so the list starts with a readable clock: 93005 becomes 09:30:05.
  if (top || record.sequence <= 1) {
    dc->SetTextColor(Color(9));
    DrawText(dc, Format("%02u:%02u:%02u", time / 10000, time / 100 % 100, time % 100), timeRect,
             DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // Dropping the seconds compares minutes: 93059 gives 930 and 93100 gives 931, so a dotted line
    // separates them. The top row needs none above it.
    if (!top && time / 100 != previous.time / 100) {
      DrawDottedRows(dc, cell.left, cell.right, cell.top, 0, 1, Color(21));
    }
  } else {
    dc->SetTextColor(Color(6));
    DrawText(dc, Format("%d", int{record.sequence}), timeRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
  const CRect priceRect(timeRect.right, cell.top, timeRect.right + m_nPriceWidth + m_nGap, cell.bottom);
  const std::uint32_t price = record.price;
  const int mark = previous.time != 0 ? (price > previous.price ? 1 : price < previous.price ? -1 : 0) : 0;
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  DrawPriceWithMark(dc, price, priceRect, PriceColor(static_cast<int>(price), m_nRefPrice), NumberFont(),
                    FractionFont(), GetPriceFormat(id), mark);
  const CRect volumeRect(priceRect.right, cell.top, cell.right - 2, cell.bottom);
  DrawDirectionMark(dc, record.volume, record.side, volumeRect, Color(15), NumberFont(), SmallNumberFont(), id, true);
  // Puts back the caller's font, as the DC is shared with the rows that follow.
  dc->SelectObject(oldFont);
}
