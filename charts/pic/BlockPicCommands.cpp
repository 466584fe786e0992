// The commands of the chart: periods, panes, ex-rights, line types, axes, indicators, overlays,
// the range box, drawing tools, templates and the toggles of its menu.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "charts/pic/BlockPic.h"
#include "charts/pic/ChartHost.h"
#include "charts/pane/ChartPane.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "formula/IndLibrary.h"
#include "formula/StockInd.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

// Flips m_nStateFlag; while that flag is non-zero, the pane-count commands also write the new
// count to the profile.
constexpr UINT kCmdStateFlag = 33510;
constexpr UINT kCmdHint = 39903;
constexpr UINT kCmdLayoutPage = 44501;
// Lies inside the 34950 to 34970 range of tool commands, and is the tool that becomes current when
// drawing is switched on or a deletion ends.
constexpr int kCmdSelectTool = 34951;
constexpr int kBoardPage = 555;
// OnStripItem recognises this entry by its text alone, so it has to match the strip's item
// exactly.
constexpr const char* kSaveTemplateItem = "另存模板";

constexpr const char* kWatchClass = "自定义板块";
constexpr const char* kWatchBoard = "自选股";

// Adds the stock to the board unless it is there already (then says so).
void AddToBoard(int stockId, const std::string& className, const std::string& boardName) {
  // A stock missing from the goods table is dropped without a message. SaveBoardGoods is handed a
  // whole member list, so the present members are loaded first and the new one goes at the end;
  // saving only the new stock would lose the rest.
  CGoods* goods = GoodsFind(static_cast<SecurityId>(stockId));
  if (goods == nullptr) return;
  if (BoardContains(className, boardName, static_cast<std::uint32_t>(stockId)) > 0) {
    AfxMessageBox(fmt::format("在'{}'中已存在该股票,操作取消!", boardName), MB_OK | MB_ICONINFORMATION);
    return;
  }
  std::vector<CGoods*> members;
  LoadBoardGoods(className, boardName, members);
  members.push_back(goods);
  SaveBoardGoods(className, boardName, members);
}

// Gives the id that command 32013 overlays: 1399001 when MarketOf yields 1, and 1 for any other
// market.
int MarketIndexOf(int stockId) { return MarketOf(static_cast<SecurityId>(stockId)) == 1 ? 1399001 : 1; }

}  // namespace

// Turns a period command into a chart kind and a sub-period. For the minute commands the
// sub-period is the number of minutes, while 39994 and 39995 give -1. An unknown id comes back as
// day bars with 0, so the caller has to check the range first, as OnMenuCommand does.
std::pair<std::uint16_t, std::int16_t> CBlockPic::CommandToPeriod(UINT id) {
  switch (id) {
    case 39981: return {kChartTicks, 0};
    case 39982: return {kChartIntraday, 0};
    case 39983: return {kChartMinuteBars, 1};
    case 39984: return {kChartMinuteBars, 5};
    case 39985: return {kChartMinuteBars, 15};
    case 39986: return {kChartMinuteBars, 30};
    case 39987: return {kChartMinuteBars, 60};
    case 39994: return {kChartMinuteBars, -1};
    case 39995: return {kChartDayBars, -1};
    default:
      // The six ids map to 1 to 6; 39990, for example, gives day bars with sub-period 3.
      if (id >= 39988 && id <= 39993) return {kChartDayBars, static_cast<std::int16_t>(id - 39987)};
      return {kChartDayBars, 0};
  }
}

