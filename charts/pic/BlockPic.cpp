/*
 * Keeps a chart's records as raw bytes, sized by data kind, with two half-open index ranges over
 * them: the valid bars, which hold data, and the shown window. Refresh takes the series, counts,
 * allocates, finds the valid range, scrolls, fills and then requests, in that order because later
 * steps read what earlier ones set. OnQuotesChanged compares the series' update counters with the
 * stamps from the last pass and, when one moved, refills while keeping the window in place where
 * it can. In replay both hand over to the replay functions. The remaining code names periods and
 * skins and manages the owned panes.
 */
#include "charts/pic/BlockPic.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <fmt/format.h>

#include "calc/model/QRIndBase.h"
#include "charts/pic/ChartHost.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsSeries.h"
#include "core/goods/GoodsTable.h"
#include "net/series/MinuteSeries.h"
#include "net/series/TickSeries.h"
#include "platform/sys/Profile.h"

// One static shared by every chart: GetRequestCount writes it through the returned reference, so
// it holds the count of whichever chart asked last.
std::int32_t& LastRequestedCount() {
  static std::int32_t count = 0;
  return count;
}

CBlockPic::CBlockPic(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = 21;
  m_bReplayCapable = TRUE;
  m_nFollowFlags = 1;
  m_nStockId = 600000;
  AddWndEventCaps();
  InstallInteraction();
  m_bShowGaps = GetProfileInt("BlockPic", "bShowTKLine", 0);
  m_pInfoStrip = ChartHost().CreateInfoStrip(this);
  if (m_pInfoStrip != nullptr) {
    m_pInfoStrip->FollowStock(m_nStockId);
    // A borrowed pointer into the strip owned by m_pInfoStrip; it stays null when the host makes
    // no strip.
    m_pInfoList = m_pInfoStrip.get();
  }
}

void CBlockPic::AddWndEventCaps() {
  for (int event : {1, 4}) m_eventCaps.push_back({event, 1, {1, 0, 0, 0}});
}

CBlockPic::~CBlockPic() {
  ClearOverlays();
  m_pMainInd.reset();
  m_arrSplitters.clear();
  // The panes point back to this chart, so they go while it and its bar buffer still exist.
  DeleteAllPanes();
  m_pBars.reset();
  ClearSysIndicators();
  CBlockPic::ClearData();
}

// A sub-period of -1 means the user's own length, read from the profile on each call; kinds or day
// sub-periods without a label give an empty string.
std::string CBlockPic::GetPeriodName(std::uint16_t kind, std::int16_t sub) {
  switch (kind) {
    case kChartIntraday: return "即时";
    case kChartPastDay: return "历史";
    case kChartTicks: return "每笔";
    case kChartMinuteBars: return fmt::format("{}分钟", sub == -1 ? GetProfileInt("System", "MultiMin", 3) : sub);
    case kChartDayBars:
      switch (sub) {
        case 0:
        case 1: return "日线";
        case 2: return "周线";
        case 3: return "月线";
        case 4: return "季线";
        case 5: return "半年线";
        case 6: return "年线";
        case -1: {
          const int n = GetProfileInt("System", "MultiDay", 10);
          // The sign picks the prefix and is then dropped: 10 gives "正10日", while -5 gives "反5日".
          return n > 0 ? fmt::format("正{}日", n) : fmt::format("反{}日", -n);
        }
        default: return {};
      }
    default: return {};
  }
}

// Day sub-periods 1 to 4 pass through unchanged and -1 becomes 10; minute bars give 6 whatever
// their length, and kinds that are not K-lines give 0.
int CBlockPic::GetEnginePeriod(std::uint16_t kind, std::int16_t sub) {
  if (kind == kChartDayBars) {
    if (sub >= 1 && sub <= 4) return sub;
    return sub == -1 ? 10 : 5;
  }
  return kind == kChartMinuteBars ? 6 : 0;
}

// Bytes per record. AllocBars sizes the buffer with it and GetBarAverage steps by it, so a size
// must change together with the code that reads and writes that record.
int CBlockPic::RecordSize(std::uint16_t kind) {
  switch (kind) {
    case kChartTicks: return 40;
    case kChartIntraday: return 444;
    case kChartPastDay: return 36;
    default: return 180;
  }
}

