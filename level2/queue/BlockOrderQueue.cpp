/*
 * Shows the waiting orders of one stock in two halves under one scroll bar, sell queues left and
 * buy queues right. Refresh and OnQuotesChanged bring the ladder prices and the book's queues into
 * m_buy and m_sell through SyncSides; RecalcColumns then measures the columns and builds the
 * display lines, and OnDraw paints them through DrawSide. The order matters: a line holds only a
 * level and a cell offset, so lines have to be rebuilt after the rows change and before the next
 * paint. Change marks start a timer, whose OnTimer turns the cells back to plain volumes and
 * rebuilds the lines.
 */
#include "level2/queue/BlockOrderQueue.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/FieldCell.h"
#include "core/paint/ValueDraw.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "level2/base/L2Paint.h"
#include "net/series/OrderQueueSeries.h"

using namespace l2;

CBlockOrderQueue::CBlockOrderQueue(IPanelPageNode* node) : CBlockL2Scroll(node) {
  m_nType = 106;
  m_strShortCaption = "队";
  m_strCaption = "队列";
  m_nFollowFlags |= 1;
}

// Null when there is no series or it is of another type, so callers check the result before they
// use the book.
COrderQueueSeries* CBlockOrderQueue::Series() const { return dynamic_cast<COrderQueueSeries*>(m_pSeries); }

int CBlockOrderQueue::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockL2Scroll::OnCreate(cs) == -1) return -1;
  m_buyTip.Create(this);
  m_sellTip.Create(this);
  return 0;
}

void CBlockOrderQueue::OnDestroy() {
  CBlockL2Scroll::OnDestroy();
  // The timer is stopped here because a change may have started it less than kMarkMillis ago.
  if (m_bTimerArmed) KillTimer(kMarkTimer);
  m_bTimerArmed = 0;
  if (m_buyTip.GetSafeHwnd() != nullptr) m_buyTip.DestroyWindow();
  if (m_sellTip.GetSafeHwnd() != nullptr) m_sellTip.DestroyWindow();
}

void CBlockOrderQueue::RecalcLayout() {
  CBlockL2Scroll::RecalcLayout();
  const int h = m_nTitleHeight;
  // Two squares as high as the title, with one pixel between them for the separator OnDraw paints.
  // With right 300 and height 20, button 0 spans 280 to 300 and button 1 spans 259 to 279.
  m_rcCaptionButtons[0] = CRect(m_rcDraw.right - h, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + h);
  m_rcCaptionButtons[1] = CRect(m_rcDraw.right - 2 * h - 1, m_rcDraw.top, m_rcDraw.right - h - 1, m_rcDraw.top + h);
  UpdateScrollBar(TRUE);
}

void CBlockOrderQueue::CalcVisibleRows() {
  CBlockL2Scroll::CalcVisibleRows();
  // The number of cells on a line depends on the client width, so a new size means new lines, not
  // just another count of visible rows.
  RecalcColumns();
}

int CBlockOrderQueue::GetRowCount() {
  // Both sides scroll together, so the longer one sets the range; DrawSide stops early on the
  // shorter one.
  return static_cast<int>(std::max(m_buy.Lines().size(), m_sell.Lines().size()));
}

BOOL CBlockOrderQueue::SetStock(int stockId, const CBoard* board) {
  // Choosing the current stock again does nothing, so it does not reload the queues either.
  if (stockId == m_nStockId) return TRUE;
  CBlockWnd::SetStock(stockId, board);
  // Null for an unknown id; Refresh and RecalcColumns then leave the panel without lines.
  m_pGoods = GoodsFind(static_cast<SecurityId>(stockId));
  ResetContent();
  return TRUE;
}

bool CBlockOrderQueue::SyncSides(bool buy, bool sell, bool live) {
  COrderQueueSeries* s = Series();
  if (s == nullptr) return false;
  bool marks = false;
  // Sync stands left of the || so that it runs even when marks is already true; the other way
  // round the sell side could be skipped.
  if (buy) marks = m_buy.Sync(s->owner, s->book, m_nMarkMode, live) || marks;
  if (sell) marks = m_sell.Sync(s->owner, s->book, m_nMarkMode, live) || marks;
  return marks;
}

