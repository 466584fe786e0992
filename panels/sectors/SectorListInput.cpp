// The sector list's mouse, keys, scrolling and menus: column drags, sorting by a header click,
// rows, kinds and the column chooser.
#include <algorithm>

#include "core/boards/BoardStats.h"
#include "panels/sectors/BlockSectorList.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/scrollbar/ScrollCode.h"

int CBlockSectorList::ColumnAt(int x) const {
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    const Column& c = m_columns[i];
    if (c.visible && x >= m_rcBody.left + c.left && x < m_rcBody.left + c.right) return static_cast<int>(i);
  }
  return -1;
}

int CBlockSectorList::RowFromPoint(int x, int y) const {
  for (int k = 0; k < m_nFilledRows; ++k)
    if (m_rows[k].rect.PtInRect(CPoint(x, y))) return k;
  return -1;
}

void CBlockSectorList::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  const int maximum = std::max(0, m_nTotalRows - m_nVisibleRows);
  const int target =
      std::clamp(ScrollCodeTarget(code, pos, bar, m_nFirstRow, m_nVisibleRows, maximum).value_or(m_nFirstRow), 0, maximum);
  if (target == m_nFirstRow) return;
  m_nFirstRow = static_cast<std::int16_t>(target);
  FillRows();
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.SetScrollPos(m_nFirstRow, TRUE);
  RepaintList();
}

BOOL CBlockSectorList::OnMouseWheel(UINT, short delta, int, int) {
  if (!m_bBarShown) return FALSE;
  const int target = m_nFirstRow - delta / 120;
  if (GetSafeHwnd() != nullptr)
    SendMessage(WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(SB_THUMBTRACK), static_cast<WORD>(std::max(0, target))), 0);
  else
    OnVScroll(SB_THUMBTRACK, static_cast<UINT>(std::max(0, target)), nullptr);
  return TRUE;
}

void CBlockSectorList::OnLButtonDown(UINT flags, int x, int y) {
  for (std::size_t i = 0; i < m_handles.size(); ++i) {
    if (!m_handles[i].m_rcLine.PtInRect(CPoint(x, y))) continue;
    m_nDragHandle = static_cast<int>(i);
    m_bRepaintAllowed = 0;
    m_handles[i].BeginDrag(this, x, y);
    return;
  }
  CBlockWnd::OnLButtonDown(flags, x, y);
}

void CBlockSectorList::OnMouseMove(UINT flags, int x, int y) {
  if (m_nDragHandle >= 0) {
    m_handles[static_cast<std::size_t>(m_nDragHandle)].DragTo(x, y);
    return;
  }
  for (CDrawItem& handle : m_handles) {
    if (!handle.m_rcLine.PtInRect(CPoint(x, y))) continue;
    SetCursor(handle.GetCursor());
    return;
  }
  CBlockWnd::OnMouseMove(flags, x, y);
}

void CBlockSectorList::OnLButtonUp(UINT, int x, int y) {
  if (m_nDragHandle >= 0) {
    CDrawItem& handle = m_handles[static_cast<std::size_t>(m_nDragHandle)];
    const int oldX = handle.m_nPos;
    handle.EndDrag(this);
    m_nDragHandle = -1;
    m_bRepaintAllowed = 1;
    const int chars = (x - oldX) / CharWidth();
    if (chars != 0) {
      if (handle.m_nOwnerIndex < 0) {
        m_nRowNumberWidth = static_cast<std::int16_t>(std::max(4, m_nRowNumberWidth + chars));
      } else if (handle.m_nOwnerIndex < static_cast<int>(m_columns.size())) {
        Column& c = m_columns[static_cast<std::size_t>(handle.m_nOwnerIndex)];
        const int width = c.width != 0 ? c.width : GetBoardFieldWidth(c.fieldId);
        c.width = static_cast<std::uint16_t>(std::max(4, width + chars));
      }
      RecalcLayout();
      m_bDeferredRepaint = 0;
      RepaintList();
      SaveOwnFile();
    } else if (m_bDeferredRepaint) {
      m_bDeferredRepaint = 0;
      RepaintList();
    }
    return;
  }
  if (m_rcHeader.PtInRect(CPoint(x, y))) {
    const int column = ColumnAt(x);
    if (column < 0) return;
    const int field = m_columns[static_cast<std::size_t>(column)].fieldId;
    const std::int16_t oldColumn = m_nSortColumn;
    const std::uint8_t oldDirection = m_nSortDirection;
    if (field == -1) {
      m_nSortDirection = 0;
    } else if (field == m_nSortColumn) {
      m_nSortDirection = m_nSortDirection == 255 ? 1 : 255;
    } else {
      m_nSortColumn = static_cast<std::int16_t>(field);
      m_nSortDirection = m_nSortDirection == 0 ? 255 : m_nSortDirection;
    }
    if (oldColumn != m_nSortColumn || oldDirection != m_nSortDirection) {
      RebuildList();
      FillRows();
      RepaintList();
    }
    return;
  }
  const int row = RowFromPoint(x, y);
  if (row >= 0 && row != m_nCurrentRow) {
    m_nCurrentRow = static_cast<std::int16_t>(row);
    RepaintList();
    UpdateScrollBar();
  }
}