std::string CBlockPic::GetSkinGroupName() const {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  // An unknown stock counts as level 2, which has no stem: the group is then plain "CurPic" or
  // "HisPic", while level 1 on an intraday chart gives "L1CurPic".
  const int level = goods != nullptr ? goods->levelFlag : 2;
  const char* stem = level == 0 ? "Index" : level == 1 ? "L1" : level == 3 ? "GZQH" : "";
  return fmt::format("{}{}", stem, IsIntraday() ? "CurPic" : "HisPic");
}

int CBlockPic::GetMinutesPerDay() const {
  // The leading :: reaches the free function, which this member's name would otherwise hide.
  return ::GetMinutesPerDay(static_cast<SecurityId>(m_nStockId), static_cast<std::uint32_t>(m_nPastDate));
}

std::string& CBlockPic::GetTitle(std::string& out) {
  out.clear();
  return out;
}

// Bar buffer.

void CBlockPic::AllocBars() {
  m_pBars.reset();
  // The 100 spare records let new bars arrive without a new buffer: 240 bars give room for 340,
  // and OnQuotesChanged allocates again once the count passes the capacity.
  m_nBarCapacity = std::clamp(m_nBarCount, 0, kMaxChartBars) + 100;
  const std::size_t bytes = static_cast<std::size_t>(m_nBarCapacity) * static_cast<std::size_t>(RecordSize(m_nKind));
  // The trailing parentheses zero the buffer, so records not yet filled read as zeros.
  m_pBars.reset(new std::uint8_t[bytes]());
  if (IsKLine()) {
    m_calcVtc.Alloc(m_nBarCapacity);
    // This calculator is handed the buffer's address, so it must be set up again after each
    // reallocation.
    m_calcTwr.Alloc(m_pBars.get(), m_nBarCapacity);
    if (m_pMainInd) m_pMainInd->Alloc(m_nBarCapacity);
    m_mainRunState.Reset();
  }
  for (auto& pane : m_arrPanes) pane->AllocIndicator();
  ++m_nDataVersion;
}

// The accessors pass m_nKind along because the place of a field depends on the record layout; the
// index counts records from the start of the buffer.
std::uint32_t CBlockPic::GetBarTime(int i) const { return CQRIndBase::GetTime(m_pBars.get(), i, m_nKind); }
double CBlockPic::GetBarOpen(int i) const { return CQRIndBase::GetOpen(m_pBars.get(), i, m_nKind); }
double CBlockPic::GetBarHigh(int i) const { return CQRIndBase::GetHigh(m_pBars.get(), i, m_nKind); }
double CBlockPic::GetBarLow(int i) const { return CQRIndBase::GetLow(m_pBars.get(), i, m_nKind); }
double CBlockPic::GetBarClose(int i) const { return CQRIndBase::GetClose(m_pBars.get(), i, m_nKind); }
double CBlockPic::GetBarVolume(int i) const { return CQRIndBase::GetVolume(m_pBars.get(), i, m_nKind); }

double CBlockPic::GetBarAverage(int i) const {
  if (!m_pBars) return 0;
  int offset;
  if (m_nKind == kChartIntraday)
    offset = 16;
  else if (m_nKind == kChartPastDay)
    offset = 12;
  else
    return 0;
  double v;
  // Copied bytewise because the double may be unaligned: past-day record 2 has its average at byte
  // 2 * 36 + 12 = 84, not a multiple of 8.
  std::memcpy(&v, m_pBars.get() + static_cast<std::size_t>(i) * RecordSize(m_nKind) + offset, sizeof v);
  return v;
}

// Returns the negated number of newest bars needed to reach back to the first shown one, at least
// a full window. With 500 bars, 100 visible and the first shown at 380 it gives -120; at 450 the
// 50 is raised and it gives -100. Other kinds return 0 and leave the shared count alone.
int CBlockPic::GetRequestCount() {
  if (!IsKLine()) return 0;
  int n = m_nBarCount - m_nFirstShown;
  if (n < 0) n = 0;
  n = std::max(n, m_nVisible);
  LastRequestedCount() = n;
  return -n;
}

// Data.

void CBlockPic::TakeReferencePrices(CGoods* goods) {
  // A dated past-day chart takes the prices of its own day; when the series is missing or of
  // another type, the stock's current quote below serves instead.
  if (m_nKind == kChartPastDay && m_nPastDate != 0 && m_pSeries != nullptr) {
    if (auto* past = dynamic_cast<CGoodsSeries26129*>(m_pSeries)) {
      const double divisor = goods->GetPriceDivisor();
      m_dRefPrice = past->day.prices[0] / divisor;
      m_dDayHigh = past->day.prices[1] / divisor;
      m_dDayLow = past->day.prices[2] / divisor;
      return;
    }
  }
  const double divisor = goods->GetPriceDivisor();
  m_dRefPrice = goods->GetRefPrice() / divisor;
  m_dDayHigh = goods->high / divisor;
  m_dDayLow = goods->low / divisor;
}

