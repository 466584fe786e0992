// The multi-stock page's keys, typed shortcuts, menu and commands.
#include <array>
#include <cstdlib>
#include <string>

#include "charts/cells/BlockPicCell.h"
#include "charts/multi/BlockMulti.h"
#include "charts/pic/ChartHost.h"
#include "core/goods/GoodsTable.h"
#include "panels/frame/StockPanelShell.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"

namespace {
// Kind and sub are the pair SetPeriod takes: for kind 3 sub is a number of minutes, for kind 4 it
// numbers day, week, month, quarter, half-year and year as 1 to 6.
struct PeriodShortcut {
  const char* text;
  short kind, sub;
};
// The half-year, sub 5 of kind 4, has no row: "95" goes straight to the year, and "08" reaches the
// half-year after the quarter.
constexpr std::array<PeriodShortcut, 11> kPeriodShortcuts = {{{"9.", 3, 1},
                                                              {"90", 4, -1},
                                                              {"91", 4, 1},
                                                              {"92", 4, 2},
                                                              {"93", 4, 3},
                                                              {"94", 4, 4},
                                                              {"95", 4, 6},
                                                              {"96", 3, 5},
                                                              {"97", 3, 15},
                                                              {"98", 3, 30},
                                                              {"99", 3, 60}}};

// "08": day → week → month → quarter → half-year → year → 1, 5, 15, 30, 60 minutes → day.
std::pair<short, short> NextCellPeriod(std::uint16_t kind, short sub) {
  // The year, sub 6, ends kind 4, so {4, 3} gives {4, 4} while {4, 6} goes on to {3, 1}.
  if (kind == 4) return sub <= 5 ? std::pair<short, short>{4, static_cast<short>(sub + 1)} : std::pair<short, short>{3, 1};
  if (kind == 3) {
    // The tests are ranges, so a minute count between the steps moves to the next step up: 20
    // gives 30. From 60 on none matches and the cycle restarts at the day.
    if (sub <= 4) return {3, 5};
    if (sub <= 14) return {3, 15};
    if (sub <= 29) return {3, 30};
    if (sub <= 59) return {3, 60};
  }
  return {4, 1};
}
}  // namespace

// The page's own pair is stored before the cells change, because the stored indicator is chosen by
// the page's kind. An unchanged pair returns early and leaves the cells alone.
void CBlockMulti::SetPeriod(short kind, short sub) {
  if (kind == static_cast<short>(m_nCellKind) && sub == m_nCellPeriod) return;
  m_nCellKind = static_cast<std::uint16_t>(kind);
  m_nCellPeriod = sub;
  for (int i = 0; i < GetCellCount(); ++i) GetCell(i)->SetPeriod(kind, sub);
  ShowStoredIndicator();
}

// Moves m_nFirst, the board index of the first cell, by one page of n cells. With 10 stocks and 4
// cells, down goes 0, 4, 8, 0, and up from 0 goes to ((10 - 1) / 4) * 4 = 8, the last page.
BOOL CBlockMulti::PageBy(bool down) {
  const int n = GetCellCount();
  // Without cells there is no page size, and the division by n below would fail.
  if (n == 0) return FALSE;
  const int c = static_cast<int>(m_board.members.size());
  int f = m_nFirst;
  if (down) {
    f += n;
    if (f >= c) f = 0;
  } else {
    f -= n;
    if (f < 0) f = ((c - 1) / n) * n;
    if (f < 0) f = 0;
  }
  // A board that fits on one page wraps to where it was. FALSE then lets OnKeyDown offer the key
  // to the current cell.
  if (f == m_nFirst) return FALSE;
  m_nFirst = static_cast<std::int16_t>(f);
  m_nCurCell = 0;
  // The delegate has to follow m_nCurCell, which has just gone back to the first cell.
  m_pDelegate = GetCell(0);
  SetStock(-1, nullptr);
  Refresh();
  ChartHost().RequestSnapshots();
  if (GetSafeHwnd() != nullptr) Invalidate();
  return TRUE;
}

BOOL CBlockMulti::OnKeyDown(UINT vk) {
  CBlockPicCell* current = GetCell(m_nCurCell);
  switch (vk) {
    case VK_RETURN:
      // A cell whose stock id is 0 has no page to open, but the key still counts as handled.
      if (current != nullptr && current->m_nStockId != 0)
        StockPanelShell().OpenPage(
            GetStockPagePath(static_cast<SecurityId>(current->m_nStockId), m_nCellKind == 2 ? 0 : 1),
            current->m_nStockId, &m_board, true);
      return TRUE;
    case VK_PRIOR:
    case VK_NEXT:
      if (PageBy(vk == VK_NEXT)) return TRUE;
      break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Arrow keys go to every cell, not just the current one, so all the charts react to the same
      // key.
      for (int i = 0; i < GetCellCount(); ++i) GetCell(i)->OnKeyDown(vk);
      return TRUE;
    default: break;
  }
  if (current != nullptr && current->OnKeyDown(vk)) return TRUE;
  return CBlockWnd::OnKeyDown(vk);
}

