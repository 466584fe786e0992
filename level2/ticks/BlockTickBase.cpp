/*
 * Keeps a grid of rows placed over one series of the day's records, live or in replay. SetStock
 * and Refresh bind the series through TakeSeries; OnQuotesChanged and OnReplayData then take in
 * new records, move the window along if it showed the last one, and call RecomputeMaxima,
 * OnNewRecords and the repaint in that order. Setting m_nFirstRow to -1 before UpdateEndIndex is
 * the shared way to say "follow the end". Scrolling and layout changes also pass through
 * UpdateEndIndex, and the request to the series is computed from the window it leaves.
 */
#include "level2/ticks/BlockTickBase.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/ValueDraw.h"
#include "level2/base/L2Paint.h"
#include "net/series/ReplaySeries.h"
#include "net/series/TickSeries.h"
#include "panels/base/PanelHost.h"
#include "platform/ui/Dc.h"

namespace {
// The clock before the page sets one: the open.
constexpr int kReplayOpenTime = 93000;
}  // namespace

CBlockTickBase::CBlockTickBase(IPanelPageNode* node, std::uint16_t seriesKind)
    : CBlockL2Scroll(node), m_nSeriesKind(seriesKind) {
  m_nFollowFlags |= 1;
  m_nFirstRow = -1;
  m_bReplayCapable = TRUE;
}

CTickSeries* CBlockTickBase::Series() const { return dynamic_cast<CTickSeries*>(m_pSeries); }

// In replay the count comes from the day's replay series at the clock, not from the store. Kind 13
// counts ticks, other kinds count trades, and a clock still at 0 is read as 93000.
int CBlockTickBase::SeriesTotal() const {
  CTickSeries* s = Series();
  if (s == nullptr) return 0;
  if (!m_bInReplay) return s->store.total;
  auto* day = dynamic_cast<CReplaySeries*>(m_pReplaySeries);
  if (day == nullptr) return 0;
  const int clock = m_nReplayTime != 0 ? m_nReplayTime : kReplayOpenTime;
  return m_nSeriesKind == 13 ? day->TicksEnd(clock) : day->TradesEnd(clock);
}

// In replay the store may hold records later than the clock, so m_nRecordCount caps it: with
// store.end 500 and 320 records up to the clock the result is 320; live it is 500.
int CBlockTickBase::HeldEnd() const {
  CTickSeries* s = Series();
  if (s == nullptr) return 0;
  return m_bInReplay ? std::min(s->store.end, m_nRecordCount) : s->store.end;
}

std::int32_t CBlockTickBase::ReferencePrice(const CGoods& goods) const {
  return static_cast<std::int32_t>(goods.GetFieldValue(0));
}

void CBlockTickBase::ResetContent() {
  m_nRefPrice = 1000;
  m_nRecordCount = 0;
}

BOOL CBlockTickBase::SetStock(int stockId, const CBoard* board) {
  if (stockId == m_nStockId) return TRUE;
  // In replay the new stock's day is replayed at the same clock, without live records between.
  const int old = m_nStockId;
  CBlockWnd::SetStock(stockId, board);
  // Zeroes the count before the refresh, so a stock that GoodsFind does not return leaves no
  // records counted from the previous one.
  ResetContent();
  MoveReplayTo(old);
  Refresh();
  return TRUE;
}

void CBlockTickBase::UpdateEndIndex() {
  CTickWindow w{m_nFirstRow, m_nVisibleRows, m_nRecordCount, m_nEndIndex};
  w.UpdateEndIndex();
  m_nFirstRow = w.firstRow;
  m_nEndIndex = w.endIndex;
}

int CBlockTickBase::RequestStartIndex() const {
  CTickSeries* s = Series();
  const CTickWindow w{m_nFirstRow, m_nVisibleRows, m_nRecordCount, m_nEndIndex};
  return s != nullptr ? w.RequestStartIndex(*s) : w.RequestStartIndex(false, 0);
}

void CBlockTickBase::SetRequestStart(bool force) {
  if (CTickSeries* s = Series()) s->RequestFrom(RequestStartIndex(), force);
}

// The visible range can run ahead of the records that have arrived, so drawing code must test this
// before it dereferences Record(index).
bool CBlockTickBase::IsHeld(int index) const {
  CTickSeries* s = Series();
  return s != nullptr && index >= s->WindowStore().start && index < s->WindowStore().end && index < HeldEnd() &&
         s->store.At(index) != nullptr;
}

