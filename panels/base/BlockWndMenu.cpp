// The layout-edit context menu and its commands.
#include "panels/base/BlockWnd.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

namespace {
constexpr UINT kCmdFixedStock = 33508;
constexpr UINT kCmdBorderTop = 56996;
constexpr UINT kCmdBorderLeft = 56999;
constexpr UINT kCmdMargins = 57100;
constexpr UINT kCmdFixCell = 57102;
constexpr UINT kCmdFollowStock = 57103;
constexpr UINT kCmdFollowBoard = 57104;
constexpr UINT kCmdPageFirst = 44500;
constexpr UINT kCmdPageLast = 44598;

// Border flag index (left, right, top, bottom) of the commands 56996 top, bottom, right, left.
int BorderIndex(UINT id) {
  // The id must lie in 56996 to 56999, as both callers check. Example: 56998 - 56996 = 2, and
  // kIndex[2] = 1 is the right border.
  static constexpr int kIndex[] = {2, 3, 1, 0};
  return kIndex[id - kCmdBorderTop];
}

// The text of the fix-window item, empty when the split kind has none.
std::string FixCellText(const CSplitPlacement& p) {
  // While the other cell is free the item offers to fix this one. Otherwise the text tells which
  // neighbour is fixed already: a panel in the first cell of a top/bottom split reads that the
  // lower window is fixed.
  if (p.otherFixed <= 0) return "固定窗口";
  if (p.firstCell) {
    if (p.splitKind == 0) return "下边窗口已经固定";
    if (p.splitKind == 1) return "右边窗口已经固定";
    return {};
  }
  if (p.splitKind == 0) return "上边窗口已经固定";
  if (p.splitKind == 1) return "左边窗口已经固定";
  return {};
}
}  // namespace

void CBlockWnd::ShowContextMenu(UINT, int x, int y) {
  // CDrawItem::BeginDrag sets this flag, so no menu opens in the middle of a divider drag.
  if (g_bMouseCapture) return;
  CMenu menu;
  menu.CreatePopupMenu();
  // A frame that owns the menu builds it for its sub-panel, yet the point is mapped to the screen
  // from this window, and the chosen command goes to the main window.
  CBlockWnd* builder = m_pParentBlock != nullptr && m_pParentBlock->m_bFrameOwnsMenu ? m_pParentBlock : this;
  if (builder->BuildContextMenu(&menu, x, y)) {
    CPoint point(x, y);
    ClientToScreen(&point);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
  }
  menu.DestroyMenu();
}

BOOL CBlockWnd::BuildContextMenu(CMenu* menu, int, int) {
  // Outside layout editing FALSE keeps ShowContextMenu from opening anything.
  if (!g_bLayoutEdit) return FALSE;
  menu->AppendMenu(MF_STRING, kCmdFollowStock, "设置股票");
  menu->AppendMenu(MF_STRING, kCmdFollowBoard, "设置板块");
  menu->AppendMenu(MF_STRING, kCmdMargins, "调整窗口间距");
  menu->AppendMenu(MF_STRING, 56996, "显示上边框");
  menu->AppendMenu(MF_STRING, 56997, "显示下边框");
  menu->AppendMenu(MF_STRING, 56998, "显示右边框");
  menu->AppendMenu(MF_STRING, 56999, "显示左边框");
  if (m_pNode != nullptr) {
    const CSplitPlacement placement = m_pNode->GetSplitPlacement();
    const std::string text = placement.inSplit ? FixCellText(placement) : std::string();
    if (!text.empty()) menu->AppendMenu(MF_STRING, kCmdFixCell, text);
  }
  if (m_pOwnerView != nullptr) m_pOwnerView->BuildPageMenu(menu);
  return menu->GetMenuItemCount() > 0;
}

BOOL CBlockWnd::OnMenuCommand(UINT id, int) {
  switch (id) {
    case kCmdFollowStock:
      // Bit 1 follows the stock and bit 2 the board, each toggled alone: flags 3 ^ 1 = 2 leaves
      // only the board followed.
      m_nFollowFlags ^= 1;
      return TRUE;
    case kCmdFollowBoard:
      m_nFollowFlags ^= 2;
      return TRUE;
    case kCmdMargins: {
      // The dialog edits a copy, so m_margins stays as it was when the dialog is cancelled.
      int margins[4] = {m_margins[0], m_margins[1], m_margins[2], m_margins[3]};
      if (PanelLayoutDialog().EditMargins(this, margins))
        for (int i = 0; i < 4; ++i) m_margins[i] = margins[i];
      return TRUE;
    }
    case kCmdFixCell:
      if (m_pNode != nullptr) m_pNode->ToggleFixed();
      return TRUE;
    case kCmdFixedStock:
      m_bFixedStock = !m_bFixedStock;
      return TRUE;
    default:
      break;
  }
  // The four border commands are consecutive ids, which lets one range test and BorderIndex serve
  // them all.
  if (id >= kCmdBorderTop && id <= kCmdBorderLeft) {
    int& flag = m_borders[BorderIndex(id)];
    flag = !flag;
    if (GetSafeHwnd() != nullptr) Invalidate();
    return TRUE;
  }
  if (id >= kCmdPageFirst && id <= kCmdPageLast) {
    // The page index is the distance from the first page command: 44503 loads page file 3.
    if (m_pOwnerView != nullptr) m_pOwnerView->LoadPageFile(static_cast<int>(id - kCmdPageFirst));
    return TRUE;
  }
  return FALSE;
}

BOOL CBlockWnd::OnUpdateCmdUI(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  if (id == kCmdFixedStock) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_bFixedStock ? 1 : 0);
    return TRUE;
  }
  // These commands are only enabled here and carry no check mark.
  if ((id >= 43000 && id <= 44000) || (id >= 44500 && id <= 44599) || id == kCmdMargins) {
    cmdUI->Enable(TRUE);
    return TRUE;
  }
  if (id >= kCmdBorderTop && id <= kCmdBorderLeft) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_borders[BorderIndex(id)] ? 1 : 0);
    return TRUE;
  }
  if (id == kCmdFollowStock || id == kCmdFollowBoard) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck((m_nFollowFlags & (id == kCmdFollowStock ? 1 : 2)) ? 1 : 0);
    return TRUE;
  }
  if (id == kCmdFixCell) {
    // Without a node the default placement has both extents 0, which gives an enabled, unchecked
    // item. The item is greyed while the other cell is fixed, matching the text FixCellText chose.
    const CSplitPlacement p = m_pNode != nullptr ? m_pNode->GetSplitPlacement() : CSplitPlacement{};
    cmdUI->Enable(p.otherFixed <= 0);
    cmdUI->SetCheck(p.selfFixed > 0 ? 1 : 0);
    return TRUE;
  }
  return FALSE;
}