int CBlockPic::ComputeBarCount() {
  int count = m_pSeries->GetCount();
  // Each earlier day takes a full day's slots, even if its data is not held yet: 4 days of 240
  // minutes before 120 of today make 1080.
  if (m_pDaySeries != nullptr) count += GetMinutesPerDay() * m_pDaySeries->GetCount();
  return std::clamp(count, 0, kMaxChartBars);
}

void CBlockPic::ComputeValidRange() {
  const int loaded = std::clamp(m_pSeries->GetHeldCount(), 0, m_nBarCount);
  if (IsKLine()) {
    m_nEndValid = m_nBarCount;
    // Held K-line records are the newest ones, so they sit at the end: 300 held of 500 are bars
    // 200 to 499.
    m_nFirstValid = m_nBarCount - loaded;
    return;
  }
  if (m_nKind == kChartTicks) {
    auto* ticks = dynamic_cast<CTickSeries*>(m_pSeries);
    // Ticks are held as a window that can lie anywhere in the day; without a tick store the range
    // is empty.
    m_nFirstValid = ticks != nullptr ? std::clamp(ticks->WindowStore().start, 0, m_nBarCount) : 0;
    m_nEndValid = ticks != nullptr ? std::clamp(ticks->WindowStore().end, m_nFirstValid, m_nBarCount) : 0;
    return;
  }
  m_nFirstValid = 0;
  m_nEndValid = loaded;
  if (m_pDaySeries != nullptr) {
    const int mpd = GetMinutesPerDay();
    const int days = m_pDaySeries->GetCount();
    // Days not yet held are the oldest, so they push the start right. With 240 minutes a day, 3 of
    // 5 days held and 100 minutes of today, the range is 480 to 1300.
    m_nFirstValid = std::max(0, (days - m_pDaySeries->GetHeldCount()) * mpd);
    m_nEndValid = std::min(m_nEndValid + mpd * days, m_nBarCount);
  }
}

void CBlockPic::TakeSeries(CGoods& goods) {
  // The lock covers both taking the series and reading the prices, so the two belong to the same
  // state of the stock.
  std::lock_guard guard(goods.lock);
  if (m_nKind == kChartPastDay)
    m_pSeries = goods.CreateKind5Series(static_cast<std::uint32_t>(m_nPastDate));
  else
    m_pSeries = goods.GetSeries(m_nKind, m_nSubPeriod, m_nExRights, 1);
  TakeReferencePrices(&goods);
  if (m_nKind == kChartIntraday && m_cStyle == 0 && !m_bCell) {
    m_pDaySeries = goods.GetSeries(kChartEarlierDays, 0, 0, 1);
    if (m_pDaySeries != nullptr) {
      // Stamped now, so that the next OnQuotesChanged reacts just to later updates of the earlier
      // days.
      m_nDaySeriesStamp = m_pDaySeries->updateCount;
      m_pDaySeries->RequestFrom(m_nDays, true);
    }
  }
}

void CBlockPic::Refresh() {
  if (m_bInReplay) {
    // The series of a new period or stock are taken again; the day's records stay.
    ClearData();
    FillReplay();
    return;
  }
  if (!IsLive()) return;
  ClearData();
  if (m_pInfoStrip != nullptr && m_bShowMine && m_pInfoStrip->GetCategory() != 0) m_pInfoStrip->RequestData();
  CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  if (goods == nullptr) return;
  TakeSeries(*goods);
  if (m_pSeries == nullptr) return;
  // The stamp is read before the fill: an update arriving meanwhile still differs from it and
  // triggers another pass.
  m_nSeriesValue = m_pSeries->updateCount;
  m_nBarCount = ComputeBarCount();
  m_nEndShown = m_nBarCount;
  AllocBars();
  ComputeValidRange();
  ScrollToCursor();
  FillBars(m_nFirstValid, m_nEndValid, false);
  // Comes last because GetRequestCount depends on the first shown bar, which ScrollToCursor has
  // just placed.
  m_pSeries->RequestFrom(GetRequestCount(), true);
}

