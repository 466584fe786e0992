// Overlaid stocks, the range box with its statistics, forecast and pattern, the crosshair switch, the page broadcasts, hover and leave,
// activation, tips and the built-in trading-system indicator of the market indices.
#include <algorithm>

#include "charts/pic/BlockPic.h"
#include "charts/pic/ChartHost.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsSeries.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "formula/StockInd.h"
#include "formula/match/MatchPatternList.h"
#include "panels/base/PanelHost.h"
#include "panels/tips/TipSmall.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

// Without a shell's host the chart still tells its own page (the base's broadcast).
class CNoChartHost : public IChartHost {};

IChartHost*& InstalledChartHost() {
  static IChartHost* host = nullptr;
  return host;
}

constexpr const char* kMainIndicatorName = "买卖系统";
constexpr UINT kCmdRangeStat = 37819;
constexpr UINT kCmdPriceForecast = 37820;
constexpr UINT kCmdRangeZoom = 37821;
constexpr UINT kCmdDesignPattern = 37823;

}  // namespace

bool IChartHost::Broadcast(CBlockPic* chart, UINT message, WPARAM wParam, LPARAM lParam) {
  if (chart == nullptr || chart->m_pOwnerView == nullptr) return false;
  chart->m_pOwnerView->BroadcastToPage(message, wParam, lParam);
  return true;
}

void SetChartHost(IChartHost* host) { InstalledChartHost() = host; }

IChartHost& ChartHost() {
  static CNoChartHost none;
  IChartHost* host = InstalledChartHost();
  return host != nullptr ? *host : none;
}

void CBlockPic::ToggleOverlay(int stockId, BOOL forcePercent) {
  CGoods* goods = GoodsFind(static_cast<SecurityId>(stockId));
  if (stockId != m_nStockId && goods != nullptr) {
    const auto it = std::find_if(m_arrOverlays.begin(), m_arrOverlays.end(),
                                 [stockId](const auto& e) { return e->stockId == stockId; });
    if (it != m_arrOverlays.end()) {
      (*it)->Release();
      m_arrOverlays.erase(it);
    } else {
      auto entry = std::make_unique<CGoodsSeriesRef>();
      entry->stockId = stockId;
      {
        std::lock_guard guard(goods->lock);
        entry->series = goods->GetSeries(m_nKind, m_nSubPeriod, m_nExRights, 1);
      }
      if (entry->series != nullptr) entry->series->RequestFrom(0, true);
      m_arrOverlays.push_back(std::move(entry));
      ChartHost().RequestSnapshots();
    }
  }
  if (m_arrPanes.empty()) return;
  CChartPane* main = GetPane(0);
  if (forcePercent || (main->m_nAxisType != 1 && m_nKind != kChartIntraday &&
                       AfxMessageBox("是否将主图坐标设为百分比坐标?", MB_YESNO | MB_ICONQUESTION) == IDYES))
    main->SetAxisType(1, false);
  main->CalcRange();
  if (GetSafeHwnd() != nullptr) {
    InvalidateRect(&main->m_rcPane, TRUE);
    UpdateWindow();
  }
}

void CBlockPic::ClearOverlays() {
  while (!m_arrOverlays.empty()) {
    m_arrOverlays.front()->Release();
    m_arrOverlays.erase(m_arrOverlays.begin());
  }
}

void CBlockPic::ReloadOverlays() {
  for (auto it = m_arrOverlays.begin(); it != m_arrOverlays.end();) {
    CGoodsSeriesRef& entry = **it;
    CGoods* goods = GoodsFind(static_cast<SecurityId>(entry.stockId));
    if (entry.stockId == m_nStockId || goods == nullptr) {
      entry.Release();
      it = m_arrOverlays.erase(it);
      continue;
    }
    CGoodsSeries* fresh = nullptr;
    {
      std::lock_guard guard(goods->lock);
      fresh = goods->GetSeries(m_nKind, m_nSubPeriod, m_nExRights, 1);
    }
    entry.Release();
    entry.series = fresh;
    if (fresh != nullptr) fresh->RequestFrom(0, true);
    ++it;
  }
}