void CBlockOrderQueue::Refresh() {
  if (!IsLive()) return;
  ClearData();
  if (m_pGoods != nullptr) {
    m_pSeries = m_pGoods->GetSeries(22, 0, 0, 1);
    if (COrderQueueSeries* s = Series()) {
      // Fields 111 and 110 are the best buy and best sell price. They are remembered with the
      // book's times so that the next OnQuotesChanged reacts only to what changed after this full
      // sync.
      m_nLastBid = static_cast<std::uint32_t>(m_pGoods->GetFieldValue(111));
      m_nLastAsk = static_cast<std::uint32_t>(m_pGoods->GetFieldValue(110));
      m_nLastBidTime = s->book.bidTime;
      m_nLastAskTime = s->book.askTime;
      if (SyncSides(true, true, true)) StartMarkTimer();
    }
  }
  RecalcColumns();
  UpdateScrollBar(TRUE);
  CBlockL2Scroll::Refresh();
}

void CBlockOrderQueue::OnQuotesChanged() {
  const auto bid = m_pGoods != nullptr ? static_cast<std::uint32_t>(m_pGoods->GetFieldValue(111)) : 0u;
  const auto ask = m_pGoods != nullptr ? static_cast<std::uint32_t>(m_pGoods->GetFieldValue(110)) : 0u;
  COrderQueueSeries* s = Series();
  if (s == nullptr) return;
  // A side counts as changed when its best price or its book time moved. With neither side changed
  // the marks, lines and running timer stay as they are.
  if (bid == m_nLastBid && ask == m_nLastAsk && s->book.bidTime == m_nLastBidTime && s->book.askTime == m_nLastAskTime)
    return;
  bool marks = false;
  // Each side is synced on its own, since syncing the unchanged side again would apply its book's
  // marks a second time.
  if (bid != m_nLastBid || s->book.bidTime != m_nLastBidTime) {
    m_nLastBid = bid;
    m_nLastBidTime = s->book.bidTime;
    marks = SyncSides(true, false, true) || marks;
  }
  if (ask != m_nLastAsk || s->book.askTime != m_nLastAskTime) {
    m_nLastAsk = ask;
    m_nLastAskTime = s->book.askTime;
    marks = SyncSides(false, true, true) || marks;
  }
  // Sync changes the rows but not the lines, so this is still the count on screen; it has to be
  // read before RecalcColumns clears the lines.
  const int rowsBefore = GetRowCount();
  const int firstBefore = m_nFirstRow;
  RecalcColumns();
  if (GetRowCount() != rowsBefore) UpdateScrollBar(TRUE);
  // When the lines have shrunk past the scroll position the view returns to the top, as DrawSide
  // would otherwise paint nothing.
  if (m_nFirstRow >= GetRowCount()) m_nFirstRow = 0;
  if (m_nFirstRow != firstBefore) m_scrollBar.SetScrollPos(m_nFirstRow, TRUE);
  if (!m_bHidden) RepaintNow();
  if (marks) StartMarkTimer();
}

void CBlockOrderQueue::RepaintNow() {
  if (GetSafeHwnd() == nullptr) return;
  Invalidate();
  // UpdateWindow paints at once instead of waiting for the message queue to run empty, so
  // short-lived marks reach the screen promptly.
  UpdateWindow();
}

