// The related boards of a stock: the grid with the user's columns and the compact link view.
#include "panels/sectors/BlockGridColumns.h"

#include <algorithm>

#include "core/boards/BoardList.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/FieldCell.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/WinApp.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr std::uint16_t kRelatedExtraFields[] = {1001, 1002, 1003, 1004};
constexpr int kRelatedListFont = 3;
int RelatedSpacing() { return GetProfileInt("User", "LineSkipSpace", 3); }
}  // namespace

CBlockGridColumns::CBlockGridColumns(IPanelPageNode* node) : CBlockSectorList(node) {
  m_nKind = 0;
  m_nFollowFlags = 1;
  m_nType = kType;
  m_nRequestType = kRequestType;
  // ReadRowExtras reads its values only when there are exactly four extra fields, so this list and
  // that method must change together.
  m_extraFields.assign(std::begin(kRelatedExtraFields), std::end(kRelatedExtraFields));
}

// Unlike the base, this leaves the list empty instead of filling it from the board list: the rows
// of the reply put the boards in, through PlaceBoard. Existing columns are kept, so the user's
// choice survives a change of stock.
void CBlockGridColumns::ResetContent() {
  if (m_columns.empty()) ResetColumns();
  m_list.clear();
  Resort();
}

void CBlockGridColumns::Resort() {
  // The copy is needed because InsertSorted searches m_list by the current sort, which an order
  // made under an older sort would mislead. A board that compares equal to one already inserted is
  // left out. The visible rows keep their old values until FillRows runs.
  const std::vector<CBoard*> boards = m_list;
  m_list.clear();
  for (CBoard* b : boards) InsertSorted(b);
  m_nTotalRows = static_cast<std::int16_t>(m_list.size());
  m_nFirstRow = 0;
  m_nCurrentRow = 0;
  UpdateScrollBar();
}

BOOL CBlockGridColumns::SetStock(int stockId, const CBoard*) {
  if (stockId != m_nShownStock) {
    // Set before RequestData, because WriteRequest puts this id in the body. It is kept apart from
    // m_nStockId, which AnnounceCurrent and CBlockLink::HitName overwrite with the target of an
    // event or click.
    m_nShownStock = stockId;
    ResetContent();
    RequestData();
    m_nStockId = stockId;
  }
  m_nShownStock = stockId;
  m_nFirstRow = 0;
  m_nCurrentRow = 0;
  UpdateScrollBar();
  return TRUE;
}

BOOL CBlockGridColumns::OnKeyDown(UINT vk) {
  const int visible = std::max<int>(1, m_nVisibleRows);
  // The largest first row that still fills the view: with 45 rows and 20 visible it is 25, so a
  // page down from 10 stops at 25 and not at 30. A list shorter than the view gives 0.
  const int lastPage = std::max(0, m_nTotalRows - visible);
  int first = m_nFirstRow;
  switch (vk) {
    case VK_PRIOR: first = std::max(0, first - visible); break;
    case VK_NEXT: first = std::min(first + visible, lastPage); break;
    case VK_END: first = lastPage; break;
    case VK_HOME: first = 0; break;
    default: return CBlockSectorList::OnKeyDown(vk);
  }
  if (first != m_nFirstRow) {
    m_nFirstRow = static_cast<std::int16_t>(first);
    // The rows draw from copies in m_rows, so they are filled again before the repaint. The
    // current row is a slot on the screen, so the selection stays at its place while the boards
    // move under it.
    FillRows();
    UpdateScrollBar();
    RepaintList();
  }
  return TRUE;
}

BOOL CBlockGridColumns::BuildContextMenu(CMenu* menu, int x, int y) {
  // The column menu is offered on the header alone; x tells BuildColumnMenu which column it is
  // for.
  if (!m_rcHeader.PtInRect(CPoint(x, y))) return FALSE;
  BuildColumnMenu(menu, x);
  return TRUE;
}

BOOL CBlockGridColumns::WriteRequest(CBuffer& body) {
  m_cache.clear();
  m_requestFields = BuildFieldList();
  // Ids of 2000000 and up are boards: 2001005 / 1000000 is 2. The cache and the field list are
  // already reset when this returns.
  if (m_nShownStock / 1000000 == 2) return FALSE;  // a board has no related boards
  body.WriteShort(m_nRequestSeq);
  body.WriteInt(static_cast<std::uint32_t>(m_nShownStock));
  // The count covers both lists, but m_requestFields alone drives DecodeRow and the count check in
  // OnReply; the extra fields are read after each row by ReadRowExtras.
  body.WriteShort(static_cast<std::uint16_t>(m_requestFields.size() + m_extraFields.size()));
  for (const std::uint16_t f : m_requestFields) body.WriteShort(f);
  for (const std::uint16_t f : m_extraFields) body.WriteShort(f);
  return TRUE;
}

