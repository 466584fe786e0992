/*
 * Implements a report list that sorts by several keys, colours its cells through custom draw and
 * adds selected rows to a stock board. The header member holds the sort keys and each column's
 * attribute; sorting, colouring and layout all ask it. A sort copies the key columns into a cache
 * indexed by row, lets the control reorder its items through a callback on that cache, then drops
 * the cache. Painting combines column attributes, row and value marks and the top records. Header
 * layout runs from a posted message, which column resizing and skin changes both use.
 */
#include "skin/lists/TestListCtrl.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "core/boards/Board.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "platform/base/Encoding.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollInfo.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr UINT kListSysColorChange = 0x0015;  // WM_SYSCOLORCHANGE
// These two values must agree with CTestHeaderColumn::sortType; any other type is read and
// compared as text.
constexpr int kSortTypeInteger = 1;
constexpr int kSortTypeMarkedNumber = 2;
constexpr int kTopRecordsRead = 20;
// Rows are 0 or higher and -1 matches every lookup in FindMark, so -2 keeps value marks apart from
// both.
constexpr int kValueMarkKey = -2;
constexpr COLORREF kTopRecordBackground = RGB(12, 24, 143);
// Both markers are compared with the whole cell text, so a cell with extra blanks or other wording
// is read as a plain number instead.
constexpr const char* kEnteredMarker = "<新增>";
constexpr const char* kLeftMarker = "<退出>";

const IHoldingsCodeTable* g_holdingsCodeTable = nullptr;

// The function-local static is built on first use, so a picker can be installed during static
// initialisation of another source file.
TestListBoardPicker& BoardPickerOfLists() {
  static TestListBoardPicker picker;
  return picker;
}

COLORREF ListSchemeColor(int index) { return GetColorScheme()[index]; }

CFont* StatisticsListFont() { return SharedFonts().Font(CSharedFonts::kTextFont); }

// Each channel scaled by percent, capped at 255.
COLORREF ScaleColorPercent(COLORREF color, int percent) {
  // Integer division rounds down: at 97 percent a channel of 255 gives 24735 / 100 = 247.
  auto scale = [percent](int channel) { return static_cast<BYTE>(std::min(channel * percent / 100, 255)); };
  return RGB(scale(GetRValue(color)), scale(GetGValue(color)), scale(GetBValue(color)));
}

// atol's reading in 64 bits: leading blanks, a sign, the digits up to the first other character.
std::int64_t ReadWholeNumber(const std::string& text) {
  errno = 0;
  // Text that does not start with a number gives 0, and a value beyond 64 bits is clamped to the
  // nearest limit.
  return std::strtoll(text.c_str(), nullptr, 10);
}

// The markers become plus and minus 1e8, so they sort beyond both ends of ordinary values as long
// as those stay below 1e8 in size. Without this atof would turn both into 0 and mix them with
// unchanged rows.
double ReadMarkedNumber(const std::string& text) {
  if (text == kEnteredMarker) return 1e8;
  if (text == kLeftMarker) return -1e8;
  return std::atof(text.c_str());
}