// Measures the columns from the widest values of both sides, then splits the rows into lines. The
// lines are cleared first, so without a stock, a window or a client area the panel has no rows
// until a later call can measure.
void CBlockOrderQueue::RecalcColumns() {
  m_buy.ClearLines();
  m_sell.ClearLines();
  if (m_pGoods == nullptr) return;
  m_nHighestPrice = 0;
  m_nHighestVolume = 0;
  // Fields 101 to 120 are the prices of the sell and buy levels and 601 to 620 their volumes; one
  // maximum over both sides gives the two halves equal column widths.
  for (int i = 0; i < 20; ++i) {
    m_nHighestPrice = std::max(m_nHighestPrice, static_cast<std::uint32_t>(m_pGoods->GetFieldValue(101 + i)));
    m_nHighestVolume = std::max(m_nHighestVolume, m_pGoods->GetFieldValue(601 + i));
  }
  // Estimates from the character width, kept when no device context can be used for measuring.
  m_nPriceWidth = 12 * CharWidth();
  m_nVolumeWidth = 8 * CharWidth();
  m_nCellWidth = 5 * CharWidth() + 2;
  m_nCellsPerLine = 1;
  if (m_rcClient.IsRectEmpty() || GetSafeHwnd() == nullptr) return;
  CWindowDC dc(this);
  const int label = TextWidth(&dc, TextFont(), "卖⑩  ") + 5;
  m_nPriceWidth =
      MeasurePriceWidth(&dc, m_nHighestPrice, NumberFont(), FractionFont(), GetPriceFormat(m_pGoods->GetId())) + label;
  // The volume is rounded to hands of 100 as it is for the width only: 12350 gives (12350 + 50) /
  // 100 = 124.
  m_nVolumeWidth = TextWidth(&dc, NumberFont(), Format("    %lld", static_cast<long long>((m_nHighestVolume + 50) / 100)));
  m_nCellWidth = TextWidth(&dc, NumberFont(), "10000") + 2;
  // Half the width, less the pixel of the centre line, divided into whole cells. A width of 401
  // with cells of 42 gives 200 / 42 = 4; at least one cell is kept so that a narrow panel still
  // gets order lines.
  m_nCellsPerLine = static_cast<std::int16_t>(std::max((m_rcClient.Width() - 1) / 2 / std::max(m_nCellWidth, 1), 1));
  m_buy.BuildLines(m_nCellsPerLine, m_bShowEmpty != 0, m_nMarkMode);
  m_sell.BuildLines(m_nCellsPerLine, m_bShowEmpty != 0, m_nMarkMode);
}

void CBlockOrderQueue::StartMarkTimer() {
  // Restarted on each change with marks, so the newest marks stay for the full time; as both sides
  // share the timer, older marks of the other side stay longer too.
  if (m_bTimerArmed && GetSafeHwnd() != nullptr) KillTimer(kMarkTimer);
  if (GetSafeHwnd() != nullptr) SetTimer(kMarkTimer, kMarkMillis);
  m_bTimerArmed = 1;
}

void CBlockOrderQueue::OnTimer(UINT_PTR id) {
  if (id != kMarkTimer) {
    CBlockL2Scroll::OnTimer(id);
    return;
  }
  // A Windows timer repeats until it is killed, and the marks need to be cleared only once.
  KillTimer(kMarkTimer);
  m_bTimerArmed = 0;
  const int rowsBefore = GetRowCount();
  // Clearing also rebuilds the lines, and there can be fewer of them because orders that left the
  // queue lose their cells. Hence the row count taken before and the scroll check after.
  m_buy.ClearMarks(m_bShowEmpty != 0, m_nMarkMode);
  m_sell.ClearMarks(m_bShowEmpty != 0, m_nMarkMode);
  if (GetRowCount() != rowsBefore) UpdateScrollBar(TRUE);
  if (m_nFirstRow >= GetRowCount() && m_nFirstRow != 0) {
    m_nFirstRow = 0;
    m_scrollBar.SetScrollPos(0, TRUE);
  }
  // The tips belong to partly filled marks, which are now gone.
  for (CTipBS* tip : {&m_buyTip, &m_sellTip}) {
    if (tip->GetSafeHwnd() != nullptr) tip->PostMessage(MsgTipShow, 0, 0);
  }
  RepaintNow();
}

BOOL CBlockOrderQueue::OnMenuCommand(UINT id, int arg) {
  if (id == kCaptionButtonCommand) {
    // Only the header lines of levels without a queue come or go, so the lines are rebuilt from
    // the existing rows without a sync.
    m_bShowEmpty = m_bShowEmpty ? 0 : 1;
    if (m_pGoods != nullptr) {
      m_buy.BuildLines(m_nCellsPerLine, m_bShowEmpty != 0, m_nMarkMode);
      m_sell.BuildLines(m_nCellsPerLine, m_bShowEmpty != 0, m_nMarkMode);
    }
    UpdateScrollBar(TRUE);
    RepaintNow();
    return TRUE;
  }
  if (id == kCaptionButtonCommand + 1) {
    // Cycles 1, 2, 0 and back to 1; a loaded mode outside the range comes back into it, as 7 gives
    // 8 % 3 = 2.
    m_nMarkMode = static_cast<std::uint8_t>((m_nMarkMode + 1) % 3);
    // Synced with live off: queues already shown come back plain instead of replaying the last
    // changes, and only newly added rows can carry marks and need the timer.
    if (Series() != nullptr && SyncSides(true, true, false)) StartMarkTimer();
    RecalcColumns();
    UpdateScrollBar(TRUE);
    RepaintNow();
  }
  return CBlockL2Scroll::OnMenuCommand(id, arg);
}