// Single ids are handled in the switch, id ranges after it, and what is left goes to CBlockWnd. A
// case that breaks instead of returning therefore still passes through the range tests. TRUE means
// the command was taken, even where there was nothing to do.
BOOL CBlockPic::OnMenuCommand(UINT id, int data) {
  // Charts of these two styles refuse every command here, and the base class is not asked either.
  if (m_cStyle == 1 || m_cStyle == 3) return FALSE;
  const std::string section = GetSkinGroupName();
  CChartPane* current = GetCurrentPane();
  switch (id) {
    case kCmdStateFlag: m_nStateFlag = m_nStateFlag ? 0 : 1; return TRUE;
    case kCmdHint:
      // The hint setting lives in the profile only, so it is read, inverted and written back; with
      // the default of 0 the first use stores 1.
      WriteProfileInt("System", "ShowMRTS", GetProfileInt("System", "ShowMRTS", 0) ? 0 : 1);
      Repaint();
      return TRUE;
    case 39911:
    case 39912:
    case 39913: {
      // The three ids become modes 0 to 2. Choosing the current mode ends early, which spares the
      // reload. The member is set before the calls below, so whatever they read is already the new
      // mode.
      const auto mode = static_cast<std::uint8_t>(id - 39911);
      if (mode == m_nExRights) return TRUE;
      m_nExRights = mode;
      WriteProfileInt(section, "CQ", mode);
      ResetForPeriod();
      Refresh();
      ReloadOverlays();
      Repaint();
      return TRUE;
    }
    case 39950:
      m_bAxisOpt = m_bAxisOpt ? 0 : 1;
      if (!m_arrPanes.empty()) GetPane(0)->CalcRange();
      Repaint();
      return TRUE;
    case 39979:
      if (current == nullptr) return TRUE;
      // Keeps the axis type and inverts only the flip; commands 39951 to 39953 do the reverse,
      // changing the type and keeping the flip.
      current->SetAxisType(current->m_nAxisType, current->m_bFlip == 0);
      current->CalcRange();
      Repaint();
      return TRUE;
    case 39974:
      if (current != nullptr && current->GetIndicator() != nullptr)
        ChartHost().ShowText(fmt::format("{} 指标用法", current->GetIndicator()->m_strName),
                             current->GetIndicator()->m_strComment);
      return TRUE;
    case 39975:
      if (current == nullptr || current->GetIndicator() == nullptr) return TRUE;
      {
        CIndLibrary& library = IndLibrary();
        const int at = library.m_arrInd.Find(*current->GetIndicator());
        if (at < 0) return TRUE;
        // A copy is needed because the entry leaves the library before the dialog opens, and a
        // cancelled edit has to put this one back.
        const CStockInd original = library.m_arrInd.GetAt(at);
        std::string typed;
        // A formula without a password skips the question. Both this and the confirmation below
        // can end the command while the library is still untouched.
        if (!original.m_strPassword.empty() && !ChartHost().AskFormulaPassword(original.m_strPassword, typed))
          return TRUE;
        if (original.m_nIndID == 1 &&
            AfxMessageBox("系统公式,建议不要随意改变!\r\n是否继续?", MB_YESNO | MB_ICONINFORMATION) != IDYES)
          return TRUE;
        {
          // From here until one of the two inserts below, the library lacks this formula, so each
          // way out must insert either the original or the edited one. The lock is released before
          // the dialog opens and so is not held while the user types.
          std::lock_guard guard(library.Lock());
          library.m_arrInd.RemoveAt(at);
        }
        // The dialog works on a copy of the pane's indicator, which leaves the pane as it was if
        // the user cancels.
        CStockInd edited = *current->GetIndicator();
        int which = 0;
        if (!ChartHost().EditFormula(edited, typed, which)) {
          std::lock_guard guard(library.Lock());
          library.m_arrInd.InsertSorted(original);
          return TRUE;
        }
        {
          std::lock_guard guard(library.Lock());
          library.m_arrInd.InsertSorted(edited);
        }
        // Only the name is passed on, so the edited formula goes into the library before this
        // call.
        ApplyIndicatorToPane(current, edited.m_strName);
        Repaint();
        // A failed save only warns: the edited formula stays in the library in memory and in the
        // pane.
        if (!SaveLibraryFile(library, static_cast<uint32_t>(which)))
          AfxMessageBox(LibrarySaveFailure(LibraryFileOf(static_cast<uint32_t>(which))), MB_OK | MB_ICONWARNING);
      }
      return TRUE;
    case 39976:
      if (current != nullptr) {
        std::string chosen;
        if (ChartHost().PickIndicator(current->m_strName, chosen)) {
          ApplyIndicatorToPane(current, chosen);
          Repaint();
        }
        MarkLayoutChanged();
      }
      return TRUE;
    case 39977:
      // Works for the pane with index 0 and for the volume pane. Elsewhere the break leads past
      // the range tests, none of which holds 39977, to the base class.
      if (current == nullptr || (current->m_nIndex != 0 && !current->m_bVolume)) break;
      ApplyIndicatorToPane(current, "");
      Repaint();
      MarkLayoutChanged();
      return TRUE;
    case 39972:
      if (current == nullptr || current->GetIndicator() == nullptr || current->GetIndicator()->m_arrParam.empty())
        return TRUE;
      if (ChartHost().EditIndicatorParams(this, *current->GetIndicator())) {
        // The new parameters affect the whole history, so all valid bars are computed again; the
        // panes are laid out anew only when Recalc reports true.
        if (current->Recalc(m_nFirstValid, m_nEndValid)) RelayoutPanes();
        Repaint();
        MarkLayoutChanged();
      }
      if (m_pSeries != nullptr) m_pSeries->RequestFrom(300, true);
      return TRUE;
    case 39973: {
      CStockInd* ind = current != nullptr ? current->GetIndicator() : nullptr;
      // The style dialog opens only if at least one expression has a draw style above 0 other than
      // 2.
      if (ind == nullptr || std::none_of(ind->m_arrExp.begin(), ind->m_arrExp.end(),
                                         [](const CQRExp& e) { return e.m_nDrawStyle > 0 && e.m_nDrawStyle != 2; }))
        return TRUE;
      if (ChartHost().EditLineStyles(this, *ind)) {
        Repaint();
        MarkLayoutChanged();
      }
      return TRUE;
    }
    case 37815: {
      const CStockInd* edited = ChartHost().LastEditedFormula();
      if (edited == nullptr) return TRUE;
      for (auto& pane : m_arrPanes) {
        if (pane->m_bHidden || pane->GetIndicator() == nullptr || !(*pane->GetIndicator() == *edited)) continue;
        // The name is copied because ApplyIndicatorToPane works on the very pane that owns
        // m_strName. Only the first visible pane with the edited formula is renewed.
        const std::string name = pane->m_strName;
        ApplyIndicatorToPane(pane.get(), name);
        Repaint();
        break;
      }
      return TRUE;
    }
    case 37817: GoToIdValue(); return TRUE;
    case 39845: ChartHost().ShowValueSwap(this, m_nStockId); return TRUE;
    case 39844:
      // An empty shown range has no first bar whose date could be passed on.
      if (IsKLine() && m_pBars && m_nEndShown > m_nFirstShown)
        ChartHost().ShowSystemRanking(this, m_nStockId, m_nKind, m_nSubPeriod, GetBarDate(m_nFirstShown));
      return TRUE;
    case 39867:
    case 39868:
    case 39961:
    case 39962:
    case 39963:
    case 39964: return OnSystemCommand(id);
    case 32013:
      // Tick charts take no overlays; command 39970 keeps to the same rule.
      if (m_nKind != kChartTicks) ToggleOverlay(MarketIndexOf(m_nStockId), FALSE);
      return TRUE;
    case 39970:
      if (m_nKind != kChartTicks) {
        std::vector<int> ids;
        if (ChartHost().PickStocks(this, ids))
          for (int stock : ids) ToggleOverlay(stock, FALSE);
      }
      return TRUE;
    case 37819:
      if (m_nBoxLast >= m_nBoxFirst && m_pBars) {
        DrawRangeBox(m_rcRangeBox, TRUE);
        ChartHost().RunRangeStat(this, m_nBoxFirst, m_nBoxLast, 1);
        DrawRangeBars(m_nBoxFirst, m_nBoxLast, FALSE);
      }
      return TRUE;
    case 37820: RunPriceForecast(); return TRUE;
    case 37823: DesignBoxedPattern(); return TRUE;
    case 37821: {
      // The box includes its last bar while the shown range stops before its end, hence the + 1: a
      // box over bars 40 to 59 gives end 60 and 20 visible bars. An empty box, or one that equals
      // the present view, returns FALSE.
      const int first = m_nBoxFirst, end = m_nBoxLast + 1;
      if (end <= first || (first == m_nFirstShown && end == m_nEndShown)) return FALSE;
      m_nFirstShown = first;
      m_nEndShown = end;
      m_nVisible = end - first;
      // A negative cursor is left alone; otherwise it is pulled into the new view, so with bars 40
      // to 59 shown, a cursor at 75 moves to 59.
      if (m_nCursor >= 0) m_nCursor = std::clamp(m_nCursor, m_nFirstShown, m_nEndShown - 1);
      ResetPaneMarks();
      UpdateRanges();
      Repaint();
      return TRUE;
    }
    case 34971:
      if (!m_bDrawTools || m_arrTools.empty()) return TRUE;
      // A tool held by the mover is removed without a question; with none held, the user is asked
      // about deleting all of them. Answering no returns before the save, since nothing has
      // changed.
      if (m_toolMover.tool != nullptr) {
        RemoveTool(m_toolMover.tool);
      } else if (AfxMessageBox("是否删除所有画线?", MB_YESNO) == IDYES) {
        DeleteAllTools();
      } else {
        m_nToolCmd = kCmdSelectTool;
        return TRUE;
      }
      SaveDrawTools();
      Repaint();
      m_nToolCmd = kCmdSelectTool;
      return TRUE;
    case 44045:
      if (!m_bDrawTools) {
        // Switching on ends here. Switching off hides the bar and falls into 44046, which by
        // itself ends drawing without touching the tool bar.
        ChartHost().ShowToolBar(this, true);
        m_bDrawTools = 1;
        m_nToolCmd = kCmdSelectTool;
        Repaint();
        return TRUE;
      }
      ChartHost().ShowToolBar(this, false);
      [[fallthrough]];
    case 44046:
      m_bDrawTools = 0;
      m_nToolCmd = 1;
      Repaint();
      return TRUE;
    case 44050: m_bLockCursor = m_bLockCursor ? 0 : 1; return TRUE;
    case 44051:
      m_bPanMode = m_bPanMode ? 0 : 1;
      // Leaving pan mode drops the offsets of all panes, and the ranges are computed again without
      // them. Entering it changes nothing on screen yet.
      if (!m_bPanMode) {
        for (auto& pane : m_arrPanes) pane->m_dOffset = 0;
        UpdateRanges();
        Repaint();
      }
      return TRUE;
    case 41000:
      m_bTabStrip = m_bTabStrip ? 0 : 1;
      RecalcLayout();
      Repaint();
      return TRUE;
    case 42012:
      m_bQuoteHeader = m_bQuoteHeader ? 0 : 1;
      BuildQuoteCells();
      RecalcLayout();
      Repaint();
      return TRUE;
    case 41999: {
      const std::string name = m_strTemplateToDelete;
      const std::string path = GetTemplatePath(name);
      std::error_code ec;
      // An empty path means the name was not accepted. The error_code overload returns false for a
      // missing file instead of throwing, so both cases end in the same message.
      if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        AfxMessageBox(fmt::format("指标模版\"{}\"不存在,不能删除!", name), MB_OK | MB_ICONWARNING);
        return TRUE;
      }
      std::filesystem::remove(path, ec);
      if (m_strTemplate == name) m_strTemplate.clear();
      m_strTemplateToDelete.clear();
      // Saving a template in OnStripItem sets the same value; a new command that adds or removes
      // template files should do so too.
      m_cTemplateListKey = 0xff;
      Repaint();
      return TRUE;
    }
    case 40100:
    case 42994:
    case 40101:
    case 42995:
      if (m_pOwnerView != nullptr && m_pOwnerView->GetViewWnd() != nullptr)
        m_pOwnerView->GetViewWnd()->PostMessage(WM_KEYDOWN, id == 40100 || id == 42994 ? VK_PRIOR : VK_NEXT, 0);
      return TRUE;
    case 42996: RemoveFromBoard(kWatchClass, kWatchBoard, static_cast<std::uint32_t>(m_nStockId)); return TRUE;
    case 42997: AddToBoard(m_nStockId, kWatchClass, kWatchBoard); return TRUE;
    case 42998: {
      std::string className, boardName;
      if (ChartHost().PickBoard(className, boardName)) AddToBoard(m_nStockId, className, boardName);
      return TRUE;
    }
    case 42999: {
      std::string className, boardName;
      if (ChartHost().PickBoardOfStock(m_nStockId, className, boardName))
        ChartHost().ShowBoardPage(kBoardPage, className, boardName);
      return TRUE;
    }
    case 44048:
      m_bShowMine = m_bShowMine ? 0 : 1;
      Repaint();
      return TRUE;
    case 44049:
      m_bShowMaxMin = m_bShowMaxMin ? 0 : 1;
      Repaint();
      return TRUE;
    case 44053: ChartHost().ToggleRightView(this); return TRUE;
    case 44054:
      m_bShowGaps = m_bShowGaps ? 0 : 1;
      // Unlike 44048 and 44049, this toggle is also kept in the profile.
      WriteProfileInt("BlockPic", "bShowTKLine", m_bShowGaps);
      Repaint();
      return TRUE;
    default: break;
  }
  if (id >= 39921 && id <= 39928) {
    // The old panes go before the count changes, and the rebuild comes last, once the new count is
    // in place. Id 39924 gives 4 panes.
    DeleteAllPanes();
    m_nPaneCount = static_cast<int>(id - 39920);
    if (m_nStateFlag) WriteProfileInt(section, "ChartNum", m_nPaneCount);
    GetLayoutPath();
    RebuildPanes();
    return TRUE;
  }
  if (id >= 39941 && id <= 39946) {
    const int type = static_cast<int>(id - 39940);
    if (type == m_nKLineType) return CBlockWnd::OnMenuCommand(id, data);
    m_nKLineType = type;
    // The pane count is part of the section name, so each count keeps its own K-line type.
    WriteProfileInt(fmt::format("{}{}", section, m_nPaneCount), "KLineType", type);
    if (!m_arrPanes.empty()) GetPane(0)->CalcRange();
    Repaint();
    MarkLayoutChanged();
    return TRUE;
  }
  if (id >= 39951 && id <= 39953) {
    if (current == nullptr) return TRUE;
    const auto type = static_cast<std::uint16_t>(id - 39951);
    if (type != current->m_nAxisType) {
      current->SetAxisType(type, current->m_bFlip != 0);
      current->CalcRange();
      Repaint();
      MarkLayoutChanged();
    }
    return TRUE;
  }
  if (id >= 39981 && id <= 39995) {
    const auto [kind, sub] = CommandToPeriod(id);
    const int page = m_pOwnerView != nullptr ? m_pOwnerView->GetPageNumber() : 0;
    // On page 444 any kind but intraday, and on page 455 intraday, is not shown in this chart. The
    // kind and period are left in the shared last-chart values and the layout page command is
    // passed on. They must be stored first, because that command carries neither. Without an owner
    // view the page is 0 and the chart itself changes period.
    if ((page == 444 && kind != kChartIntraday) || (page == 455 && kind == kChartIntraday)) {
      LastChartKind() = kind;
      LastChartPeriod() = sub;
      return CBlockWnd::OnMenuCommand(kCmdLayoutPage, data);
    }
    ChangePeriod(static_cast<std::int16_t>(kind), sub);
    return TRUE;
  }
  if (id >= 34950 && id <= 34970) {
    // The choice is ignored while drawing is off, yet the command still counts as handled.
    if (m_bDrawTools) m_nToolCmd = static_cast<int>(id);
    return TRUE;
  }
  // The offset from 41001 is the index into the strip's names. The switch above already owns
  // 41999, which leaves room for 998 names, indexes 0 to 997.
  if (id >= 41001 && id < 41001 + m_arrIndNames.size()) {
    OnStripItem(m_arrIndNames[id - 41001]);
    return TRUE;
  }
  return CBlockWnd::OnMenuCommand(id, data);
}