// The texts arrive in GBK, so the order is that of GBK codes and not of Unicode. The result is
// reduced to -1, 0 or 1, which CompareItems can negate for a descending key.
int CompareSortTexts(const std::string& a, const std::string& b) {
  const int c = a.compare(b);  // char_traits<char>::compare compares as unsigned char
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

template <typename T>
int CompareSortValues(T a, T b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

// The three comparisons look at the value alone; two records with different codes and the same
// value count as equal.
bool TopRecordGreater(const CTestTopRecord& a, const CTestTopRecord& b) { return a.value > b.value; }
bool TopRecordLess(const CTestTopRecord& a, const CTestTopRecord& b) { return a.value < b.value; }
bool TopRecordEqual(const CTestTopRecord& a, const CTestTopRecord& b) { return a.value == b.value; }

// Installing an empty function removes the picker, and AddSelectedToBoard then returns at once.
void SetTestListBoardPicker(TestListBoardPicker picker) { BoardPickerOfLists() = std::move(picker); }

// Only the pointer is kept and nothing here deletes it, so the table must outlive its use or be
// replaced with null first.
void SetHoldingsCodeTable(const IHoldingsCodeTable* table) { g_holdingsCodeTable = table; }
const IHoldingsCodeTable* GetHoldingsCodeTable() { return g_holdingsCodeTable; }

CTestListCtrl::CTestListCtrl() { m_crSortedColumn = ScaleColorPercent(GetBkColor(), 97); }

CTestListCtrl::~CTestListCtrl() = default;

// The base window has to exist before the font, colours and header can be set. The background is
// set before ComputeSortedColor, which derives the highlight from it.
BOOL CTestListCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  if (!CListCtrl::Create(style, rect, parent, id)) return FALSE;
  SetFont(StatisticsListFont(), TRUE);
  SetBkColor(ListSchemeColor(0));
  SetTextBkColor(ListSchemeColor(0));
  SubclassHeader();
  ComputeSortedColor();
  return TRUE;
}

// The flag is set only on success, so a failed attempt can be repeated while a second call after
// success does nothing.
void CTestListCtrl::SubclassHeader() {
  if (m_bHeaderSubclassed) return;
  m_bHeaderSubclassed = CListCtrl::SubclassHeader(m_header) != FALSE;
}

void CTestListCtrl::ComputeSortedColor() { m_crSortedColumn = ScaleColorPercent(GetBkColor(), 97); }

void CTestListCtrl::SetHeaderColumnFormat(int column, int sortType, int sortable) {
  m_header.SetColumnFormat(column, sortType, sortable);
}

void CTestListCtrl::SetHeaderColumnAttr(int column, std::uint16_t attribute) { m_header.SetColumnAttr(column, attribute); }

void CTestListCtrl::ResetHeaderColumns() { m_header.ResetColumns(); }

BOOL CTestListCtrl::SetHeaderColumn(int first, int last, const std::string& caption, int level) {
  return m_header.AddGroup(first, last, level, caption);
}

// Despite its name this records a sort key in the header. The rows keep their order until a sort
// runs.
void CTestListCtrl::SetColumnFormat(int column, BOOL ascending, BOOL append) { m_header.AddSortKey(column, ascending, append); }

void CTestListCtrl::HighlightSortedColumn(BOOL highlight, BOOL redraw) {
  m_bHighlightSorted = highlight;
  if (redraw && m_hWnd != nullptr) Invalidate();
}

// Returns the first match in key order. Row marks match on key1; value marks, whose key1 is
// negative, match on key2, and only when it is above 0. Callers looking for a row pass key2 = 0,
// which keeps value marks out of the result.
const CTestMark* CTestListCtrl::FindMark(int key1, int key2) const {
  for (const CTestMark& m : m_marks)
    if ((m.key1 >= 0 && m.key1 == key1) || m.key1 == -1 || (m.key2 == key2 && key2 > 0)) return &m;
  return nullptr;
}

// An existing mark has its flags replaced, not merged. Its keys stay as they are, so the vector
// remains ordered.
void CTestListCtrl::SetMark(int key1, int key2, int flags) {
  if (const CTestMark* found = FindMark(key1, key2)) {
    const_cast<CTestMark*>(found)->flags = flags;
    return;
  }
  const CTestMark mark{key1, key2, flags};
  // Keeps the marks ordered by key1, then key2, which puts value marks (-2) ahead of all row
  // marks.
  auto place = std::upper_bound(m_marks.begin(), m_marks.end(), mark, [](const CTestMark& a, const CTestMark& b) {
    return a.key1 != b.key1 ? a.key1 < b.key1 : a.key2 < b.key2;
  });
  m_marks.insert(place, mark);
}

// Row -1 is the request to clear, and it drops the value marks along with the row marks.
void CTestListCtrl::MarkRow(int row, int flags) {
  if (row == -1) {
    m_marks.clear();
    return;
  }
  SetMark(row, 0, flags);
}

void CTestListCtrl::MarkValue(int value, int flags) { SetMark(kValueMarkKey, value, flags); }

// Posting lets the current message finish before Relayout resizes the window. Without a window the
// request is dropped.
void CTestListCtrl::PostRefresh() {
  if (m_hWnd != nullptr) PostMessage(UM_TESTLIST_RELAYOUT);
}

void CTestListCtrl::OnSkinChanged() {
  SetFont(StatisticsListFont(), TRUE);
  PostRefresh();
}

// --- sorting ---------------------------------------------------------------------------------

void CTestListCtrl::ReadSortKeys() {
  m_sortCache.clear();
  const int rows = GetItemCount();
  const int columns = m_header.GetItemCount();
  for (const CTestSortKey& key : m_header.SortKeys()) {
    // A key whose column no longer exists is left out, so it has no influence on the order.
    if (key.column < 0 || key.column >= columns) continue;
    SortColumnCache cache;
    cache.column = key.column;
    cache.type = m_header.GetColumnSortType(key.column);
    cache.direction = key.direction;
    for (int row = 0; row < rows; ++row) {
      std::string text = GetItemText(row, key.column);
      // One of the three vectors is filled, chosen by type, with one entry per row. CompareItems
      // must choose by the same types, or it would index an empty vector.
      if (cache.type == kSortTypeInteger)
        cache.integers.push_back(ReadWholeNumber(text));
      else if (cache.type == kSortTypeMarkedNumber)
        cache.numbers.push_back(ReadMarkedNumber(text));
      else
        cache.texts.push_back(Utf8ToGbk(text));
    }
    m_sortCache.push_back(std::move(cache));
  }
}

// a and b are item data, used as row indexes into the cache. The first key that differs decides;
// for a descending key, values 5 and 8 compare as -1, which is negated to 1, so 8 comes first.
int CTestListCtrl::CompareItems(LPARAM a, LPARAM b) {
  const int rows = GetItemCount();
  // Guards the vector indexing below: the cached vectors hold one entry for each row, so item data
  // outside that range cannot be looked up.
  if (a < 0 || b < 0 || a >= rows || b >= rows) return 0;
  const auto ia = static_cast<std::size_t>(a);
  const auto ib = static_cast<std::size_t>(b);
  for (const SortColumnCache& key : m_sortCache) {
    int result = 0;
    if (key.type == kSortTypeInteger)
      result = CompareSortValues(key.integers[ia], key.integers[ib]);
    else if (key.type == kSortTypeMarkedNumber)
      result = CompareSortValues(key.numbers[ia], key.numbers[ib]);
    else
      result = CompareSortTexts(key.texts[ia], key.texts[ib]);
    if (result != 0) return key.direction < 0 ? -result : result;
  }
  // When all keys tie, the lower item data goes first, so rows numbered by Renumber keep their
  // previous order.
  return static_cast<int>(a - b);
}

// The control takes a plain function pointer, so the list object travels as the third argument.
int CTestListCtrl::CompareCallback(LPARAM a, LPARAM b, LPARAM list) {
  return reinterpret_cast<CTestListCtrl*>(list)->CompareItems(a, b);
}

void CTestListCtrl::Renumber() {
  const int rows = GetItemCount();
  const bool numbered = m_nNumberColumn >= 0 && m_nNumberColumn < m_header.GetItemCount();
  for (int row = 0; row < rows; ++row) {
    if (numbered) SetItemText(row, m_nNumberColumn, std::to_string(row + 1));
    // Item data must equal the row position before the next sort, since the cache is filled by row
    // and read by item data. This happens even when there is no number column.
    SetItemData(row, static_cast<UINT_PTR>(row));
  }
}

void CTestListCtrl::SortAndRenumber() {
  ReadSortKeys();
  CListCtrl::SortItems(&CTestListCtrl::CompareCallback, reinterpret_cast<LPARAM>(this));
  // The cache describes the order before the sort and would be wrong for the moved rows. Renumber
  // follows the sort so that the number column runs 1, 2, 3 down the new order.
  m_sortCache.clear();
  Renumber();
}

void CTestListCtrl::Sort(int column, BOOL ascending, BOOL append) {
  m_header.AddSortKey(column, ascending, append);
  m_nSortedColumn = column;
  m_nSortedAscending = ascending ? 1 : 0;
  ReadSortKeys();
  CListCtrl::SortItems(&CTestListCtrl::CompareCallback, reinterpret_cast<LPARAM>(this));
  m_sortCache.clear();
  // The highlight follows m_nSortedColumn, so both the former and the new column need repainting.
  if (m_bHighlightSorted) Invalidate();
}

BOOL CTestListCtrl::SortItems() {
  // -1 is nonzero, so a caller has to compare with -1 to tell a missing key from a successful
  // scroll.
  if (m_header.SortKeys().empty()) return -1;
  SortAndRenumber();
  const int selected = GetNextItem(-1, LVNI_SELECTED);
  if (selected < 0) return 0;
  return EnsureVisible(selected, FALSE);
}

void CTestListCtrl::OnColumnClick(int column) {
  // The high bit of the key state means Shift is down now. Without Shift, or when the header
  // forbids several keys, the click is passed on as a non-appending one.
  const BOOL append = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0 && m_header.IsMultiKeySortAllowed();
  if (!m_header.ToggleColumnSort(column, append)) return;
  SortAndRenumber();
}

// --- colours -----------------------------------------------------------------------------------

COLORREF CTestListCtrl::GetCellTextColor(int row, int column) {
  const CTestMark* rowMark = FindMark(row, 0);
  if (rowMark != nullptr && (rowMark->flags & 1) != 0) return ListSchemeColor(kColorFlat);
  // The value mark is tried only for rows with no mark at all; a row mark with bit 0 clear
  // therefore also hides a value mark.
  if (rowMark == nullptr && m_header.GetColumnAttr(0) == 26) {
    std::string date = GetItemText(row, 0);
    // Removing the dots turns the text into one whole number to look up: 12.34 is searched as
    // 1234.
    date.erase(std::remove(date.begin(), date.end(), '.'), date.end());
    const int value = static_cast<int>(std::atol(date.c_str()));
    const CTestMark* valueMark = FindMark(kValueMarkKey, value);
    if (valueMark != nullptr && (valueMark->flags & 1) != 0) return ListSchemeColor(kColorFlat);
  }
  switch (m_header.GetColumnAttr(column)) {
    case 1: return ListSchemeColor(12);
    case 2:
    case 101: return ListSchemeColor(14);
    case 3: return ListSchemeColor(16);
    case 16:
    case 100:
    case 102: return ListSchemeColor(15);
    case 18: return ListSchemeColor(7);
    case 26: return ListSchemeColor(9);
    case 29: return ListSchemeColor(10);
    case 34: {
      const std::string text = GetItemText(row, column);
      // The markers are tested before atof, which would read them as 0 and give them the flat
      // colour.
      if (text == kLeftMarker) return ListSchemeColor(kColorFall);
      if (text == kEnteredMarker) return ListSchemeColor(kColorRise);
      const double value = std::atof(text.c_str());
      if (value > 0) return ListSchemeColor(kColorRise);
      if (value < 0) return ListSchemeColor(kColorFall);
      return ListSchemeColor(kColorFlat);
    }
    default: return ListSchemeColor(6);
  }
}

COLORREF CTestListCtrl::GetCellBkColor(int row, int column) {
  const std::uint16_t attribute = m_header.GetColumnAttr(column);
  if (attribute != 100 && attribute != 101 && attribute != 102) return ListSchemeColor(0);
  // With no top records, every cell of these columns gets the top-record background.
  if (m_topRecords.empty()) return kTopRecordBackground;
  // Rows are matched by the code in column 1, so that column must carry attribute 18 for its text
  // to be read as one.
  if (m_header.GetColumnAttr(1) != 18) return ListSchemeColor(0);
  const long code = std::atol(GetItemText(row, 1).c_str());
  // Only the first 20 records count: with 25 records, the last five get no special background.
  const std::size_t read = std::min<std::size_t>(m_topRecords.size(), kTopRecordsRead);
  for (std::size_t i = 0; i < read; ++i)
    if (m_topRecords[i].code == code) return kTopRecordBackground;
  return ListSchemeColor(0);
}

// Null keeps the font already selected in the drawing context; an override can return another font
// per cell.
CFont* CTestListCtrl::GetCellFont(int, int) { return nullptr; }

void CTestListCtrl::DrawGrid(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  CPen pen(PS_SOLID, std::max(GetProfileInt("System", "LineWidth", 1), 1), ListSchemeColor(5));
  CPen* old = dc->SelectObject(&pen);
  const int top = GetTopIndex();
  CRect rowRect;
  if (GetItemCount() > 0 && GetItemRect(top, &rowRect, LVIR_BOUNDS)) {
    const int height = std::max(rowRect.Height(), 1);
    // Lines sit on the last pixel row of each item: with the first bottom at 40 and a height of 20
    // they fall at 39, 59, 79. They continue for a full page, so the space below the last item is
    // ruled too.
    int y = rowRect.bottom - 1;
    for (int i = 0; i < GetCountPerPage(); ++i, y += height) {
      dc->MoveTo(client.left, y);
      dc->LineTo(client.right, y);
    }
  }
  const int columns = m_header.GetItemCount();
  for (int c = 0; c < columns; ++c) {
    CRect cell;
    if (!m_header.GetItemRect(c, &cell)) continue;
    dc->MoveTo(cell.left, client.top);
    dc->LineTo(cell.left, client.bottom);
    // Each column draws its left edge; the last one also draws its right edge to close the grid.
    if (c == columns - 1) {
      dc->MoveTo(cell.right - 1, client.top);
      dc->LineTo(cell.right - 1, client.bottom);
    }
  }
  // The local pen must be deselected before it is destroyed at the end of this method.
  dc->SelectObject(old);
}

// Each stage's return value asks the control for the next one: the whole list first, then items,
// then cells, with a final call after painting.
LRESULT CTestListCtrl::CustomDraw(NMLVCUSTOMDRAW& draw) {
  const DWORD stage = draw.nmcd.dwDrawStage;
  if (stage == CDDS_PREPAINT) {
    // The strip is filled before any item is drawn and spans the full paint height, so the
    // highlight also covers the area below the last row.
    if (m_bHighlightSorted && m_nSortedColumn >= 0) {
      CRect strip;
      if (CDC* dc = CDC::FromHandle(draw.nmcd.hdc); dc != nullptr && m_header.GetItemRect(m_nSortedColumn, &strip)) {
        strip.top = draw.nmcd.rc.top;
        strip.bottom = draw.nmcd.rc.bottom;
        dc->FillSolidRect(&strip, m_crSortedColumn);
      }
    }
    return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
  }
  if (stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
  if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    const int column = draw.iSubItem;
    // Selected rows are skipped so that the control's own selection colours stay in place.
    if ((GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) {
      COLORREF bk = GetCellBkColor(row, column);
      // Only a plain background is tinted; a top-record cell keeps its own colour in the sorted
      // column.
      if (column == m_nSortedColumn && m_bHighlightSorted && bk == GetBkColor()) bk = m_crSortedColumn;
      draw.clrTextBk = bk;
      draw.clrText = GetCellTextColor(row, column);
    }
    if (CFont* font = GetCellFont(row, column)) {
      if (CDC* dc = CDC::FromHandle(draw.nmcd.hdc)) dc->SelectObject(font);
      return CDRF_NEWFONT;
    }
    return CDRF_NEWFONT;
  }
  // The grid comes last, as item backgrounds would otherwise paint over it.
  if (stage == CDDS_POSTPAINT) {
    if (CDC* dc = CDC::FromHandle(draw.nmcd.hdc)) DrawGrid(dc);
  }
  return CDRF_DODEFAULT;
}

// --- messages ----------------------------------------------------------------------------------

BOOL CTestListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_NOTIFY) return CListCtrl::OnChildNotify(message, wParam, lParam, result);
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr->code == NM_CUSTOMDRAW) {
    *result = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    return TRUE;
  }
  if (hdr->code == LVN_COLUMNCLICK) {
    OnColumnClick(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem);
    *result = 0;
    return TRUE;
  }
  // The menu needs a valid code column, since its command reads stock codes from there; otherwise
  // the click goes to the base class.
  if (hdr->code == NM_RCLICK && m_bBoardMenu && m_nCodeColumn >= 0 && m_nCodeColumn < m_header.GetItemCount()) {
    ShowBoardMenu();
    *result = 0;
    return TRUE;
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

BOOL CTestListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // The header is a child of the list, so its notifications arrive here. A changed column width
  // can wrap captions differently, which calls for a new header height.
  if (hdr != nullptr && hdr->code == HDN_ENDTRACK && hdr->hwndFrom == m_header.m_hWnd) PostRefresh();
  return CListCtrl::OnNotify(wParam, lParam, result);
}