void CBlockGridColumns::ReadRowExtras(CBuffer& body, const CSectorValues& scaled) {
  if (m_extraFields.size() != 4) return;
  // The previous close and last price of the board's strongest stock, then of its weakest.
  for (const int stat : {18, 20}) {
    // Both values are read before the stock is looked up, so the cursor reaches the next row even
    // when the stock is unknown.
    const std::int64_t prevClose = body.ReadCompact().GetValue();
    const std::int64_t last = body.ReadCompact().GetValue();
    if (CGoods* goods = GoodsFind(static_cast<SecurityId>(scaled[static_cast<std::size_t>(stat)].GetValue()))) {
      goods->SetFieldValue(0, prevClose);
      goods->SetFieldValue(4, last);
    }
  }
}

CBlockLink::CBlockLink(IPanelPageNode* node) : CBlockGridColumns(node) {
  m_nType = kType;
  SetBkMode(kBkOwnerPaints);
}

int CBlockLink::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockGridColumns::OnCreate(cs) == -1) return -1;
  // The base goes on placing and updating the bar, so it is created as usual and merely hidden.
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.ShowWindow(SW_HIDE);
  return 0;
}

void CBlockLink::Resort() {
  // Overwrites whatever sort was set, so that the boards are ordered by statistic 10, the figure
  // OnDraw prints beside each name. Later reply rows are placed by the same sort.
  m_nSortColumn = 10;
  m_nSortDirection = 255;
  CBlockGridColumns::Resort();
}

void CBlockLink::RecalcLayout() {
  // The base call comes first because it sets m_nVisibleRows, which DrawnRows uses.
  CBlockGridColumns::RecalcLayout();
  const int u = RelatedSpacing();
  const int H = SharedFonts().LargeCell().height, h = SharedFonts().MainCell().height;
  const CRect& r = m_rcDraw;
  // With u = 3, H = 20, h = 16 and r.top = 0, the industry line spans 3 to 29, the title 35 to 55,
  // and the rows start at 61 and are 19 high.
  m_rcIndustry = CRect(r.left + u, r.top + u, r.right - u, r.top + 3 * u + H);
  m_rcTitle = CRect(r.left + u, r.top + 5 * u + H, r.right - u, r.top + 5 * u + 2 * H);
  m_nLinkRowHeight = u + h;
  m_rcLinkRows = CRect(r.left + 4 * u, m_rcTitle.bottom + 2 * u, r.right - 6 * u, r.bottom);
}

int CBlockLink::DrawnRows() const {
  // With 30 visible rows and 12 boards this gives 12; a first row past the end of the list gives
  // 0. OnDraw and HitName index m_list without another check, relying on this bound.
  return std::max(0, std::min<int>(m_nVisibleRows, static_cast<int>(m_list.size()) - m_nFirstRow));
}

CRect CBlockLink::LinkRow(int k) const {
  const int top = m_rcLinkRows.top + k * m_nLinkRowHeight;
  return CRect(m_rcLinkRows.left, top, m_rcLinkRows.right, top + m_nLinkRowHeight);
}

