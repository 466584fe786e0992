// The chart's context menu and the states of its commands.
#include <fmt/format.h>

#include "charts/pic/BlockPic.h"
#include "charts/pic/ChartHost.h"
#include "charts/pane/ChartPane.h"
#include "core/boards/BoardStore.h"
#include "core/goods/SecurityId.h"
#include "formula/StockInd.h"
#include "platform/sys/Profile.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"

namespace {

// Builds the chart's context menu and answers which commands are enabled or ticked. The two halves
// are tied by command numbers: BuildContextMenu and AppendPeriodItems hand out ids in blocks, and
// OnUpdateCmdUI turns an id back into a value by subtracting the start of its block. Opening the
// menu also sets state the commands rely on later, such as m_pCurPane and m_strTemplateToDelete.
// The hint caption is read from the profile on each call, so both halves show the present setting.
std::string HintText() {
  return GetProfileInt("System", "ShowMRTS", 0) ? "关闭Veltrace明日提示\tCtrl+E" : "显示Veltrace明日提示\tCtrl+E";
}

// Lengths that already have a fixed item in the period menu.
bool IsStandardMinutes(int n) { return n == 1 || n == 5 || n == 15 || n == 30 || n == 60; }

}  // namespace

// The ids run from 39981 to 39995, the block OnUpdateCmdUI passes to CommandToPeriod, so a new
// item must fit in both places.
void CBlockPic::AppendPeriodItems(CMenu& menu, bool userPeriods) {
  menu.AppendMenu(MF_STRING, 39981, "每笔");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 39982, "即时");
  menu.AppendMenu(MF_SEPARATOR);
  const char* const minutes[] = {"1分钟", "5分钟", "15分钟", "30分钟", "60分钟"};
  for (UINT i = 0; i < 5; ++i) menu.AppendMenu(MF_STRING, 39983 + i, minutes[i]);
  const int userMinutes = GetProfileInt("System", "MultiMin", 3);
  // A user length of 5, say, is left out because the fixed items have it; the default of 3 gets
  // its own line.
  if (userPeriods && !IsStandardMinutes(userMinutes)) menu.AppendMenu(MF_STRING, 39994, fmt::format("{}分钟", userMinutes));
  menu.AppendMenu(MF_SEPARATOR);
  const char* const days[] = {"日线", "周线", "月线", "季线", "半年线", "年线"};
  for (UINT i = 0; i < 6; ++i) menu.AppendMenu(MF_STRING, 39988 + i, days[i]);
  const int n = GetProfileInt("System", "MultiDay", 10);
  // The sign picks the wording: 10 gives 正10日线 and -10 gives 反10日线, while 0 adds no item.
  if (userPeriods && n != 0)
    menu.AppendMenu(MF_STRING, 39995, n > 0 ? fmt::format("正{}日线", n) : fmt::format("反{}日线", -n));
}