void CTestListCtrl::ShowBoardMenu() {
  CPoint cursor;
  GetCursorPos(&cursor);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_TESTLIST_ADD_TO_BOARD, "加入板块...");
  // The list owns the menu, so the choice comes back to it through OnCommand. The position is in
  // screen coordinates, as GetCursorPos gives it.
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

BOOL CTestListCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == ID_TESTLIST_ADD_TO_BOARD) {
    AddSelectedToBoard();
    return TRUE;
  }
  return CListCtrl::OnCommand(wParam, lParam);
}

void CTestListCtrl::AddSelectedToBoard() {
  std::string className;
  std::string boardName;
  const TestListBoardPicker& picker = BoardPickerOfLists();
  // A cancelled choice or an empty board name ends here, before any board is loaded or saved.
  if (!picker || !picker(this, className, boardName) || boardName.empty()) return;
  if (!m_bBoardMenu || m_nCodeColumn < 0 || m_nCodeColumn >= m_header.GetItemCount()) return;
  CBoard board;
  board.className = className;
  board.boardName = boardName;
  board.Load();
  const IHoldingsCodeTable* table = GetHoldingsCodeTable();
  POSITION pos = GetFirstSelectedItemPosition();
  while (pos != nullptr) {
    const int row = GetNextSelectedItem(pos);
    const long code = std::atol(GetItemText(row, m_nCodeColumn).c_str());
    if (code == 0) break;
    std::int32_t id = 0;
    // The id with 1000000 added is tried first: code 1234 is looked up as 1001234, then as 1234. A
    // code found under neither ends the loop, while rows inserted earlier are still saved.
    if (table != nullptr && table->HasStock(static_cast<std::int32_t>(code + 1000000)))
      id = static_cast<std::int32_t>(code + 1000000);
    else if (table != nullptr && table->HasStock(static_cast<std::int32_t>(code)))
      id = static_cast<std::int32_t>(code);
    else
      break;
    if (CGoods* goods = GoodsFind(static_cast<SecurityId>(id))) board.InsertGoods(goods);
  }
  board.Save();
}