BOOL CBlockMulti::OnWizardCommand(int kind, const std::string& text) {
  if (kind == 3) {
    // A one-character text is passed to the cells but not stored. An empty text is stored, which
    // is how the delete command clears the profile entry.
    if (text.size() != 1) WriteProfileString("DGTL", IndicatorKey(), text);
    for (int i = 0; i < GetCellCount(); ++i) GetCell(i)->OnWizardCommand(3, text);
    return TRUE;
  }
  if (kind == 1) {
    if (text == "05") {
      // "05" toggles: any period of kind 4 goes to {2, 0}, and every other kind goes to the day,
      // {4, 1}.
      if (m_nCellKind == 4)
        SetPeriod(2, 0);
      else
        SetPeriod(4, 1);
      return TRUE;
    }
    if (text == "08") {
      const auto [k, s] = NextCellPeriod(m_nCellKind, m_nCellPeriod);
      SetPeriod(k, s);
      return TRUE;
    }
    for (const PeriodShortcut& p : kPeriodShortcuts)
      if (text == p.text) {
        SetPeriod(p.kind, p.sub);
        return TRUE;
      }
    return CBlockWnd::OnWizardCommand(kind, text);
  }
  if (kind == 4) {
    // The text is a stock id in decimal, and atoi turns text without a leading number into 0. Only
    // the current cell changes, and the base class still gets the command afterwards.
    if (CBlockPicCell* current = GetCell(m_nCurCell)) {
      current->SetStock(std::atoi(text.c_str()), nullptr);
      current->Refresh();
      ChartHost().RequestSnapshots();
      if (current->GetSafeHwnd() != nullptr) current->Invalidate();
    }
    return CBlockWnd::OnWizardCommand(kind, text);
  }
  return CBlockWnd::OnWizardCommand(kind, text);
}

BOOL CBlockMulti::BuildContextMenu(CMenu* menu, int, int) {
  // Layouts from 10 up get no page menu, matching OnMenuCommand, which handles paging and layout
  // commands only below 10.
  if (m_nLayout >= 10 || !g_bLayoutEdit) return FALSE;
  menu->AppendMenu(MF_STRING, kCmdMultiPrevPage, "上一页");
  menu->AppendMenu(MF_STRING, kCmdMultiNextPage, "下一页");
  menu->AppendMenu(MF_STRING, kCmdMultiLayout4, "4股同列");
  menu->AppendMenu(MF_STRING, kCmdMultiLayout4 + 1, "9股同列");
  menu->AppendMenu(MF_STRING, kCmdMultiLayout16, "16股同列");
  menu->AppendMenu(MF_SEPARATOR, 0, "");
  menu->AppendMenu(MF_STRING, kCmdMultiSelectBoard, "&B:选择板块");
  menu->AppendMenu(MF_STRING, kCmdMultiSelectInd, "选择指标...");
  // The delete item appears only while an indicator is stored for the cells' present kind.
  if (!GetProfileString("DGTL", IndicatorKey()).empty()) menu->AppendMenu(MF_STRING, kCmdMultiDeleteInd, "删除指标");
  return TRUE;
}

BOOL CBlockMulti::OnMenuCommand(UINT id, int data) {
  switch (id) {
    case kCmdOverlayIndex:
      // The overlay command goes to all cells, so they switch together whatever the layout number.
      for (int i = 0; i < GetCellCount(); ++i) GetCell(i)->OnMenuCommand(id, data);
      return TRUE;
    case kCmdMultiSelectBoard: {
      // The dialog works on copies of the names, so cancelling it, or choosing the same board
      // again, leaves the page as it is.
      std::string className = m_board.className;
      std::string boardName = m_board.boardName;
      if (ChartHost().PickBoard(className, boardName) && !boardName.empty() &&
          (className != m_board.className || boardName != m_board.boardName)) {
        TakeBoardNames(className, boardName);
        Rebuild(true);
      }
      return TRUE;
    }
    case kCmdMultiSelectInd: {
      std::string chosen;
      if (ChartHost().PickIndicator(GetProfileString("DGTL", IndicatorKey()), chosen)) OnWizardCommand(3, chosen);
      return TRUE;
    }
    // An empty text through OnWizardCommand clears both the profile entry and the cells. A
    // subclass that overrides that method, as CBlockMultiEx does, also decides what this command
    // does.
    case kCmdMultiDeleteInd: OnWizardCommand(3, ""); return TRUE;
    default: break;
  }
  if (m_nLayout < 10) {
    if (id == kCmdMultiPrevPage) return OnKeyDown(VK_PRIOR);
    if (id == kCmdMultiNextPage) return OnKeyDown(VK_NEXT);
    if (id >= kCmdMultiLayout4 && id <= kCmdMultiLayout16) {
      // The three layout ids are consecutive, so 43002, 43003 and 43004 become layouts 0, 1 and 2.
      // These are the values stored under "Num".
      const auto layout = static_cast<std::int16_t>(id - kCmdMultiLayout4);
      if (layout != m_nLayout) {
        // The old cells go before m_nLayout changes, and Rebuild then creates the cells for the
        // new layout.
        RemoveAllChildren();
        m_nLayout = layout;
        WriteProfileInt("DGTL", "Num", layout);
        Rebuild(true);
      }
      return TRUE;
    }
    BOOL handled = FALSE;
    // The cell's call stands left of the ||, so every cell receives the command even after an
    // earlier one has handled it.
    for (int i = 0; i < GetCellCount(); ++i) handled = GetCell(i)->OnMenuCommand(id, data) || handled;
    if (handled) return TRUE;
  }
  return CBlockWnd::OnMenuCommand(id, data);
}

BOOL CBlockMulti::OnUpdateCmdUI(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  // These commands belong to the page as a whole, so they stay enabled whatever the current cell
  // would answer.
  if (id == kCmdMultiSelectInd || id == kCmdMultiDeleteInd || id == kCmdMultiSelectBoard) {
    cmdUI->Enable(TRUE);
    return TRUE;
  }
  if (CBlockPicCell* current = GetCell(m_nCurCell); current != nullptr && current->OnUpdateCmdUI(cmdUI)) return TRUE;
  return CBlockWnd::OnUpdateCmdUI(cmdUI);
}
