/*
 * Draws single orders of a stock in several columns of rows, reading them by index from the order
 * series the tick base provides. Maxima over the held records set the widths and the number of
 * visible rows; OnDraw then walks from m_nFirstRow to m_nEndIndex and hands each held record to
 * DrawRow. Painting also fills m_tips, which GetTipText later searches, so the tips match the last
 * drawn rows. Records in range that are not held are skipped and leave their cell blank.
 */
#include "level2/book/BlockOrderByOrder.h"

#include <algorithm>

#include "core/goods/SecurityId.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/ValueDraw.h"
#include "level2/base/L2Paint.h"
#include "level2/book/OrderTypeMarks.h"
#include "net/series/TickSeries.h"
#include "platform/ui/Dc.h"

using namespace l2;

CBlockOrderByOrder::CBlockOrderByOrder(IPanelPageNode* node) : CBlockTickBase(node, 14) {
  m_nType = 122;
  m_strShortCaption = "委";
  m_strCaption = "委托";
}

void CBlockOrderByOrder::RecalcLayout() {
  CBlockL2Scroll::RecalcLayout();
  const int h = m_nTitleHeight;
  // A square as wide as the title is high, at the right end of the strip; the title text in OnDraw
  // stops one pixel before it.
  m_rcCaptionButtons[0] = CRect(m_rcDraw.right - h, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + h);
}

void CBlockOrderByOrder::RecomputeMaxima() {
  // The rows are laid out again only when HighestOfHeld returns true and the client area has a
  // size. The maxima are filled in either way, for a later layout to use.
  if (HighestOfHeld<COrderSeries>(m_nHighestPrice, m_nHighestVolume) && !m_rcClient.IsRectEmpty()) CalcVisibleRows();
}

void CBlockOrderByOrder::CalcVisibleRows() { LayoutTimePriceVolume(m_nHighestPrice, m_nHighestVolume); }

int CBlockOrderByOrder::GetTipText(int x, int y, std::vector<std::string>& lines) {
  for (const TipRegion& r : m_tips) {
    if (!r.rect.PtInRect(CPoint(x, y))) continue;
    if (const char* tip = OrderTypeTip(r.type, r.direction)) lines.emplace_back(tip);
    // A hit ends the search even if the type has no tip text, so the base class is asked only when
    // the point lies outside the marker regions.
    return 1;
  }
  return CBlockTickBase::GetTipText(x, y, lines);
}

void CBlockOrderByOrder::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  {
    const CRect strip(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + m_nTitleHeight);
    const CTitleStripPaint title(dc, strip);
    DrawText(dc, Format("逐单委托(共%d单)", m_nRecordCount),
             CRect(m_rcDraw.left, strip.top, m_rcCaptionButtons[0].left - 1, strip.bottom),
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawLine(dc, m_rcDraw.left, strip.bottom - 1, m_rcDraw.right, strip.bottom - 1);
    for (int i = 1; i < m_nColumns; ++i) {
      // Weights both client edges so that rounding does not add up from column to column. From 10
      // to 310 with three columns, the lines fall at 110 and 210.
      const int x = (i * m_rcClient.right + (m_nColumns - i) * m_rcClient.left) / m_nColumns;
      DrawLine(dc, x, strip.bottom - 1, x, m_rcClient.bottom);
    }
  }
  // Cleared before the early return, so a stock without records does not keep tips from the rows
  // drawn earlier.
  m_tips.clear();
  auto* s = static_cast<COrderSeries*>(Series());
  if (m_nRecordCount <= 0 || s == nullptr || s->store.end <= s->store.start) return;
  COrderRecord previous{};
  if (IsHeld(m_nFirstRow - 1)) previous = *s->Record(m_nFirstRow - 1);
  for (int g = m_nFirstRow; g < m_nEndIndex; ++g) {
    if (!IsHeld(g)) continue;
    const COrderRecord record = *s->Record(g);
    DrawRow(dc, CellRect(g - m_nFirstRow), record, previous, g == m_nFirstRow);
    // Moves on only over held records, so the next row compares its minute with the last record
    // drawn, which need not be its direct neighbour.
    previous = record;
  }
}

void CBlockOrderByOrder::DrawRow(CDC* dc, const CRect& cell, const COrderRecord& record, const COrderRecord& previous,
                                 bool top) {
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  const unsigned right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  CFont* oldFont = dc->SelectObject(NumberFont());
  const CRect timeRect(cell.left, cell.top, cell.left + m_nTimeWidth, cell.bottom);
  const std::uint32_t time = record.time;
  // The first visible row shows its time whatever its sequence, so the reader has a time to start
  // from. Further down, a sequence of 2 or more replaces the time.
  if (top || record.sequence < 2) {
    dc->SetTextColor(Color(9));
    DrawText(dc, Format("%02u:%02u:%02u", time / 10000, time / 100 % 100, time % 100), timeRect, right);
    // Dividing HHMMSS by 100 drops the seconds: 93105 gives 931 and 93059 gives 930, so a dotted
    // line marks the new minute. The top row gets none.
    if (!top && time / 100 != previous.time / 100) {
      DrawDottedRows(dc, cell.left, cell.right, cell.top, 0, 1, Color(21));
    }
  } else {
    dc->SetTextColor(Color(6));
    DrawText(dc, Format("%d", int{record.sequence}), timeRect, right);
  }
  const CRect priceRect(timeRect.right, cell.top, timeRect.right + m_nGap + m_nPriceWidth, cell.bottom);
  const int direction = OrderDirection(record.kind);
  const std::uint32_t price = record.price;
  // A price of 0 means there is no figure to show: the cell takes the marker of the order type, or
  // the missing-value sign if the type has no marker.
  if (price != 0) {
    DrawPriceValue(dc, price, priceRect, PriceColor(static_cast<int>(price), m_nRefPrice), NumberFont(),
                   GetPriceFormat(id), false, true, right);
  } else {
    const int type = OrderType(record.kind);
    const char* marker = OrderTypeMarker(type);
    if (marker == nullptr) {
      DrawMissingValue(dc, priceRect, Color(kColorFlat), NumberFont());
    } else {
      TipRegion region;
      // The marker is right-aligned, so the tip area covers only the last two small characters of
      // the price cell, over the full row height.
      region.rect = CRect(priceRect.right - 2 * SmallCharWidth(), cell.top, priceRect.right, cell.bottom);
      region.marker = marker[0];
      region.type = type;
      region.direction = direction;
      m_tips.push_back(region);
      dc->SelectObject(SmallNumberFont());
      dc->SetTextColor(Color(direction > 0 ? kColorRise : direction < 0 ? kColorFall : kColorFlat));
      DrawText(dc, marker, priceRect, right);
    }
  }
  const CRect volumeRect(priceRect.right, cell.top, cell.right - 2, cell.bottom);
  DrawDirectionMark(dc, record.volume, direction, volumeRect, Color(15), NumberFont(), SmallNumberFont(), id, true);
  dc->SelectObject(oldFont);
}