int CBlockPic::OnRangeBox(const CRect& box) {
  if (m_pSeries == nullptr || !m_pBars || m_pSeries->GetCount() == 0) return 0;
  int first = XToBar(box.left), last = XToBar(box.right);
  if (first > last) std::swap(first, last);
  if (first < m_nFirstValid || first > m_nEndValid) first = m_nFirstValid;
  if (last < m_nFirstValid || last > m_nEndValid) last = m_nEndValid - 1;
  if (m_nKind == kChartIntraday) {
    DrawRangeBox(CRect(BarToX(first), box.top, BarToX(last), box.bottom), TRUE);
    ChartHost().RunRangeStat(this, first, last, 0);
    DrawRangeBars(first, last, FALSE);
    return 0;
  }
  m_nBoxFirst = first;
  m_nBoxLast = last;
  m_rcRangeBox = CRect(BarToX(first), box.top, BarToX(last), box.bottom);
  if (m_nKind == kChartTicks) return OnMenuCommand(kCmdRangeZoom, 0);
  if (m_bCell) return OnMenuCommand(kCmdRangeStat, 0);
  DrawRangeBox(m_rcRangeBox, TRUE);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kCmdRangeStat, "区域统计");
  if (m_nKind == kChartDayBars && m_nSubPeriod == 1) menu.AppendMenu(MF_STRING, kCmdPriceForecast, "股价预测");
  menu.AppendMenu(MF_STRING, kCmdRangeZoom, "放大");
  if (IsKLine()) menu.AppendMenu(MF_STRING, kCmdDesignPattern, "形态匹配设计...");
  CPoint point;
  GetCursorPos(&point);
  const UINT chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, AfxGetMainWnd()));
  int result = 0;
  if (chosen != 0) result = OnMenuCommand(chosen, 0);
  DrawRangeBars(m_nBoxFirst, m_nBoxLast, FALSE);
  menu.DestroyMenu();
  return result;
}

void CBlockPic::RunPriceForecast() {
  if (m_nKind != kChartDayBars || m_nSubPeriod != 1 || !m_pBars || m_nBoxLast < m_nBoxFirst) return;
  const auto* bars = reinterpret_cast<const CKLineBar*>(m_pBars.get());
  const int first = m_nFirstValid, end = std::min(m_nEndValid, m_nBarCount);
  if (m_nBoxFirst < first || m_nBoxLast >= end) return;
  ChartHost().RunPriceForecast(this, std::vector<CKLineBar>(bars + first, bars + end), first, m_nBoxFirst - first,
                               m_nBoxLast - first);
}

void CBlockPic::DesignBoxedPattern() {
  if (!IsKLine() || !m_pBars || m_nBoxLast < m_nBoxFirst || m_nBoxFirst < 0 || m_nBoxLast >= m_nBarCount) return;
  const auto* bars = reinterpret_cast<const CKLineBar*>(m_pBars.get());
  CMatchPattern pattern;
  pattern.m_nKind = CMatchPattern::kRealBars;
  pattern.m_nStock = static_cast<std::uint32_t>(m_nStockId);
  pattern.m_nPeriod = m_nKind;
  pattern.m_nMultiplier = static_cast<std::uint16_t>(m_nSubPeriod);
  for (int i = m_nBoxFirst; i <= m_nBoxLast; ++i) pattern.m_arrBars.InsertSorted(bars[i]);
  pattern.m_nStart = 0;
  pattern.m_nEnd = static_cast<std::int32_t>(pattern.m_arrBars.Bars().size());
  pattern.UseDefaultMethod();
  if (!ChartHost().DesignPattern(this, pattern)) return;
  CMatchPatternList& list = MatchPatternList();
  if (list.InsertSorted(pattern) >= 0) list.SaveMatchPatterns();
}

void CBlockPic::DrawRangeBars(int first, int last, BOOL shown) {
  if (m_arrPanes.empty()) return;
  CChartPane* main = GetPane(0);
  CRect old = main->m_rcSelectBox;
  main->m_rcSelectBox.left = BarToX(first);
  main->m_rcSelectBox.right = BarToX(last);
  main->m_bSelectBox = shown ? 1 : 0;
  if (GetSafeHwnd() == nullptr) return;
  old.UnionRect(old, main->m_rcSelectBox);
  old.InflateRect(1, 1);
  InvalidateRect(&old, FALSE);
  UpdateWindow();
}

void CBlockPic::DrawRangeBox(const CRect& box, BOOL shown) {
  if (m_arrPanes.empty()) return;
  CChartPane* main = GetPane(0);
  main->m_rcSelectBox = box;
  main->m_bSelectBox = shown ? 1 : 0;
  if (GetSafeHwnd() == nullptr) return;
  CRect rc = box;
  rc.InflateRect(1, 1);
  InvalidateRect(&rc, FALSE);
  UpdateWindow();
}

