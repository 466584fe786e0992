// Moving through the quote grid: keys, row clicks with Shift and Ctrl, double clicks, board
// changes and the keyboard wizard's shortcut codes.
#include <algorithm>
#include <string_view>

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "panels/grid/BlockStockList.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr UINT kMsgScrolledColumns = 33770;

struct ShortcutBoard {
  std::string className;
  std::string boardName;
  int sortField = 0;
  int direction = 0;
};

// The board of a digit of the shortcut codes; null for other characters.
const char* DigitBoard(char c) {
  static constexpr std::pair<char, const char*> kBoards[] = {
      {'1', "沪A股"},  {'2', "沪B股"},  {'3', "深A股"},      {'4', "深B股"},    {'5', "沪基金"},  {'6', "深基金"},
      {'7', "沪债券"}, {'8', "深债券"}, {'9', "深证中小板"}, {'0', "权证板块"}, {'.', "香港H股"}, {'/', "深证创业板"},
  };
  for (const auto& [digit, board] : kBoards)
    if (digit == c) return board;
  return nullptr;
}

ShortcutBoard Board(std::string_view className, std::string boardName, int field, int direction) {
  return {std::string(className), std::move(boardName), field, direction};
}

bool FindShortcut(std::string_view text, ShortcutBoard& out) {
  struct Code {
    std::string_view code, className;
    const char* board;
    int field, direction;
  };
  static const Code kCodes[] = {
      {"IF", kSystemBoardClass, "股指期货", -1, 0},       {"06", kUserBoardClass, "自选股", -1, 0},
      {"60", kSystemBoardClass, "A股板块", -140, 255},    {"180", kConceptBoardClass, "上证180", -2, 0},
      {"30", kSystemBoardClass, "深证创业板", -1, 0},     {"630", kSystemBoardClass, "深证创业板", -140, 255},
      {"999", kUserBoardClass, "重点指数", -1, 0},        {"shindex#", kSystemBoardClass, "沪市指数", -1, 1},
      {"szindex#", kSystemBoardClass, "深市指数", -1, 1}, {"totalindex#", kSystemBoardClass, "指数板块", -1, 1},
  };
  for (const Code& c : kCodes)
    if (c.code == text) return out = Board(c.className, c.board, c.field, c.direction), true;
  if (text.size() == 1 && DigitBoard(text[0]) != nullptr)
    return out = Board(kSystemBoardClass, DigitBoard(text[0]), -2, 1), true;
  if (text.size() != 2) return false;
  if (text[0] == '2' && text[1] >= '1' && text[1] <= '8')
    return out = Board(kUserBoardClass, "自选股" + std::string(1, text[1]), -1, 0), true;
  if (text[0] == '6' && text[1] != '0' && DigitBoard(text[1]) != nullptr)
    return out = Board(kSystemBoardClass, DigitBoard(text[1]), -140, 255), true;
  return false;
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

BOOL CBlockStockList::OnKeyDown(UINT vk) {
  RecallCurrentStock();
  if (m_nStockId == 0) return FALSE;
  switch (vk) {
    case VK_RETURN:
      if (m_pOwnerView == nullptr || !m_pOwnerView->ShowGoodsOnPage(m_nStockId, m_board)) FireEvent(1);
      return TRUE;
    case VK_DELETE:
      if (!IsSystemBoardClass(m_board.className)) OnMenuCommand(ID_GRID_DELETE_STOCKS, 0);
      return FALSE;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME: return PageKey(vk);
    case VK_LEFT:
    case VK_RIGHT: return ColumnKey(vk == VK_RIGHT);
    case VK_UP:
    case VK_DOWN: return RowKey(vk == VK_DOWN);
    default: return FALSE;
  }
}

BOOL CBlockStockList::PageKey(UINT vk) {
  if ((!m_bPaging && !m_bPageRoll) || m_nTotalRows <= 0) return FALSE;
  int s = m_nSelectedRow, f = m_nFirstRow;
  const int last = m_nLastFirstRow;
  switch (vk) {
    case VK_HOME: s = f = 0; break;
    case VK_END:
      s = m_nTotalRows - 1;
      f = last;
      break;
    case VK_NEXT: f = f < last ? std::min(f + m_nPageRows, last) : 0; break;
    default:  // VK_PRIOR: from the top the list goes to its end
      if (f > 0) {
        f = std::max(f - m_nPageRows, 0);
      } else {
        s = m_nTotalRows - 1;
        f = last;
      }
      break;
  }
  if (s == m_nSelectedRow && f == m_nFirstRow) return FALSE;
  m_nSelectedRow = static_cast<std::int16_t>(s);
  if (f != m_nFirstRow) {
    m_nFirstRow = static_cast<std::int16_t>(f);
    RequestData();
    m_scrollBar.SetScrollPos(f);
  }
  if (GetSafeHwnd() != nullptr) Invalidate();
  return TRUE;
}

BOOL CBlockStockList::ColumnKey(bool right) {
  const int count = static_cast<int>(m_columns.size());
  int p = m_nHorzPos;
  if (right) {
    if (p < count - m_nFixedColumns - 1) ++p;
  } else {
    p = std::max(p - 1, m_nFixedColumns - 1);
  }
  if (p == m_nHorzPos) return FALSE;
  m_nHorzPos = static_cast<std::int16_t>(p);
  if (m_pParentBlock != nullptr && m_pParentBlock->GetSafeHwnd() != nullptr)
    m_pParentBlock->PostMessage(kMsgScrolledColumns, static_cast<WPARAM>(p - m_nFixedColumns + 1), 0);
  RecalcLayout();
  if (GetSafeHwnd() != nullptr) Invalidate();
  return TRUE;
}

BOOL CBlockStockList::RowKey(bool down) {
  if (m_nTotalRows <= 0) return FALSE;
  int s = m_nSelectedRow, f = m_nFirstRow;
  const int n = m_nPageRows;
  const int e = std::min(f + n - 1, m_nTotalRows - 1);
  if (!down) {
    if (s > f) {
      s = std::min(s - 1, e);
    } else if (f == 0) {
      s = 0;
    } else {
      s = f - 1;
      f = f - 1;
    }
  } else if (s < e) {
    s = s < f ? f : s + 1;
  } else {
    s = std::min(e + 1, m_nTotalRows - 1);
    f = std::max(s - n + 1, 0);
  }
  if (s == m_nSelectedRow && f == m_nFirstRow) return FALSE;
  if (!Held(VK_SHIFT)) m_multiSelection.clear();
  m_bUserPicked = 1;
  if (f != m_nFirstRow) {
    m_nFirstRow = static_cast<std::int16_t>(f);
    RequestData();
    m_scrollBar.SetScrollPos(f);
  }
  m_nSelectedRow = static_cast<std::int16_t>(s);
  if (GetSafeHwnd() != nullptr) Invalidate();
  return TRUE;
}

void CBlockStockList::ClickRow(UINT flags, int k) {
  const int h = m_nFirstRow + k;
  if (h == m_nSelectedRow) return;
  if (flags & MK_SHIFT) {
    m_multiSelection.clear();
    for (int r = std::min<int>(m_nSelectedRow, h); r <= std::max<int>(m_nSelectedRow, h); ++r)
      if (const int id = KeyAt(r); id != 0) m_multiSelection.push_back(id);
    std::sort(m_multiSelection.begin(), m_multiSelection.end());
    m_multiSelection.erase(std::unique(m_multiSelection.begin(), m_multiSelection.end()), m_multiSelection.end());
  } else if (flags & MK_CONTROL) {
    auto toggle = [&](int id, bool add) {
      const auto it = std::lower_bound(m_multiSelection.begin(), m_multiSelection.end(), id);
      const bool in = it != m_multiSelection.end() && *it == id;
      if (in && !add)
        m_multiSelection.erase(it);
      else if (!in)
        m_multiSelection.insert(it, id);
    };
    if (const int current = KeyAt(m_nSelectedRow); current != 0) toggle(current, true);
    toggle(m_rows[static_cast<std::size_t>(k)].stockId, false);
  } else {
    m_bUserPicked = 1;
    m_nSelectedRow = static_cast<std::int16_t>(h);
    m_multiSelection.clear();
  }
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CBlockStockList::OnLButtonDblClk(UINT, int x, int y) {
  const std::int16_t k = HitTestRow(x, y);
  if (k < 0) return;
  const int h = m_nFirstRow + k;
  if (h != m_nSelectedRow) {
    m_nSelectedRow = static_cast<std::int16_t>(h);
    m_multiSelection.clear();
  }
  // The row's stock is the current one at once, also before the list paints again.
  const std::int32_t stock = m_rows[static_cast<std::size_t>(k)].stockId;
  m_bUserPicked = 1;
  if (m_nStockId == 0) m_nStockId = stock;
  SyncCurrentStock(stock);
  OnKeyDown(VK_RETURN);
}

BOOL CBlockStockList::SetStock(int stockId, const CBoard*) {
  const auto id = static_cast<SecurityId>(stockId);
  if (id / 1000000 != 2) return FALSE;
  const CGoods* goods = GoodsFind(id);
  if (goods == nullptr) return FALSE;
  CBoard board;
  switch (id / 1000) {
    case 2001: board.className = kConceptBoardClass; break;
    case 2002: board.className = kIndustryBoardClass; break;
    case 2003: board.className = kRegionBoardClass; break;
    default: return FALSE;
  }
  board.boardName = goods->GetName();
  return SetBoard(&board);
}

BOOL CBlockStockList::SetBoard(const CBoard* board) {
  if (board == nullptr) return FALSE;
  if (board->className == m_board.className && board->boardName == m_board.boardName) return TRUE;
  m_board.className = board->className;
  m_board.boardName = board->boardName;
  m_board.categoryMask = board->className == kSystemBoardClass ? GetSystemBoardMask(board->boardName) : 0;
  ResetContent();
  Refresh();
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
  return TRUE;
}

void CBlockStockList::SelectBoardGroup(const std::string& className, const std::string& boardName) {
  if (className == m_board.className && boardName == m_board.boardName) return;
  CBoard board;
  board.className = className;
  board.boardName = boardName;
  if (boardName == "行业" || boardName == "概念" || boardName == "地区" || boardName == "综合")
    board.boardName += "板块";
  SetBoard(&board);
}

BOOL CBlockStockList::OnWizardCommand(int, const std::string& text) {
  ShortcutBoard code;
  if (!FindShortcut(text, code)) return FALSE;
  CBoard board;
  board.className = code.className;
  board.boardName = code.boardName;
  board.categoryMask = GetSystemBoardMask(code.boardName);
  board.sortField = static_cast<std::int16_t>(code.sortField);
  board.sortDirection = static_cast<std::uint8_t>(code.direction);
  m_board = board;
  m_nSortColumn = -1;
  m_nFirstRow = 0;
  m_nSelectedRow = 0;
  ResetContent();
  if (!m_bHidden) {
    RecalcLayout();
    m_bRefresh = 1;
    RequestData();
    if (GetSafeHwnd() != nullptr) Invalidate();
  }
  return TRUE;
}