void CBlockPic::OnQuotesChanged() {
  if (m_bInReplay) {
    OnReplayData();
    return;
  }
  if (m_pSeries == nullptr) return;
  const bool mainMoved = m_pSeries->updateCount != m_nSeriesValue;
  const bool daysMoved = m_pDaySeries != nullptr && m_pDaySeries->updateCount != m_nDaySeriesStamp;
  if (!mainMoved && !daysMoved) return;
  m_nSeriesValue = m_pSeries->updateCount;
  if (m_pDaySeries != nullptr) m_nDaySeriesStamp = m_pDaySeries->updateCount;
  if (CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) TakeReferencePrices(goods);
  const int oldCount = m_nBarCount;
  const int oldFirst = m_nFirstValid, oldEnd = m_nEndValid;
  // The bar first shown, which keeps its place when older bars come in front of it.
  const std::uint32_t firstShownTime =
      IsKLine() && m_pBars && m_nFirstShown >= m_nFirstValid && m_nFirstShown < m_nEndValid ? GetBarTime(m_nFirstShown)
                                                                                          : 0;
  m_nBarCount = ComputeBarCount();
  if (m_nBarCount != oldCount && m_nBarCount > m_nBarCapacity) AllocBars();
  ComputeValidRange();
  if (m_nBarCount != oldCount || m_nFirstValid != oldFirst || m_nEndValid != oldEnd) ++m_nDataVersion;
  // A window that ended at the newest bar keeps following it; one scrolled back keeps its end.
  if (m_nEndShown == oldCount) m_nEndShown = m_nBarCount;
  // The window also moves once the new bars have filled its right margin, so that it never
  // holds more bars than fit.
  const bool inside = m_nFirstValid <= m_nFirstShown && m_nEndShown <= m_nEndValid;
  const bool fits = m_nEndShown - m_nFirstShown <= m_nVisible;
  // In drag modes 2 and 3 the window is left where it is.
  if (!(inside && fits) && m_nDragMode != 2 && m_nDragMode != 3) {
    const int cursor = m_nCursor;
    // The cursor is taken away while scrolling so that it does not steer the window, then put back
    // inside the new one. The inner max keeps the clamp's bounds in order when the window is
    // empty.
    m_nCursor = -1;
    ScrollToCursor();
    if (cursor >= 0) m_nCursor = std::clamp(cursor, m_nFirstShown, std::max(m_nFirstShown, m_nEndShown - 1));
  }
  FillBars(m_nFirstValid, m_nEndValid, !m_bHidden);
  // A window inside the bars (one gone to a hit, or scrolled back) moves with its bars when the
  // history grows in front of them.
  if (firstShownTime != 0 && m_nEndShown < m_nBarCount) {
    const int now = TimeToBar(firstShownTime);
    // Moves on an exact time match, not merely the nearest bar: if 200 older bars came in front,
    // first shown 150 becomes 350, and the end and cursor shift equally.
    if (now >= 0 && now != m_nFirstShown && GetBarTime(now) == firstShownTime) {
      const int shift = now - m_nFirstShown;
      m_nFirstShown += shift;
      m_nEndShown = std::min(m_nEndShown + shift, m_nBarCount);
      if (m_nCursor >= 0)
        m_nCursor = std::clamp(m_nCursor + shift, m_nFirstShown, std::max(m_nFirstShown, m_nEndShown - 1));
      // The panes' value ranges belonged to the old window and must be worked out anew.
      ResetPaneMarks();
      UpdateRanges();
    }
  }
  if (!m_bHidden && GetSafeHwnd() != nullptr) {
    InvalidateRect(nullptr, FALSE);
    UpdateWindow();
  }
}

int CBlockPic::ClearData() {
  const int result = CBlockWnd::ClearData();
  if (m_pDaySeries != nullptr) {
    // A series with an owner goes back to it; one without belongs to this chart and is deleted
    // here.
    if (m_pDaySeries->owner != nullptr)
      m_pDaySeries->owner->ReleaseSeries(m_pDaySeries);
    else
      delete m_pDaySeries;
    m_pDaySeries = nullptr;
  }
  m_nDaySeriesStamp = 0;
  return result;
}