void CBlockPic::DrawPaneCursorLines(CDC* dc) {
  for (auto& pane : m_arrPanes)
    if (!pane->m_bHidden) pane->DrawCursorLines(dc);
}

void CBlockPic::DrawPaneCursorValues(CDC* dc) {
  for (auto& pane : m_arrPanes)
    if (!pane->m_bHidden) pane->DrawTitle(dc, m_nCursor, true);
}

void CBlockPic::HideCrosshair(BOOL hideValueBar) {
  IChartHost& host = ChartHost();
  if (!host.IsMainWindowMinimised()) {
    m_bCrosshair = 0;
    m_bCrosshairRestore = 1;
  } else {
    m_bCrosshairRestore = 0;
  }
  if (hideValueBar && host.IsValueBarVisible()) host.HideValueBar();
  m_nCursor = -1;
  m_nCursorAux = -1;
  if (IsKLine()) host.Broadcast(this, UM_CHART_CHANGED, 2, 0);
  Repaint();
}

void CBlockPic::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UM_TOOLBAR_HIDDEN:
      if (!m_bDrawTools) break;
      m_bDrawTools = 0;
      Repaint();
      return;
    case UM_VALUEBAR_HIDDEN:
      if (!m_bCrosshair) break;
      HideCrosshair(FALSE);
      return;
    case UM_OVERLAY_STOCK: ToggleOverlay(static_cast<int>(lParam), TRUE); return;
    case UM_VALUEBAR_SHOWN: m_bCrosshair = m_bCrosshairRestore; return;
    default: break;
  }
  CBlockWnd::OnNotify(message, wParam, lParam);
}

void CBlockPic::OnMouseHover() {
  CBlockWnd::OnMouseHover();
  Repaint();
}

void CBlockPic::OnMouseLeave() {
  CBlockWnd::OnMouseLeave();
  Repaint();
  for (int i : {0, 1})
    if (CTipSmall* tip = PanelPopups().GetTipSmall(i);
        tip != nullptr && tip->GetSafeHwnd() != nullptr && tip->IsWindowVisible())
      tip->ShowWindow(SW_HIDE);
  if (PanelTip().GetOwner() == this) PanelTip().Hide();
}

BOOL CBlockPic::SetActive(BOOL active) {
  if (active == m_bActive) return active;
  if (GetSafeHwnd() == nullptr) return FALSE;
  m_bActive = active;
  if (active) ChartHost().ShowToolBar(this, m_bDrawTools != 0);
  InvalidateRect(nullptr, TRUE);
  UpdateWindow();
  return TRUE;
}

int CBlockPic::GetTipText(int x, int y, std::vector<std::string>& lines) {
  if (m_cStyle == 1 || m_cStyle == 3) return 0;
  CRect strip = m_rcTimeAxis;
  strip.right = m_rcPlot.left;
  if (strip.PtInRect(CPoint(x, y))) {
    lines.push_back(m_nExRights == 1 ? "上除权" : m_nExRights == 2 ? "下除权" : "不除权");
    return 1;
  }
  for (auto& pane : m_arrPanes) {
    if (pane->m_bHidden) continue;
    const int code = pane->HitTitle(x, y);
    if (code == kPaneHitUsage) {
      lines.push_back("指标说明");
      return 1;
    }
    if (code > 0) return pane->GetTipText(x, y, lines);
  }
  return CBlockWnd::GetTipText(x, y, lines);
}

void CBlockPic::LoadMainIndicator() {
  m_pMainInd.reset();
  CStockInd found;
  bool known = false;
  for (std::int16_t cls : {0, 2, 1, 3})
    if (IndLibrary().CopyFormula(cls, kMainIndicatorName, found)) {
      known = true;
      break;
    }
  if (!known) return;
  auto ind = std::make_unique<CStockInd>(found);
  ind->m_nPeriod = static_cast<std::int16_t>(m_nKind);
  ind->m_nMultiplier = m_nSubPeriod;
  ind->SetStockKey(static_cast<std::uint32_t>(m_nStockId));
  std::string message;
  int start = 0, end = 0;
  ind->Str2Param(ind->m_strParam, message, start, end);
  ind->Str2Axe(ind->m_strAxe, message, start, end);
  ind->Str2Exp(ind->m_strName, message, start, end);
  m_pMainInd = std::move(ind);
  m_mainRunState.Reset();
}