// The count is set before RecomputeMaxima because in replay HeldEnd is capped by it. The first row
// is set to -1 only afterwards, since the maxima may change the grid and with it the number of
// visible rows. Storing updateCount keeps the next OnQuotesChanged from treating the same records
// as new.
void CBlockTickBase::TakeSeries(CGoods& goods) {
  m_nRefPrice = ReferencePrice(goods);
  m_pSeries = goods.GetSeries(m_nSeriesKind, 0, 0, 1);
  if (Series() == nullptr) return;
  m_nSeriesValue = m_pSeries->updateCount;
  if (auto* day = dynamic_cast<CReplaySeries*>(m_pReplaySeries)) m_nReplayStamp = day->Stamp();
  m_nRecordCount = SeriesTotal();
  RecomputeMaxima();
  m_nFirstRow = -1;
  UpdateEndIndex();
  UpdateScrollBar(TRUE);
}

void CBlockTickBase::Refresh() {
  if (m_bInReplay) {
    // The day's records come through the replay series: nothing is asked here.
    ClearData();
    if (CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) TakeSeries(*goods);
    return;
  }
  if (!IsLive()) return;
  ClearData();
  if (CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) {
    // The series must be taken first: the start of the request depends on the first row and the
    // count that TakeSeries sets.
    TakeSeries(*goods);
    if (Series() != nullptr) SetRequestStart(true);
  }
  CBlockL2Scroll::Refresh();
}