void CBlockLink::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  // Calls CBlockWnd directly and so skips the sector list's header, grid and rows.
  // CSectorRow::Draw therefore does not run here, and painting announces no current row.
  CBlockWnd::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  DrawEdgeLine(dc, m_rcTitle, scheme[50], scheme[51], 1);
  DrawEdgeLine(dc, m_rcIndustry, scheme[50], scheme[51], 0);
  DrawEdgeLine(dc, m_rcIndustry, scheme[50], scheme[51], 1);
  CFont* oldFont = dc->SelectObject(SharedFonts().Font(kRelatedListFont));
  dc->SetBkMode(TRANSPARENT);
  const std::string label = "所属行业:";
  dc->SetTextColor(scheme[10]);
  CRect industry = m_rcIndustry;
  industry.left += RelatedSpacing();
  dc->DrawText(label, &industry, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nShownStock))) {
    // An index, or a stock without an industry name, shows its own name instead. An unknown stock
    // leaves the label standing alone.
    const std::string name = goods->IsIndex() || goods->GetIndustryName().empty() ? goods->GetName() : goods->GetIndustryName();
    industry.left += dc->GetTextExtent(label).cx + 4;
    dc->SetTextColor(scheme[6]);
    dc->DrawText(name, &industry, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  dc->SetTextColor(scheme[3]);
  CRect title = m_rcTitle;
  title.left += RelatedSpacing();
  dc->DrawText("板块关联", &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  const int u = RelatedSpacing();
  for (int k = 0; k < DrawnRows(); ++k) {
    const CBoard* board = m_list[static_cast<std::size_t>(m_nFirstRow + k)];
    const CRect row = LinkRow(k);
    // For a row from 0 to 400 and u = 3, the board's name takes 0 to 100 and its change 100 to
    // 200; second is 227, so the stock's name takes 227 to 313 and its change 313 to 400.
    const int half = row.Width() / 2;
    const auto draw = [&](std::uint16_t boardFlag, std::uint32_t id, int field, int left, int right, std::uint32_t format) {
      CFieldCell cell;
      cell.boardFlag = boardFlag;
      cell.id = id;
      cell.fieldId = static_cast<std::int16_t>(field);
      cell.textFormat = format | DT_VCENTER | DT_SINGLELINE;
      cell.SetRect(left, row.top, right, row.bottom);
      cell.DrawField(dc, false, true);
    };
    draw(1, board->GetId(), -1, row.left, row.left + half / 2, DT_LEFT);
    draw(1, board->GetId(), 10, row.left + half / 2, row.left + half, DT_RIGHT);
    const auto strongest = static_cast<std::uint32_t>(board->GetStat(18).GetValue());
    const int second = row.left + half + 9 * u;
    draw(0, strongest, kFieldName, second, second + (row.right - second) / 2, DT_LEFT);
    draw(0, strongest, -140, second + (row.right - second) / 2, row.right, DT_RIGHT);
  }
  dc->SelectObject(oldFont);
}

// A hit changes m_nStockId and m_board even when the mouse only passes over a name, so neither
// tells which stock the panel shows. A miss leaves both as they were.
bool CBlockLink::HitName(int x, int y) {
  for (int k = 0; k < DrawnRows(); ++k) {
    const CRect row = LinkRow(k);
    if (!row.PtInRect(CPoint(x, y))) continue;
    const CBoard* board = m_list[static_cast<std::size_t>(m_nFirstRow + k)];
    const int half = row.Width() / 2;
    // In a row 400 wide, x from 0 to 99 hits the board and 200 to 299 the stock; the rest of the
    // row is a miss.
    if (x < row.left + half / 2) {
      static const char* const kKinds[] = {"概念板块", "行业板块", "地区板块"};
      // The thousands of a board id are its kind: 2015 gives kind 2, "行业板块", and the stock id
      // 2002015. A kind outside 1 to 3 takes the first name.
      const int kind = static_cast<int>(board->GetId() / 1000);
      m_nStockId = 2000000 + static_cast<int>(board->GetId());
      m_board.className = kSystemBoardClass;
      m_board.boardName = kind >= 1 && kind <= 3 ? kKinds[kind - 1] : "概念板块";
      return true;
    }
    if (x >= row.left + half && x < row.left + half + half / 2) {
      m_nStockId = static_cast<int>(board->GetStat(18).GetValue());
      m_board.className = kSystemBoardClass;
      m_board.boardName = "全部股票";
      return true;
    }
    return false;
  }
  return false;
}

void CBlockLink::OnMouseMove(UINT, int x, int y) { SetCursor(LoadStandardCursor(HitName(x, y) ? IDC_HAND : IDC_ARROW)); }

void CBlockLink::OnLButtonDown(UINT flags, int x, int y) {
  // The capture brings the button's release here even if the mouse has left the window by then.
  if (GetSafeHwnd() != nullptr) SetCapture();
  if (!HitName(x, y)) {
    CBlockGridColumns::OnLButtonDown(flags, x, y);
    return;
  }
  // HitName has just set m_nStockId to the clicked target. The message is posted, so the page
  // opens after this handler has returned.
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(UM_OPEN_STOCK_PAGE, kStockPage, static_cast<LPARAM>(m_nStockId));
  m_bClicking = 1;
}

void CBlockLink::OnLButtonUp(UINT, int x, int y) {
  if (GetSafeHwnd() != nullptr) ReleaseCapture();
  if (!m_bClicking) return;
  // The page was opened on the press; this only moves the target to the name under the point of
  // release, if there is one.
  HitName(x, y);
  m_bClicking = 0;
}

BOOL CBlockLink::OnKeyDown(UINT vk) {
  // Outside layout editing the keys are reported as not handled, so this view does not page or
  // move by keyboard.
  if (!g_bLayoutEdit) return FALSE;
  return CBlockGridColumns::OnKeyDown(vk);
}