void CTestListCtrl::Relayout() {
  const int tallest = m_header.MeasureCaptions();
  // The font object holds one handle, so the previous font is released before a new one is created
  // in it.
  m_headerSizingFont.DeleteObject();
  m_headerSizingFont.CreateFont(tallest, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "宋体");
  // The layout height must be set before the resizing below, which makes the list ask for it.
  m_header.SetLayoutFontHeight(tallest);
  m_header.SetFont(&m_headerSizingFont, FALSE);
  m_header.ShowWindow(SW_SHOW);
  CRect window;
  GetWindowRect(&window);
  // MoveWindow expects a child's position in parent coordinates, while GetWindowRect returns
  // screen coordinates.
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&window);
  // Moving to an unchanged size would not trigger a new layout. A width of 400 goes to 401 and
  // back to 400, which makes the control place its header again; repainting waits for the single
  // Invalidate.
  MoveWindow(window.left, window.top, window.Width() + 1, window.Height(), FALSE);
  MoveWindow(window.left, window.top, window.Width(), window.Height(), FALSE);
  Invalidate(TRUE);
}

// Turns thumb movement into a pixel scroll and returns false for other scroll codes, which the
// control then handles itself.
bool CTestListCtrl::ThumbScroll(UINT message, WPARAM wParam) {
  const UINT code = LOWORD(wParam);
  if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION) return false;
  SCROLLINFO vertical;
  SCROLLINFO horizontal;
  GetWindowScrollInfo(this, SB_VERT, &vertical);
  GetWindowScrollInfo(this, SB_HORZ, &horizontal);
  CRect client;
  GetClientRect(&client);
  const int track = static_cast<int>(HIWORD(wParam));
  if (message == WM_VSCROLL) {
    // The page counts whole rows of the item area, so a row's own height stands for client
    // height / page: this client area also holds the header.
    CRect row;
    const int rowHeight = GetItemCount() > 0 && GetItemRect(0, &row, LVIR_BOUNDS) ? row.Height() : 0;
    // The products are computed in 64 bits so that long lists do not overflow. With nMax 99 and
    // rows of 20 pixels the content is 2000 high; moving the thumb from 10 to 15 scrolls 2000 * 5
    // / 100 = 100 pixels.
    const long long content = rowHeight > 0 ? (static_cast<long long>(vertical.nMax) + 1) * rowHeight
                              : vertical.nPage == 0
                                  ? client.Height()
                                  : (static_cast<long long>(vertical.nMax) + 1) * client.Height() / vertical.nPage;
    const long long dy = content * (track - vertical.nPos) / (static_cast<long long>(vertical.nMax) + 1);
    ScrollWindowByPixels(this, 0, static_cast<int>(dy));
  } else {
    // A page size of 0 would divide by zero, so the client width then stands for the whole
    // content.
    const long long content = horizontal.nPage == 0
                                  ? client.Width()
                                  : (static_cast<long long>(horizontal.nMax) + 1) * client.Width() / horizontal.nPage;
    const long long dx = (track - horizontal.nPos) * content / (static_cast<long long>(horizontal.nMax) + 1);
    ScrollWindowByPixels(this, static_cast<int>(dx), 0);
  }
  return true;
}

LRESULT CTestListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_TESTLIST_RELAYOUT) {
    Relayout();
    return 0;
  }
  if (message == WM_VSCROLL || message == WM_HSCROLL) {
    // A handled thumb message must not reach the base class, or the control would scroll a second
    // time.
    if (ThumbScroll(message, wParam)) return 1;
  }
  if (message == kListSysColorChange) {
    ComputeSortedColor();
    LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
    // Repaints the child windows as well, so the header is redrawn together with the list.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return result;
  }
  return CListCtrl::WindowProc(message, wParam, lParam);
}

void CTestListCtrl::OnSize(UINT type, int cx, int cy) {
  CListCtrl::OnSize(type, cx, cy);
  // The grid lines span the whole client area, so a size change repaints all of it, without
  // erasing the background first.
  Invalidate(FALSE);
}