// Reads what SaveState writes, in the same order: version, stock id and, from version 2 on, the
// two settings. Data that ends early gives -1, other stream errors go on to the caller, and a
// non-zero result of the base is passed on unchanged.
int CBlockOrderQueue::LoadState(CBuffer& buffer, int key) {
  const int base = CBlockWnd::LoadState(buffer, key);
  if (base != 0) return base;
  std::int32_t id = 0;
  try {
    const std::uint16_t version = buffer.ReadShort();
    id = static_cast<std::int32_t>(buffer.ReadInt());
    if (version >= 2) {
      // Both bytes are read before either is stored, so data ending between them leaves both
      // settings as they were.
      const std::uint8_t showEmpty = buffer.ReadByte();
      const std::uint8_t mode = buffer.ReadByte();
      m_bShowEmpty = showEmpty;
      m_nMarkMode = mode;
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  if (GoodsFind(static_cast<SecurityId>(id)) == nullptr) id = 1;
  // Comes after the settings, because a change of stock refreshes the panel and builds its lines
  // with them.
  SetStock(id, nullptr);
  return 0;
}

void CBlockOrderQueue::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  // The version LoadState checks; a field added at the end needs a higher number and a matching
  // test there.
  buffer.WriteShort(2);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nStockId));
  buffer.WriteByte(m_bShowEmpty);
  buffer.WriteByte(m_nMarkMode);
}

void CBlockOrderQueue::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  const int top = m_rcDraw.top;
  const int titleBottom = top + m_nTitleHeight;
  FillTitleStrip(dc, CRect(m_rcDraw.left, top, m_rcDraw.right, titleBottom));
  CPen pen43(PS_SOLID, 1, Color(43));
  CPen pen44(PS_SOLID, 1, Color(44));
  CPen* oldPen = dc->SelectObject(&pen43);
  CFont* oldFont = dc->SelectObject(SmallTextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(Color(44));
  const int mid = (m_rcClient.left + m_rcClient.right) / 2;
  DrawLine(dc, mid, top, mid, m_rcDraw.bottom);
  const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  DrawText(dc, "委卖队列", CRect(m_rcClient.left, top, mid - 1, titleBottom), centred);
  DrawText(dc, "委买队列", CRect(mid + 1, top, m_rcClient.right, titleBottom), centred);
  dc->SelectObject(&pen44);
  const CPoint c0 = m_rcCaptionButtons[0].CenterPoint();
  const CPoint c1 = m_rcCaptionButtons[1].CenterPoint();
  DrawSmallGlyph(dc, c0.x, c0.y, m_bShowEmpty ? 2 : 3);
  DrawSmallGlyph(dc, c1.x, c1.y, m_nMarkMode == 1 ? 0 : m_nMarkMode == 2 ? 4 : 1);
  dc->SelectObject(&pen43);
  // The separators stand one pixel left of each button, in the gap RecalcLayout leaves.
  for (const CRect& b : {m_rcCaptionButtons[0], m_rcCaptionButtons[1]}) DrawLine(dc, b.left - 1, top, b.left - 1, titleBottom);
  DrawLine(dc, m_rcDraw.left, m_rcClient.top - 1, m_rcDraw.right, m_rcClient.top - 1);
  DrawDottedRows(dc, m_rcClient.left, m_rcClient.right, m_rcClient.top + m_nRowHeight, m_nRowHeight, m_nVisibleRows,
                 Color(43));
  // The old font and pen go back before pen43 and pen44 are destroyed at the end of the method,
  // since a GDI object must not be deleted while selected.
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
  // One pixel is kept for the centre line: a client area from 0 to 401 has mid 200 and half 200,
  // so the sides span 0 to 200 and 201 to 401.
  const int half = (m_rcClient.right - m_rcClient.left - 1) / 2;
  DrawSide(dc, CRect(m_rcClient.left, m_rcClient.top, m_rcClient.left + half, m_rcClient.bottom), m_sell);
  DrawSide(dc, CRect(mid + 1, m_rcClient.top, mid + 1 + half, m_rcClient.bottom), m_buy);
}