// Returns FALSE for styles 1 and 3, which have no menu of their own here. TRUE can also come with
// nothing appended, when g_bLayoutEdit is off.
BOOL CBlockPic::BuildContextMenu(CMenu* menu, int x, int y) {
  // The system under the pointer is the one the system commands act on.
  if (!m_arrPanes.empty()) m_arrPanes.front()->HitTestSignals(x, y);
  if (!g_bLayoutEdit) return TRUE;
  if (m_cStyle == 1 || m_cStyle == 3) return FALSE;
  // On a template of the strip: only its delete.
  if (m_bTabStrip && m_bTabStripAlt == 1 && y >= m_rcTimeAxis.bottom) {
    // The strip begins at the bottom of the time axis, as RecalcLayout places it. The save item
    // shares the kind 0xFF with the templates and is told apart by its caption.
    for (const CTabItem& item : m_arrTabItems)
      if (item.kind == 0xFF && item.caption != "另存模板" && item.rect.PtInRect(CPoint(x, y))) {
        // Kept in a member because the command that follows carries only its id, not the caption.
        m_strTemplateToDelete = item.caption;
        menu->AppendMenu(MF_STRING, 41999, "删除\"" + m_strTemplateToDelete + "\"指标模版");
        return TRUE;
      }
  }
  CMenu period;
  period.CreatePopupMenu();
  AppendPeriodItems(period, true);
  // Detach gives up the handle, so the local CMenu does not destroy the popup on leaving; it then
  // belongs to the menu it was added to.
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(period.Detach()), "分析周期\tF8");

  CMenu panes;
  panes.CreatePopupMenu();
  // Ids 39921 to 39928 are 39920 plus the number of panes, which OnUpdateCmdUI relies on for its
  // tick.
  for (UINT i = 1; i <= 8; ++i) panes.AppendMenu(MF_STRING, 39920 + i, fmt::format("{}画面", i));
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(panes.Detach()), "画面组合");

  CMenu exRights;
  exRights.CreatePopupMenu();
  // The three ids stand for m_nExRights values 0, 1 and 2 in this order.
  exRights.AppendMenu(MF_STRING, 39911, "不除权");
  exRights.AppendMenu(MF_STRING, 39912, "上除权");
  exRights.AppendMenu(MF_STRING, 39913, "下除权");
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(exRights.Detach()), "除权处理");

  menu->AppendMenu(MF_STRING, 39903, HintText());
  const bool dayChart = m_nKind == kChartDayBars && m_nSubPeriod == 1;
  if (m_nKind == kChartIntraday || dayChart) menu->AppendMenu(MF_STRING, 44048, "显示信息地雷(&D)");
  if (m_nKind != kChartIntraday) menu->AppendMenu(MF_STRING, 44049, "显示最高最低(&M)");
  if (dayChart) menu->AppendMenu(MF_STRING, 44054, "显示跳空缺口(&W)");

  // Cleared first so that a pane from an earlier menu is not kept when the pointer is on no title.
  m_pCurPane = nullptr;
  for (auto& pane : m_arrPanes)
    if (!pane->m_bHidden && pane->HitTitle(x, y) > 0) {
      m_pCurPane = pane.get();
      // The selection follows the click only outside cell mode; m_pCurPane is set in both cases.
      if (!m_bCell) m_nSelPane = pane->m_nIndex;
      break;
    }
  if (m_pCurPane != nullptr) m_pCurPane->BuildMenu(menu);

  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, 42994, "上一只股票");
  menu->AppendMenu(MF_STRING, 42995, "下一只股票");
  // Only one of the two items appears, depending on whether the board already holds the stock.
  if (BoardContains("自定义板块", "自选股", static_cast<std::uint32_t>(m_nStockId)) > 0)
    menu->AppendMenu(MF_STRING, 42996, "从自选股中删除");
  else
    menu->AppendMenu(MF_STRING, 42997, "加入自选股");
  menu->AppendMenu(MF_STRING, 42998, "加入板块...");
  menu->AppendMenu(MF_STRING, 42999, "板块联想");
  if (m_cStyle == 0) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, 44045, "画线工具");
    if (m_bCrosshair) menu->AppendMenu(MF_STRING, 44050, "锁定光标");
    if (!IsIntraday()) menu->AppendMenu(MF_STRING, 44051, "平移图形");
    menu->AppendMenu(MF_SEPARATOR);
    // Without an owner view the page counts as 0, so the item for the right view is left out.
    const int page = m_pOwnerView != nullptr ? m_pOwnerView->GetPageNumber() : 0;
    if (page == 444 || page == 455)
      menu->AppendMenu(MF_STRING, 44053,
                       ChartHost().IsRightViewHidden() ? "显示右侧视图\tCtrl + R" : "隐藏右侧视图\tCtrl + R");
    menu->AppendMenu(MF_STRING, 41000, m_nKind == kChartIntraday ? "显示分时指标工具栏" : "显示常用指标工具栏");
  }
  CBlockWnd::BuildContextMenu(menu, x, y);
  return TRUE;
}