void CBlockSectorList::OnLButtonDblClk(UINT flags, int x, int y) {
  const int row = RowFromPoint(x, y);
  if (row < 0) {
    CBlockWnd::OnLButtonDblClk(flags, x, y);
    return;
  }
  m_nCurrentRow = static_cast<std::int16_t>(row);
  OnKeyDown(VK_RETURN);
}

BOOL CBlockSectorList::OnKeyDown(UINT vk) {
  const int visible = std::max<int>(1, m_nVisibleRows);
  const int lastPage = m_nTotalRows > 0 ? visible * ((m_nTotalRows - 1) / visible) : 0;
  int first = m_nFirstRow;
  switch (vk) {
    case VK_TAB:
      m_nKind = static_cast<std::int8_t>(m_nKind + 1 > 3 ? 1 : m_nKind + 1);
      m_nCurrentRow = 0;
      m_nFirstRow = 0;
      UpdateScrollBar();
      RebuildList();
      RequestData();
      RepaintList();
      return TRUE;
    case VK_RETURN:
      if (m_nCurrentRow < 0 || m_nCurrentRow >= m_nFilledRows) break;
      AnnounceCurrent();
      if (m_pOwnerView == nullptr || !m_pOwnerView->ShowBoardOnPage(m_board)) FireEvent(1);
      return TRUE;
    case VK_PRIOR: first = first - visible < 0 ? lastPage : first - visible; break;
    case VK_NEXT: first = first + visible >= m_nTotalRows ? 0 : first + visible; break;
    case VK_END: first = lastPage; break;
    case VK_HOME: first = 0; break;
    case VK_LEFT:
    case VK_RIGHT: {
      const int h = std::clamp(m_nHScroll + (vk == VK_RIGHT ? 1 : -1), m_nFixedColumns - 1,
                               std::max<int>(m_nFixedColumns - 1, static_cast<int>(m_columns.size()) - 2));
      if (h == m_nHScroll) break;
      m_nHScroll = static_cast<std::int16_t>(h);
      RecalcLayout();
      RepaintList();
      return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
      if (m_nFilledRows == 0) break;
      m_nCurrentRow = static_cast<std::int16_t>((m_nCurrentRow + (vk == VK_DOWN ? 1 : m_nFilledRows - 1)) % m_nFilledRows);
      RepaintList();
      UpdateScrollBar();
      return TRUE;
    default: break;
  }
  if (first != m_nFirstRow && (vk == VK_PRIOR || vk == VK_NEXT || vk == VK_END || vk == VK_HOME)) {
    m_nFirstRow = static_cast<std::int16_t>(first);
    FillRows();
    UpdateScrollBar();
    RepaintList();
    return TRUE;
  }
  return OnKeyDownExtra(vk);
}

void CBlockSectorList::BuildColumnMenu(CMenu* menu, int x) {
  const int column = x < m_rcBody.left + (m_columns.empty() ? 0 : m_columns.back().right) ? ColumnAt(x) : -1;
  m_nMenuColumn = static_cast<std::int16_t>(column);
  menu->AppendMenu(MF_STRING, kCmdNameColumn, "板块名称");
  CMenu chooser;
  chooser.CreatePopupMenu();
  int entries = 0;
  for (int i = 0; i < kBoardStatCount; ++i) {
    const std::string name = GetBoardFieldName(i);
    if (name.empty()) continue;
    chooser.AppendMenu(MF_STRING | (entries > 0 && entries % 10 == 0 ? MF_MENUBARBREAK : 0), kCmdColumnBase + i, name);
    ++entries;
  }
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(chooser.Detach()), "栏目选择");
  menu->AppendMenu(MF_SEPARATOR);
  if (column >= 0) menu->AppendMenu(MF_STRING, kCmdDeleteColumn, "删除栏目");
  menu->AppendMenu(MF_STRING, kCmdClearColumns, "清除全部栏目");
}