void CBlockPic::ResetForPeriod() {
  m_bPanMode = 0;
  if (m_nDragMode == 2 || m_nDragMode == 3) m_nDragMode = 1;
  m_dRefPrice = 0.001;
  m_pBars.reset();
  // With capacity 0, the next positive bar count forces an allocation even if OnQuotesChanged runs
  // first.
  m_nBarCapacity = 0;
  m_nFirstValid = m_nEndValid = m_nFirstShown = m_nEndShown = 0;
  if (IsKLine()) {
    m_calcVtc.m_nPeriod = GetEnginePeriod(m_nKind, m_nSubPeriod);
    // Empty computed ranges keep results of the former period from being taken for the new one.
    m_calcVtc.m_nFirst = m_calcVtc.m_nEnd = 0;
    m_calcVtc.Change();
    if (m_pMainInd) {
      m_pMainInd->m_nPeriod = static_cast<std::int16_t>(m_nKind);
      m_pMainInd->m_nMultiplier = m_nSubPeriod;
      m_pMainInd->SetStockKey(static_cast<std::uint32_t>(m_nStockId));
      m_pMainInd->Change();
    }
  }
  m_calcTwr.m_nKind = m_nKind;
  m_calcTwr.m_nSubPeriod = m_nSubPeriod;
  m_calcTwr.m_nFirst = m_calcTwr.m_nEnd = 0;
  m_calcTwr.Change();
  for (auto& pane : m_arrPanes) {
    pane->SetPeriod(static_cast<std::int16_t>(m_nKind), m_nSubPeriod);
    pane->ResetRange();
  }
  m_bCrosshair = 0;
  // The old index would point at an unrelated bar of the new series.
  m_nCursor = -1;
  // The value bar showed a bar of the stock or period left behind.
  IChartHost& host = ChartHost();
  if (host.IsValueBarVisible()) host.HideValueBar();
  ++m_nDataVersion;
}

// Pane list.

CChartPane* CBlockPic::CreatePane(int index) {
  // The index decides the pane's role, not its place: it is appended at the end, and its m_nIndex
  // is set by RenumberPanes.
  auto pane = std::make_unique<CChartPane>();
  pane->m_pChart = this;
  pane->m_bMain = index == 0 ? 1 : 0;
  pane->m_bVolume = index == 1 && IsIntraday() ? 1 : 0;
  // Taken before the move, which leaves the local pointer null; the list owns the pane from then
  // on.
  CChartPane* raw = pane.get();
  m_arrPanes.push_back(std::move(pane));
  return raw;
}

void CBlockPic::AppendPane(std::unique_ptr<CChartPane> pane) { m_arrPanes.push_back(std::move(pane)); }

void CBlockPic::DeleteAllPanes() {
  m_arrPanes.clear();
  // These would otherwise refer to destroyed panes.
  m_pCurPane = nullptr;
  m_nSelPane = -1;
  m_nSoloPane = -1;
}

void CBlockPic::RenumberPanes() {
  for (std::size_t i = 0; i < m_arrPanes.size(); ++i) m_arrPanes[i]->m_nIndex = static_cast<int>(i);
  m_pCurPane = nullptr;
}

void CBlockPic::UpdatePaneVisibility() {
  // Solo mode needs an index above 0, and the main pane stays shown: with solo pane 2 of four,
  // panes 1 and 3 are hidden.
  for (std::size_t i = 0; i < m_arrPanes.size(); ++i)
    m_arrPanes[i]->m_bHidden = m_nSoloPane > 0 && i > 0 && static_cast<int>(i) != m_nSoloPane ? 1 : 0;
  m_pCurPane = nullptr;
}

CChartPane* CBlockPic::GetCurrentPane() const {
  if (m_pCurPane != nullptr) return m_pCurPane;
  // With no pane chosen, the lowest visible one counts as current; null when there is none.
  for (auto it = m_arrPanes.rbegin(); it != m_arrPanes.rend(); ++it)
    if (!(*it)->m_bHidden) return it->get();
  return nullptr;
}

void CBlockPic::ResetPaneMarks() {
  for (auto& pane : m_arrPanes) pane->m_bRangeValid = 0;
}

void CBlockPic::CollectStocks(std::vector<int>& ids) {
  for (const auto& overlay : m_arrOverlays) ids.push_back(overlay->stockId);
  CBlockWnd::CollectStocks(ids);
}

void CBlockPic::Repaint() {
  if (GetSafeHwnd() == nullptr) return;
  InvalidateRect(nullptr, TRUE);
  // Paints at once instead of waiting for the message queue to reach the paint message.
  UpdateWindow();
}