// TRUE means the command was dealt with here. Blocks of ids are tested first, then single ids, and
// what remains goes to the base class.
BOOL CBlockPic::OnUpdateCmdUI(CCmdUI* ui) {
  if (m_cStyle == 1 || m_cStyle == 3) return FALSE;
  const UINT id = ui->m_nID;
  // Enables the item and sets its tick; used where a command is available whatever the chart
  // shows.
  const auto check = [ui](bool on) {
    ui->Enable(TRUE);
    ui->SetCheck(on ? 1 : 0);
    return TRUE;
  };
  const bool notTicks = m_nKind != kChartTicks;
  const bool klinePane = m_cStyle == 0 && m_nKind != kChartIntraday && m_nKind != kChartTicks;
  // Types 1 to 6 match ids 39941 to 39946, so type 3 ticks 39943. Type 0 ticks none of them.
  if (id >= 39941 && id <= 39946) return check(static_cast<int>(id) == m_nKLineType + 39940);
  if (id >= 39981 && id <= 39995) {
    const auto [kind, sub] = CommandToPeriod(id);
    return check(kind == m_nKind && sub == m_nSubPeriod);
  }
  if (id >= 39911 && id <= 39913) return check(m_nExRights == id - 39911);
  if (id >= 39921 && id <= 39928) return check(static_cast<int>(id) == m_nPaneCount + 39920);
  if (id >= 34950 && id <= 34971) {
    bool enabled = m_bDrawTools != 0;
    if (id == 34956) {
      const std::string last = m_arrTools.empty() ? std::string() : m_arrTools.back()->GetName();
      // This command needs the last tool in the list to be one of these two kinds of line, and the
      // drawing tools to be on.
      enabled = enabled && (last == "LineTool" || last == "QSLineTool");
    }
    if (id == 34971) enabled = enabled && !m_arrTools.empty();
    ui->Enable(enabled);
    ui->SetCheck(static_cast<int>(id) == m_nToolCmd ? 1 : 0);
    return TRUE;
  }
  CChartPane* current = GetCurrentPane();
  // The block is only partly used: ids such as 39961 to 39964 and 39970 leave the inner switch by
  // its default and are answered further down, so it must not return for them.
  if (id >= 39951 && id <= 39979 && current != nullptr) {
    const CStockInd* ind = current->GetIndicator();
    switch (id) {
      case 39951:
      case 39952:
      case 39953:
        // The first pane can change its axis without an indicator; the others need one.
        ui->Enable(current->m_nIndex == 0 || ind != nullptr);
        ui->SetCheck(current->m_nAxisType == id - 39951 ? 1 : 0);
        return TRUE;
      case 39972: ui->Enable(ind != nullptr && !ind->m_arrParam.empty()); return TRUE;
      case 39973: {
        // Enabled if at least one expression has a draw style above 0 other than 2.
        bool drawn = false;
        if (ind != nullptr)
          for (const auto& exp : ind->m_arrExp) drawn = drawn || (exp.m_nDrawStyle > 0 && exp.m_nDrawStyle != 2);
        ui->Enable(drawn);
        return TRUE;
      }
      case 39974: ui->Enable(ind != nullptr && !ind->m_strComment.empty()); return TRUE;
      case 39975: ui->Enable(ind != nullptr); return TRUE;
      case 39976:
      case 39977: ui->Enable(TRUE); return TRUE;
      case 39979: return check(current->m_bFlip != 0);
      default: break;
    }
  }
  switch (id) {
    case 32013: {
      // The overlay id depends on the stock's market, 1399001 for market 1 and 1 otherwise; the
      // tick shows whether that id is among the overlays.
      const int index = MarketOf(static_cast<SecurityId>(m_nStockId)) == 1 ? 1399001 : 1;
      bool on = false;
      for (const auto& e : m_arrOverlays) on = on || e->stockId == index;
      ui->Enable(notTicks);
      ui->SetCheck(on ? 1 : 0);
      return TRUE;
    }
    case 39970: ui->Enable(notTicks); return TRUE;
    case 33510: return check(m_nStateFlag != 0);
    case 39845: ui->Enable(ChartHost().HasWindowOf(id)); return TRUE;
    case 37820: ui->Enable(m_nKind == kChartDayBars && m_nSubPeriod == 1); return TRUE;
    case 37823: ui->Enable(IsKLine()); return TRUE;
    case 37819:
    case 37821:
    case 41999:
    case 44053: ui->Enable(TRUE); return TRUE;
    case 39844: ui->Enable(klinePane && ChartHost().HasWindowOf(id)); return TRUE;
    case 39961:
    case 39962:
    case 39963:
    case 39964: ui->Enable(klinePane); return TRUE;
    case 39867: ui->Enable(klinePane && m_nKLineType != 4); return TRUE;
    case 39868:
      // Needs something to act on: a colour system or at least one entry in m_arrSystems.
      ui->Enable(klinePane && m_nKLineType != 4 && (m_pColorSystem != nullptr || !m_arrSystems.empty()));
      return TRUE;
    case 39903:
      ui->Enable(TRUE);
      // The caption is set anew at each update because the profile value may have changed since
      // the menu was built.
      ui->SetText(HintText());
      return TRUE;
    case 39950: return check(m_bAxisOpt != 0);
    case 41000: return check(m_bTabStrip == 1);
    case 42012: return check(m_bQuoteHeader != 0);
    case 44045: return check(m_bDrawTools != 0);
    case 44046: return TRUE;
    case 44048: return check(m_bShowMine != 0);
    case 44049: return check(m_bShowMaxMin != 0);
    case 44050: return check(m_bLockCursor != 0);
    case 44051: return check(m_bPanMode != 0);
    case 44054: return check(m_bShowGaps != 0);
    default: break;
  }
  if (id >= 42994 && id <= 42999) {
    ui->Enable(TRUE);
    return TRUE;
  }
  return CBlockWnd::OnUpdateCmdUI(ui);
}