BOOL CBlockSectorList::BuildContextMenu(CMenu* menu, int x, int y) {
  if (!g_bLayoutEdit) return TRUE;
  if (m_rcHeader.PtInRect(CPoint(x, y))) {
    BuildColumnMenu(menu, x);
    return TRUE;
  }
  menu->AppendMenu(MF_STRING, kCmdGridLines, "&G:显示网格线");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kCmdRegionBoards, "地区板块");
  menu->AppendMenu(MF_STRING, kCmdIndustryBoards, "行业板块");
  menu->AppendMenu(MF_STRING, kCmdConceptBoards, "概念板块");
  CBlockWnd::BuildContextMenu(menu, x, y);
  return TRUE;
}

BOOL CBlockSectorList::OnUpdateCmdUI(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  const int menuField = m_nMenuColumn >= 0 && m_nMenuColumn < static_cast<int>(m_columns.size())
                            ? m_columns[static_cast<std::size_t>(m_nMenuColumn)].fieldId
                            : -2;
  int check = -1;
  if (id == kCmdGridLines) check = m_bGridLines ? 1 : 0;
  else if (id == kCmdRegionBoards) check = m_nKind == 3;
  else if (id == kCmdIndustryBoards) check = m_nKind == 2;
  else if (id == kCmdConceptBoards) check = m_nKind == 1;
  else if (id >= kCmdColumnBase && id < kCmdColumnBase + kBoardStatCount) check = menuField == static_cast<int>(id - kCmdColumnBase);
  else if (id == kCmdNameColumn) check = menuField == -1;
  if (check >= 0) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(check);
    return TRUE;
  }
  if (id == kCmdDeleteColumn || id == kCmdClearColumns) {
    cmdUI->Enable(id == kCmdClearColumns || menuField != -1);
    return TRUE;
  }
  return CBlockWnd::OnUpdateCmdUI(cmdUI);
}

void CBlockSectorList::ApplyColumnChange() {
  if (!m_bHidden) {
    RecalcLayout();
    RequestData();
    RepaintList();
  }
  SaveOwnFile();
}

BOOL CBlockSectorList::OnMenuCommand(UINT id, int arg) {
  const bool remembered = m_nMenuColumn >= 0 && m_nMenuColumn < static_cast<int>(m_columns.size());
  if (id == kCmdGridLines) {
    m_bGridLines = m_bGridLines ? 0 : 1;
    RepaintList();
    SaveOwnFile();
    return TRUE;
  }
  if ((id >= kCmdColumnBase && id < kCmdColumnBase + kBoardStatCount) || id == kCmdNameColumn) {
    const auto field = static_cast<std::int16_t>(id == kCmdNameColumn ? -1 : static_cast<int>(id - kCmdColumnBase));
    if (remembered) {
      m_columns[static_cast<std::size_t>(m_nMenuColumn)].fieldId = field;
    } else {
      if (m_columns.size() >= static_cast<std::size_t>(kMaxColumns)) return TRUE;  // a row holds 50 values
      m_columns.push_back({field, 8});
    }
    ApplyColumnChange();
    return TRUE;
  }
  if (id == kCmdDeleteColumn) {
    if (!remembered) return TRUE;
    if (m_columns[static_cast<std::size_t>(m_nMenuColumn)].fieldId == -1) {
      SaveOwnFile();
      return TRUE;
    }
    m_columns.erase(m_columns.begin() + m_nMenuColumn);
    m_nFixedColumns = static_cast<std::int16_t>(std::clamp<int>(m_nFixedColumns, 1, std::max<int>(1, static_cast<int>(m_columns.size()))));
    ApplyColumnChange();
    return TRUE;
  }
  if (id == kCmdClearColumns) {
    m_columns = {{-1, 8}};
    m_nFixedColumns = 1;
    m_nHScroll = 0;
    ApplyColumnChange();
    return TRUE;
  }
  if (id == kCmdRegionBoards || id == kCmdIndustryBoards || id == kCmdConceptBoards) {
    const int kind = id == kCmdRegionBoards ? 3 : id == kCmdIndustryBoards ? 2 : 1;
    if (kind != m_nKind) {
      ChangeKind(kind);
      OnKeyDown(VK_RETURN);
      SaveOwnFile();
    }
    return TRUE;
  }
  return CBlockWnd::OnMenuCommand(id, arg);
}