// Paints the visible lines of one side by their offset: -1 a level's header, -2 its filled line,
// otherwise a run of order cells. It relies on the transparent background mode OnDraw has set.
void CBlockOrderQueue::DrawSide(CDC* dc, const CRect& rect, COrderQueueSide& side) {
  const std::vector<QueueLine>& lines = side.Lines();
  const int count = static_cast<int>(lines.size());
  if (m_pGoods == nullptr || m_nFirstRow >= count) return;
  const SecurityId id = m_pGoods->GetId();
  const bool buy = side.IsBuy();
  CTipBS& tip = buy ? m_buyTip : m_sellTip;
  const char* letter = buy ? "买" : "卖";
  const COLORREF sideColor = Color(buy ? kColorRise : kColorFall);
  const bool raw = IsIndexId(id) || IsBondId(id);
  CFont* oldFont = dc->SelectObject(TextFont());
  bool tipShown = false;
  COrderQueueRow row;
  int rowLevel = -1;
  const int end = std::min(m_nFirstRow + m_nVisibleRows, count);
  for (int i = m_nFirstRow; i < end; ++i) {
    const QueueLine& line = lines[static_cast<std::size_t>(i)];
    const int top = rect.top + (i - m_nFirstRow) * m_nRowHeight;
    CRect lineRect(rect.left, top, rect.right, top + m_nRowHeight);
    // The lines of a level follow one another, so the row is copied once per level and not once
    // per line.
    if (line.level != rowLevel) {
      rowLevel = line.level;
      row = side.FindRow(side.LevelPrice(line.level));
    }
    if (line.offset == -1) {
      CRect fill = lineRect;
      // Leaves the top pixel free for the dotted line OnDraw has drawn there; the first visible
      // row has none.
      if (i != m_nFirstRow) fill.top += 1;
      dc->FillSolidRect(&fill, 0x333333);
      dc->SetTextColor(Color(8));
      DrawText(dc, std::string(letter) + CircledDigit(line.level), CRect(rect.left + 2, top, rect.right, lineRect.bottom),
               DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      CFieldCell cell;
      cell.id = id;
      // The field number is the same for each level and both sides; the value shown is the preset
      // one of this level.
      cell.fieldId = 111;
      cell.preset.SetValue(side.LevelPrice(line.level));
      cell.SetRect(rect.left + 2, top, rect.left + 2 + m_nPriceWidth, lineRect.bottom);
      cell.DrawField(dc, false, false);
      CFieldCell volume;
      volume.id = id;
      volume.fieldId = 611;
      volume.preset.SetValue(side.LevelVolume(line.level));
      volume.SetRect(rect.left + 2 + m_nPriceWidth, top, rect.left + 2 + m_nPriceWidth + m_nVolumeWidth, lineRect.bottom);
      volume.DrawField(dc, false, false);
      // FindRow gives an empty row for a level without a queue, which then shows price and volume
      // only. The count is tested because it divides the volume below.
      if (row.queue.price != 0 && row.queue.orderCount != 0) {
        int x = volume.rect.right;
        // Draws one piece and moves x by its width in the font just selected, so the next piece
        // follows directly.
        auto piece = [&](const std::string& text, CFont* font, COLORREF color) {
          dc->SelectObject(font);
          dc->SetTextColor(color);
          DrawText(dc, text, CRect(x, top, rect.right, lineRect.bottom), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
          x += dc->GetTextExtent(text).cx;
        };
        // Average order size in tenths of a hand, rounded: 12345 shares in 7 orders give 1763,
        // then (1763 + 5) / 10 = 176, shown as 17.6.
        const std::int64_t a = (side.LevelVolume(line.level) / row.queue.orderCount + 5) / 10;
        piece(Format("     %d", row.queue.orderCount), NumberFont(), Color(15));
        piece("单", TextFont(), Color(8));
        piece(Format("     %lld.%lld", static_cast<long long>(a / 10), static_cast<long long>(a % 10)), NumberFont(),
              Color(15));
        piece("手/单", TextFont(), Color(8));
      }
      continue;
    }
    if (row.queue.price == 0) continue;
    if (line.offset == -2) {
      CRect box = lineRect;
      box.DeflateRect(1, 1);
      CBrush hatch(HS_DIAGCROSS, ScaleColor(Color(8), 1, 3));
      // A hatch brush paints its gaps only in opaque mode; transparent mode is set again for the
      // text.
      dc->SetBkMode(OPAQUE);
      dc->SetBkColor(Color(0));
      dc->FillRect(&box, &hatch);
      dc->SetBkMode(TRANSPARENT);
      dc->SelectObject(TextFont());
      dc->SetTextColor(Color(8));
      DrawText(dc, "已成交", box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      const int limit = box.left + dc->GetTextExtent("已成交").cx + 4;
      const int e = static_cast<int>(row.filled.size());
      // Runs from the newest entry at the right edge leftwards and stops at the label, so the
      // oldest fills are the ones left out. With right 200 and cells of 40, the last three start
      // at 158, 118 and 78.
      for (int k = e - 1; k >= 0; --k) {
        const int left = rect.right - m_nCellWidth * (e - k) - 2;
        if (left < limit) break;
        const OrderCell& c = row.filled[static_cast<std::size_t>(k)];
        const COLORREF color = c.mark == 2 ? ScaleColor(sideColor, 5, 6) : Color(8);
        DrawVolumeValue(dc, c.volume, CRect(left, top, left + m_nCellWidth, lineRect.bottom), color, NumberFont(),
                        SmallNumberFont(), raw, c.volume < 10000);
      }
      continue;
    }
    const int cellCount = static_cast<int>(row.cells.size());
    for (int j = 0; j < m_nCellsPerLine && line.offset + j < cellCount; ++j) {
      const OrderCell& c = row.cells[static_cast<std::size_t>(line.offset + j)];
      // The grid ends at the same right edge as the filled line but fills from the left, so a
      // short last line leaves its gap on the right.
      const int left = rect.right - (m_nCellsPerLine - j) * m_nCellWidth - 2;
      const CRect cell(left, top, left + m_nCellWidth, lineRect.bottom);
      CRect shrunk(cell.left, cell.top + 2, cell.right, cell.bottom - 2);
      // Volume 0 is the cell that stands for orders counted but not sent; it gets dots only in
      // queues of more than 50 orders.
      if (c.volume == 0) {
        if (row.queue.orderCount > 50) {
          dc->SelectObject(SmallTextFont());
          dc->SetTextColor(sideColor);
          DrawText(dc, "......", cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        }
        continue;
      }
      COLORREF color = sideColor;
      switch (c.mark) {
        case 1: color = Color(8); break;
        case 3:
          dc->FillSolidRect(&shrunk, Color(15));
          color = Color(0);
          break;
        case 4: dc->FillSolidRect(&shrunk, Color(1)); break;
        case 2:
          if (row.queue.detailC != 0 && tip.GetSafeHwnd() != nullptr) {
            const int fill = row.queue.detailC;
            // The head fill in hands without trailing zeros: 1200 gives 12, 1250 gives 12.5 and
            // 1205 gives 12.05.
            const std::string text = fill % 100 == 0 ? Format("成交 %d", fill / 100)
                                     : fill % 10 == 0 ? Format("成交 %d.%d", fill / 100, fill / 10 % 10)
                                                      : Format("成交 %d.%02d", fill / 100, fill % 100);
            CPoint at(cell.right - CharWidth() * (static_cast<int>(text.size()) + 2),
                      cell.top - CharHeight() - CharWidth() - 4);
            // The cell is in client coordinates, while the tip is placed on the screen.
            ClientToScreen(&at);
            tip.SetText(text, at.x, at.y);
            tipShown = true;
          }
          [[fallthrough]];
        default:
          // Large orders get a blue background, the larger limit tested first. Marks 1, 3 and 4
          // leave the switch earlier, so their own look is kept.
          if (c.volume >= 500000) dc->FillSolidRect(&shrunk, 0x993333);
          else if (c.volume >= 100000) dc->FillSolidRect(&shrunk, 0x663333);
          break;
      }
      DrawVolumeValue(dc, c.volume, cell, color, NumberFont(), SmallNumberFont(), raw, c.volume < 10000);
    }
  }
  dc->SelectObject(oldFont);
  // With no partly filled order among the painted lines, a tip from an earlier paint has nothing
  // to point at.
  if (!tipShown && tip.GetSafeHwnd() != nullptr) tip.PostMessage(MsgTipShow, 0, 0);
}