void CBlockTickBase::EnterReplay() {
  CBlockWnd::EnterReplay();
  if (m_nReplayTime == 0) m_nReplayTime = kReplayOpenTime;
  Refresh();
  if (!m_bHidden && GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockTickBase::SetReplayTime(int hhmmss) {
  m_nReplayTime = hhmmss;
  // A moved clock changes the count even when the day's data did not change, so the remembered
  // stamp is dropped to get past the equality test in OnReplayData.
  m_nReplayStamp = -1;
  OnReplayData();
}

void CBlockTickBase::LeaveReplay() {
  m_nReplayTime = 0;
  m_nReplayStamp = -1;
  CBlockWnd::LeaveReplay();
}

void CBlockTickBase::OnReplayData() {
  auto* day = dynamic_cast<CReplaySeries*>(m_pReplaySeries);
  if (day == nullptr || Series() == nullptr || day->Stamp() == m_nReplayStamp) return;
  m_nReplayStamp = day->Stamp();
  // The old count tells whether the end was on screen. The second half of the test below covers a
  // clock moved back: a window ending at 150 is past the end once the count drops to 120, so it is
  // moved to the new end.
  const int oldCount = m_nRecordCount;
  m_nRecordCount = SeriesTotal();
  // The list follows the clock while its last record is on screen.
  if (oldCount == m_nEndIndex || m_nEndIndex > m_nRecordCount) {
    m_nFirstRow = -1;
    UpdateEndIndex();
  }
  UpdateScrollBar(TRUE);
  m_scrollBar.SetScrollPos(std::max(m_nFirstRow, 0), TRUE);
  RecomputeMaxima();
  OnNewRecords();
  if (!m_bHidden && GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockTickBase::OnQuotesChanged() {
  if (m_bInReplay) {
    OnReplayData();
    return;
  }
  CTickSeries* s = Series();
  if (s == nullptr || s->updateCount == m_nSeriesValue) return;
  m_nSeriesValue = s->updateCount;
  if (CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) m_nRefPrice = ReferencePrice(*goods);
  // Compared with m_nEndIndex before the new total replaces it. With 500 records and the window
  // ending at 500, three more move the window to 503; a window ending at 480 was scrolled up and
  // stays.
  const int oldCount = m_nRecordCount;
  const int oldFirst = m_nFirstRow;
  m_nRecordCount = SeriesTotal();
  if (oldCount == m_nEndIndex) {
    m_nFirstRow = -1;
    UpdateEndIndex();
  }
  if (m_nRecordCount != oldCount) UpdateScrollBar(TRUE);
  if (m_nFirstRow != oldFirst) m_scrollBar.SetScrollPos(m_nFirstRow, TRUE);
  const CTickWindow w{m_nFirstRow, m_nVisibleRows, m_nRecordCount, m_nEndIndex};
  // The count and scroll bar are already current here; only the measuring and repaint are skipped
  // when the list is hidden or the stored records miss the window.
  if (m_bHidden || !w.OnScreen(s->WindowStore().start, s->WindowStore().end)) return;
  RecomputeMaxima();
  OnNewRecords();
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockTickBase::OnScrolled() {
  UpdateEndIndex();
  SetRequestStart(false);
}

void CBlockTickBase::Rescroll() {
  const int oldFirst = m_nFirstRow;
  // Must be tested before UpdateEndIndex overwrites m_nEndIndex, or a list resting at the end
  // would lose its place there.
  if (m_nEndIndex == m_nRecordCount) m_nFirstRow = -1;
  UpdateEndIndex();
  UpdateScrollBar(FALSE);
  if (m_nFirstRow != oldFirst) SetRequestStart(false);
}

void CBlockTickBase::ApplyGrid(int columns, int rowsPerColumn) {
  // RecomputeMaxima can lead here on each update, so an unchanged grid must not disturb the scroll
  // position or ask for records again.
  if (columns == m_nColumns && rowsPerColumn == m_nRowsPerColumn) return;
  m_nColumns = columns;
  m_nRowsPerColumn = rowsPerColumn;
  m_nVisibleRows = columns * rowsPerColumn;
  Rescroll();
}

// A width of 600 with columns 60, 70 and 60 and extra 8 gives 600 / 198 = 3 columns and a gap of
// (200 - 190) / 2 = 5. The lower bound of one column also keeps the later divisions by the column
// count valid.
void CBlockTickBase::LayoutColumns(int timeWidth, int priceWidth, int volumeWidth, int extra) {
  m_nTimeWidth = timeWidth;
  m_nPriceWidth = priceWidth;
  m_nVolumeWidth = volumeWidth;
  const int width = m_rcClient.Width();
  const int columns = std::max(width / (timeWidth + volumeWidth + priceWidth + extra), 1);
  m_nGap = std::max((width / columns - timeWidth - volumeWidth - priceWidth) / 2, 4);
  const int rows = std::max(m_nRowHeight > 0 ? m_rcClient.Height() / m_nRowHeight : 1, 1);
  ApplyGrid(columns, rows);
}

// Edges are interpolated over the whole width, so neighbouring columns share an edge and rounding
// does not add up: 100 pixels in 3 columns split at 33 and 66. With 20 rows per column, k = 45 is
// column 2, row 5.
CRect CBlockTickBase::CellRect(int k) const {
  const int c = k / std::max(m_nRowsPerColumn, 1);
  const int r = k % std::max(m_nRowsPerColumn, 1);
  const int left = (c * m_rcClient.right + (m_nColumns - c) * m_rcClient.left) / m_nColumns;
  const int right = ((c + 1) * m_rcClient.right + (m_nColumns - c - 1) * m_rcClient.left) / m_nColumns;
  const int top = m_rcClient.top + r * m_nRowHeight;
  return CRect(left, top, right, top + m_nRowHeight);
}

void CBlockTickBase::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_TRADE_HIGHLIGHT) {
    if (!m_bHidden && GetSafeHwnd() != nullptr) {
      Invalidate();
      UpdateWindow();
    }
    return;
  }
  CBlockL2Scroll::OnNotify(message, wParam, lParam);
}

int CBlockTickBase::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  std::int32_t id = 0;
  const int result = l2::ReadStockRecord(*this, buffer, key, version, id);
  // A nonzero result is passed on and the current stock stays.
  if (result != 0) return result;
  SetStock(id, nullptr);
  return 0;
}

void CBlockTickBase::SaveState(CBuffer& buffer, int key) { l2::WriteStockRecord(*this, buffer, key, m_nStateVersion); }

void CBlockTickBase::LayoutTimePriceVolume(std::uint32_t highestPrice, std::uint32_t highestVolume) {
  if (GetSafeHwnd() == nullptr) return;
  CWindowDC dc(this);
  CFont* old = dc.SelectObject(l2::NumberFont());
  const SecurityId id = static_cast<SecurityId>(m_nStockId);
  const int price = MeasurePriceWidth(&dc, highestPrice, l2::NumberFont(), l2::FractionFont(), GetPriceFormat(id)) + 10;
  const int volume = dc.GetTextExtent(l2::Format("%lld", static_cast<long long>(SharesToLots(highestVolume, id)))).cx +
                     2 * l2::SmallCharWidth() + 10;
  const int time = dc.GetTextExtent("00:00:00").cx + 2;
  dc.SelectObject(old);
  LayoutColumns(time, price, volume, 8);
}
