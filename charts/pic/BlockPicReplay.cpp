// Replaying the trading day: the chart's bars from the stock's day cut at the page's replay clock,
// the indicators computed afresh over them.
#include <algorithm>
#include <vector>

#include "calc/BarRecords.h"
#include "charts/pic/BlockPic.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/series/BarSeries.h"
#include "net/series/MinuteSeries.h"
#include "net/series/ReplaySeries.h"
#include "net/series/TickSeries.h"

namespace {
// The clock before the page sets one: the open.
constexpr int kReplayOpen = 93000;

CReplaySeries* DayOf(CGoodsSeries* series) { return dynamic_cast<CReplaySeries*>(series); }
}  // namespace

void CBlockPic::EnterReplay() {
  CBlockWnd::EnterReplay();
  if (m_nReplayTime == 0) m_nReplayTime = kReplayOpen;
  // The bars before today stay the chart's own series': it goes on asking for them.
  if (IsKLine() && m_pSeries != nullptr) m_pSeries->RequestFrom(GetRequestCount(), true);
  FillReplay();
  Repaint();
}

void CBlockPic::SetReplayTime(int hhmmss) {
  m_nReplayTime = hhmmss;
  FillReplay();
  if (!m_bHidden) Repaint();
}

void CBlockPic::LeaveReplay() {
  m_nReplayTime = 0;
  m_nReplayStamp = -1;
  CBlockWnd::LeaveReplay();
}

void CBlockPic::OnReplayData() {
  CReplaySeries* day = DayOf(m_pReplaySeries);
  if (day == nullptr) return;
  const bool seriesMoved = m_pSeries != nullptr && m_pSeries->updateCount != m_nSeriesValue;
  if (day->Stamp() == m_nReplayStamp && !seriesMoved) return;
  FillReplay();
  if (!m_bHidden) Repaint();
}

void CBlockPic::FillReplay() {
  CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  if (goods == nullptr) return;
  if (m_pSeries == nullptr) {
    TakeSeries(*goods);
    if (IsKLine() && m_pSeries != nullptr) m_pSeries->RequestFrom(GetRequestCount(), true);
  }
  if (m_pSeries == nullptr) return;
  CReplaySeries* day = DayOf(m_pReplaySeries);
  TakeReferencePrices(goods);
  m_nReplayStamp = day != nullptr ? day->Stamp() : 0;
  m_nSeriesValue = m_pSeries->updateCount;
  const int clock = m_nReplayTime != 0 ? m_nReplayTime : kReplayOpen;
  std::vector<CKLineBar> display;
  switch (m_nKind) {
    case kChartTicks:
      m_nBarCount = day != nullptr ? std::clamp(day->TicksEnd(clock), 0, kMaxChartBars) : 0;
      break;
    case kChartMinuteBars:
    case kChartDayBars:
      if (auto* bars = dynamic_cast<CBarSeries*>(m_pSeries)) {
        display = bars->DisplayWithToday(day != nullptr ? day->MinuteBars(clock) : std::vector<CHistoryMinuteRecord>{});
        // The bars the server has and the chart has not loaded stay in front of the loaded ones.
        const int unloaded = std::max(m_pSeries->GetCount() - static_cast<int>(bars->Display().size()), 0);
        m_nBarCount = std::clamp(unloaded + static_cast<int>(display.size()), 0, kMaxChartBars);
      }
      break;
    default:
      m_nBarCount = ComputeBarCount();
      break;
  }
  // Fresh records and indicator columns: what the live chart held after the clock goes.
  AllocBars();
  if (m_nEndShown > m_nBarCount || m_nEndShown == 0) m_nEndShown = m_nBarCount;
  switch (m_nKind) {
    case kChartTicks:
      m_nEndValid = m_nBarCount;
      m_nFirstValid = day != nullptr && day->Ticks() != nullptr ? std::clamp(day->Ticks()->store.start, 0, m_nEndValid) : 0;
      if (day != nullptr && day->Ticks() != nullptr) FillTicks(*day->Ticks(), m_nEndValid);
      break;
    case kChartIntraday: {
      const int mpd = GetMinutesPerDay();
      const int days = m_pDaySeries != nullptr ? m_pDaySeries->GetCount() : 0;
      const int cut = day != nullptr ? std::min(day->MinutesEnd(clock), mpd) : 0;
      m_nFirstValid = m_pDaySeries != nullptr ? std::max(0, (days - m_pDaySeries->GetHeldCount()) * mpd) : 0;
      m_nEndValid = std::min(days * mpd + cut, m_nBarCount);
      if (day != nullptr && day->Minutes() != nullptr) FillIntraday(*day->Minutes(), cut);
      // The day's range so far, not the whole day's.
      m_dDayHigh = m_dDayLow = 0;
      for (int i = std::max(days * mpd, m_nFirstValid); i < m_nEndValid; ++i) {
        const double price = GetBarClose(i);
        if (price <= 0) continue;
        m_dDayHigh = std::max(m_dDayHigh, price);
        m_dDayLow = m_dDayLow == 0 ? price : std::min(m_dDayLow, price);
      }
      break;
    }
    case kChartMinuteBars:
    case kChartDayBars:
      m_nEndValid = m_nBarCount;
      m_nFirstValid = m_nBarCount - std::min(static_cast<int>(display.size()), m_nBarCount);
      FillKLines(display);
      break;
    default:
      ComputeValidRange();
      FillPastDay(goods);
      break;
  }
  if (m_nCursor >= m_nEndValid) m_nCursor = m_nEndValid > m_nFirstValid ? m_nEndValid - 1 : -1;
  ScrollToCursor();
  m_nFirstChanged = m_nFirstValid;
  FinishFill(m_nFirstValid, m_nEndValid, false);
}