// Brings the bar, or the two bars, of a fetched record into view. It leaves the view as it is when
// a bar cannot be found or everything is already shown.
void CBlockPic::GoToIdValue() {
  CIdValueRecord record;
  if (!ChartHost().GetIdValue(record)) return;
  m_idValue = record;
  const auto shown = [this](int bar) { return bar >= m_nFirstShown && bar < m_nEndShown; };
  int centre = 0;
  if (m_idValue.flag != 0) {
    const int first = TimeToBar(m_idValue.key), second = TimeToBar(m_idValue.extra);
    if (first < 0 || second < 1) return;
    if (shown(first) && shown(second)) return;
    // Widens the view to at least twice the distance, so that both bars fit around their middle:
    // bars 100 and 160 ask for 120 visible bars centred on 130. A wider view is kept.
    m_nVisible = std::max(m_nVisible, 2 * std::abs(first - second));
    centre = (first + second) / 2;
  } else {
    centre = TimeToBar(m_idValue.key);
    if (centre < 0 || shown(centre)) return;
  }
  const int cursor = m_nCursor, oldEnd = m_nEndShown;
  // ScrollToCursor takes its target from m_nCursor, so the centre is lent to it and the user's
  // cursor is put back afterwards.
  m_nCursor = centre;
  ScrollToCursor();
  m_nCursor = cursor;
  if (m_nEndShown != oldEnd) {
    if (m_pSeries != nullptr) m_pSeries->RequestFrom(GetRequestCount(), true);
    // The inner max keeps the upper limit from falling below the lower one when no bars are shown,
    // which std::clamp requires.
    if (m_nCursor >= 0) m_nCursor = std::clamp(m_nCursor, m_nFirstShown, std::max(m_nFirstShown, m_nEndShown - 1));
  }
  ResetPaneMarks();
  UpdateRanges();
  Repaint();
}

// The strip has two uses: its items are indicators to switch on or off unless m_bTabStripAlt is 1,
// and then they are templates plus the save entry.
void CBlockPic::OnStripItem(const std::string& name) {
  if (m_bTabStripAlt != 1) {
    ToggleIndicator(name);
    return;
  }
  if (name == kSaveTemplateItem) {
    ListTemplates(m_cTemplateListKey);
    std::string chosen;
    if (!ChartHost().AskTemplateName(this, m_arrTemplates, chosen)) return;
    const std::string path = GetTemplatePath(chosen);
    // An empty path marks a name that cannot be used as a template; nothing is written then and
    // the current template stays.
    if (path.empty()) {
      AfxMessageBox("模板名称不能含有路径或特殊字符,请重新输入!", MB_OK | MB_ICONWARNING);
      return;
    }
    EnsureParentFolder(path);
    SaveTemplate(path);
    m_cTemplateListKey = 0xff;
    m_strTemplate = chosen;
    Repaint();
    return;
  }
  // LoadCurrentTemplate takes no argument, so the name must be set before it, and the panes are
  // rebuilt from what it loaded.
  m_strTemplate = name;
  LoadCurrentTemplate();
  RebuildPanes();
}
