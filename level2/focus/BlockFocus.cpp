/*
 * Shows a list of dates and, for the chosen date, lists of sectors, stocks and capital rows, the
 * last two limited to ticked sectors. Loading takes two steps steered by m_nState: kNoDates asks
 * for the dates, kDates for the lists of m_nListDate, and kLists asks for nothing. A dates reply
 * posts kMsgFocusStep, which picks the date of the chosen row and requests its lists. The lists
 * are guarded by m_lock, and replies are parsed before it is taken. The shown rows derive from the
 * lists and the ticks, so they are rebuilt after either changes.
 */
#include "level2/focus/BlockFocus.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/IconList16.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "core/util/SmallRecords.h"
#include "level2/base/L2Paint.h"
#include "level2/base/StockChartPage.h"
#include "panels/frame/StockPanelShell.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"

using namespace l2;

namespace {

constexpr std::uint32_t kFocusTitleStock = 300;

std::string FocusRowName(std::uint32_t id, bool sector) {
  if (const CGoods* goods = GoodsFind(static_cast<SecurityId>(id))) return goods->GetName();
  // Without an entry in the goods table the last six digits of the id stand for the name: a sector
  // 2000123 reads PK000123.
  return Format(sector ? "PK%06d" : "%06d", static_cast<int>(id % 1000000));
}

}  // namespace

CBlockFocus::CBlockFocus(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_nRequestType = kRequestType;
  m_bCheckAll = GetProfileInt("Focus", "CheckAll", 1);
  // The steps arrive as posted messages, so OnReply and the mouse handlers only post and the
  // request starts from the window's message handling.
  OnMessage(kMsgFocusStep, [this](WPARAM w, LPARAM l) -> LRESULT {
    OnFocusStep(w, l);
    return 0;
  });
}

CBlockFocus::~CBlockFocus() { WriteProfileInt("Focus", "CheckAll", m_bCheckAll); }

int CBlockFocus::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  m_nState = kNoDates;
  // wParam 0 requests without choosing a date, and lParam 1 suppresses the repaint.
  PostMessage(kMsgFocusStep, 0, 1);
  return 0;
}

// wParam 1 means that a date row was chosen, other values repeat the request for the current
// state. lParam 0 repaints at the end.
void CBlockFocus::OnFocusStep(WPARAM wParam, LPARAM lParam) {
  if (wParam == 1) {
    // The date is copied in a scope of its own, so the shared lock is released before the
    // exclusive one is taken below. A row outside the list leaves the date at 0.
    std::uint32_t date = 0;
    {
      CSharedLockScope shared(m_lock);
      if (m_nDateRow >= 0 && m_nDateRow < static_cast<int>(m_dates.size())) date = m_dates[static_cast<std::size_t>(m_nDateRow)];
    }
    const std::uint32_t previous = m_nListDate;
    m_nListDate = date;
    // Choosing the date already loaded keeps its lists and sends no request.
    if (date != 0 && date != previous) {
      {
        CExclusiveLockScope exclusive(m_lock);
        m_lists = FocusLists{};
        m_shownStocks.clear();
        m_shownCapital.clear();
      }
      lParam = 0;
      // In kLists WriteRequest declines to send, so the state goes back one step before
      // RequestData.
      if (m_nState == kLists) m_nState = kDates;
      RequestData();
    }
  } else {
    if (m_nState == kLists) m_nState = kDates;
    RequestData();
  }
  if (lParam == 0) RepaintNow(*this);
}

void CBlockFocus::Refresh() {
  if (!IsLive()) return;
  ClearData();
  CBlockWnd::Refresh();
}

BOOL CBlockFocus::WriteRequest(CBuffer& body) {
  if (m_nState == kLists) return FALSE;
  body.WriteByte(m_nState);
  // The body is the state byte and a date, which is 0 while the dates themselves are asked for.
  body.WriteInt(m_nState == kNoDates ? 0 : m_nListDate);
  return TRUE;
}

BOOL CBlockFocus::OnReply(CBuffer& body) {
  body.readMode = true;
  if (body.GetSize() == 0) return TRUE;
  // A leading zero byte marks a dates reply and is skipped before parsing. Other replies go to
  // m_join with that byte still unread.
  if (body.GetData(body.GetReadPos())[0] == 0) {
    body.Skip(1);
    std::vector<std::uint32_t> dates;
    // Dates that do not parse are dropped, and the old list and state stay as they were.
    if (!ParseFocusDates(body.GetData(body.GetReadPos()), body.GetSize(), dates)) return TRUE;
    {
      CExclusiveLockScope exclusive(m_lock);
      m_dates = std::move(dates);
    }
    m_nState = kDates;
    // Continues with the second step: the handler reads the date at m_nDateRow and requests its
    // lists.
    if (GetSafeHwnd() != nullptr) PostMessage(kMsgFocusStep, 1, 0);
    return TRUE;
  }
  std::vector<std::uint8_t> unpacked;
  switch (m_join.Take(body, unpacked)) {
    case CPackedReplyJoin::Result::kRefused: return FALSE;
    case CPackedReplyJoin::Result::kComplete: break;
    // The reply is not complete yet, so the lists stay unchanged until a later piece completes it.
    default: return TRUE;
  }
  FocusLists lists;
  if (!ParseFocusLists(unpacked.data(), unpacked.size(), lists)) return TRUE;
  {
    CExclusiveLockScope exclusive(m_lock);
    m_lists = std::move(lists);
  }
  // Gives all new sectors the state of the title's check box and builds the shown rows. Filter
  // takes the exclusive lock itself, so it is called after the scope above has closed.
  Filter(0, m_bCheckAll != 0);
  m_nState = kLists;
  RepaintNow(*this);
  return TRUE;
}

// Takes no lock: the caller must hold m_lock exclusively. A row whose sector is absent from the
// sector list is left out, just like one whose sector is unticked.
void CBlockFocus::ShowRows() {
  const auto shown = [this](const FocusEntry& row) {
    const auto sector = std::find_if(m_lists.sectors.begin(), m_lists.sectors.end(),
                                     [&](const FocusEntry& s) { return s.id == row.sector; });
    return sector != m_lists.sectors.end() && sector->checked != 0;
  };
  m_shownStocks.clear();
  m_shownCapital.clear();
  std::copy_if(m_lists.stocks.begin(), m_lists.stocks.end(), std::back_inserter(m_shownStocks), shown);
  std::copy_if(m_lists.capital.begin(), m_lists.capital.end(), std::back_inserter(m_shownCapital), shown);
}

void CBlockFocus::Filter(std::uint32_t key, bool ticked) {
  // A key of 0 stands for all sectors, otherwise only the sector with that id changes.
  CExclusiveLockScope exclusive(m_lock);
  // The shown rows are those of the ticked sectors, in the lists' order.
  for (FocusEntry& sector : m_lists.sectors)
    if (key == 0 || sector.id == key) sector.checked = ticked ? 1 : 0;
  ShowRows();
}

void CBlockFocus::RecalcLayout() {
  m_nTitleHeight = TitleCharHeight() + 1;
  m_nRowHeight = std::max(CharHeight() + 2, 18);
  // Columns start w + 1 pixels apart, which leaves one pixel for the dividing line. Character
  // widths of 8 and 9 give max(114, 90) = 114, so the columns start at 0, 115, 230 and 345 from
  // the left edge.
  const int w = std::max(12 * CharWidth() + 18, 10 * TitleCharWidth());
  const CRect& p = m_rcDraw;
  for (int i = 0; i < 4; ++i) {
    const int left = p.left + i * (w + 1);
    m_titles[static_cast<std::size_t>(i)] = CRect(left, p.top, left + w, p.top + m_nTitleHeight - 1);
  }
  // The maximum keeps the rectangle from turning inside out when the panel is narrower than its
  // four columns.
  m_rcTitleRest = CRect(m_titles[3].right + 1, p.top, std::max<int>(m_titles[3].right + 1, p.right), p.top + m_nTitleHeight - 1);
  const int boxTop = p.top + (m_nTitleHeight - 16) / 2;
  // The horizontal span of this box also places the tick boxes of the sector rows, in drawing and
  // in both mouse handlers.
  m_rcCheckBox = CRect(m_titles[1].left + 1, boxTop, m_titles[1].left + 17, boxTop + 16);
}

// Returns -1 above the rows but sets no upper limit, so callers compare the row with their list's
// size. With the rows starting at y 20 and a height of 18, y 60 gives row 2.
int CBlockFocus::RowAt(int y) const {
  const int top = m_rcDraw.top + m_nTitleHeight;
  if (y < top || m_nRowHeight <= 0) return -1;
  return (y - top) / m_nRowHeight;
}

// The pointer leads into data guarded by m_lock, so the lock must be held as long as it is used.
// The dates of column 0 have another type and give null.
const std::vector<FocusEntry>* CBlockFocus::ColumnList(int column) const {
  switch (column) {
    case 1: return &m_lists.sectors;
    case 2: return &m_shownStocks;
    case 3: return &m_shownCapital;
    default: return nullptr;
  }
}

void CBlockFocus::OnLButtonUp(UINT, int x, int y) {
  // The title's box is tested first because RowAt gives -1 for the title strip.
  if (m_rcCheckBox.PtInRect(CPoint(x, y))) {
    m_bCheckAll = m_bCheckAll != 0 ? 0 : 1;
    Filter(0, m_bCheckAll != 0);
    RepaintNow(*this);
    return;
  }
  const int row = RowAt(y);
  if (row < 0) return;
  bool changed = false;
  if (x >= m_titles[0].left && x <= m_titles[0].right) {
    CSharedLockScope shared(m_lock);
    if (row < static_cast<int>(m_dates.size())) {
      // A single click only marks the date. Its lists are loaded on a double click.
      m_nDateRow = row;
      changed = true;
    }
  } else if (x >= m_rcCheckBox.left && x < m_rcCheckBox.right) {
    // The id and the new tick are copied under the shared lock, and Filter runs after its release
    // because it locks exclusively. A key left at 0 means that no row was hit and must not reach
    // Filter, where it would change all sectors.
    std::uint32_t key = 0;
    bool ticked = false;
    {
      CSharedLockScope shared(m_lock);
      if (row < static_cast<int>(m_lists.sectors.size())) {
        const FocusEntry& sector = m_lists.sectors[static_cast<std::size_t>(row)];
        key = sector.id;
        ticked = sector.checked == 0;
      }
    }
    if (key != 0) {
      Filter(key, ticked);
      changed = true;
    }
  }
  if (changed) RepaintNow(*this);
}

void CBlockFocus::OnLButtonDblClk(UINT, int x, int y) {
  const int row = RowAt(y);
  if (row < 0) return;
  int column = -1;
  for (int i = 0; i < 4 && column < 0; ++i) {
    const CRect& t = m_titles[static_cast<std::size_t>(i)];
    // The sector column begins to the right of the tick boxes, so a double click on a box does not
    // open a chart.
    const int left = i == 1 ? m_rcCheckBox.right : t.left;
    if (x >= left && x <= t.right) column = i;
  }
  if (column < 0) return;
  if (column == 0) {
    bool chosen = false;
    {
      CSharedLockScope shared(m_lock);
      chosen = row < static_cast<int>(m_dates.size());
    }
    if (!chosen) return;
    m_nDateRow = row;
    PostMessage(kMsgFocusStep, 1, 0);
    return;
  }
  // The ids are copied so that the lock is no longer held while the page opens.
  std::vector<std::uint32_t> ids;
  std::uint32_t id = 0;
  {
    CSharedLockScope shared(m_lock);
    const std::vector<FocusEntry>& list = *ColumnList(column);
    if (row >= static_cast<int>(list.size())) return;
    for (const FocusEntry& e : list) ids.push_back(e.id);
    id = list[static_cast<std::size_t>(row)].id;
  }
  OpenStockChartPage(id, ids);
  // The chart of the page just opened goes to the signal date.
  CIdValueRecord locate;
  locate.id = id;
  locate.flag = 0;
  locate.key = m_nListDate;
  StockPanelShell().LocateChart(locate);
}

void CBlockFocus::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  dc->SetBkMode(TRANSPARENT);
  const CRect& p = m_rcDraw;
  const int T = m_nTitleHeight, R = m_nRowHeight;
  CPen pen(PS_SOLID, 1, Color(43));
  CPen* oldPen = dc->SelectObject(&pen);
  DrawLine(dc, p.left, p.top + T, p.right, p.top + T);
  for (const CRect& t : m_titles) DrawLine(dc, t.right, p.top, t.right, p.bottom);
  CFont* oldFont = dc->SelectObject(TitleFont());
  dc->SetTextColor(Color(6));
  const unsigned left = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  const unsigned right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  if (const CGoods* index = GoodsFind(kFocusTitleStock))
    DrawText(dc, index->GetName(), m_titles[0], DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  DrawIcon16(dc, m_bCheckAll ? kIconCheckOn : kIconCheckOff, m_rcCheckBox.left, m_rcCheckBox.top);
  DrawText(dc, "选板块", CRect(m_rcCheckBox.right + 2, m_titles[1].top, m_titles[1].right, m_titles[1].bottom), left);
  DrawText(dc, "选个股", m_titles[2], left);
  DrawText(dc, "选资金", m_titles[3], left);
  DrawText(dc, "备选个股", m_rcTitleRest, left);
  const int rowsTop = p.top + T + 1;
  // Held to the end of the drawing, so a reply cannot replace the lists while their rows are being
  // read.
  CSharedLockScope shared(m_lock);
  const CRect& c0 = m_titles[0];
  for (std::size_t i = 0; i < m_dates.size(); ++i) {
    const int top = rowsTop + static_cast<int>(i) * R;
    if (top >= p.bottom) break;
    const bool chosen = static_cast<int>(i) == m_nDateRow;
    if (chosen) dc->FillSolidRect(c0.left, top, c0.Width(), R, Color(1));
    DrawIcon16(dc, chosen ? kIconDateChosen : kIconDate, c0.left + 2, top + (R - 16) / 2);
    // The date is a yyyymmdd number: 20240315 splits into 2024, 3 and 15.
    const std::uint32_t d = m_dates[i];
    dc->SelectObject(NumberFont());
    dc->SetTextColor(Color(9));
    DrawText(dc, Format("%d-%02d-%02d", static_cast<int>(d / 10000), static_cast<int>(d / 100 % 100), static_cast<int>(d % 100)),
             CRect(c0.left + 16, top, c0.right - 2, top + R), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  for (int column = 1; column <= 3; ++column) {
    const CRect& t = m_titles[static_cast<std::size_t>(column)];
    const std::vector<FocusEntry>& list = *ColumnList(column);
    dc->SelectObject(NumberFont());
    dc->SetTextColor(Color(8));
    // The title shows the length of the list, so for stocks and capital it counts only the rows of
    // ticked sectors.
    DrawText(dc, std::to_string(list.size()), CRect(t.left + 2, t.top, t.right - 2, t.bottom), right);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const int top = rowsTop + static_cast<int>(i) * R;
      if (top >= p.bottom) break;
      const FocusEntry& e = list[i];
      int textLeft = t.left + 2;
      if (column == 1) {
        DrawIcon16(dc, e.checked ? kIconCheckOn : kIconCheckOff, m_rcCheckBox.left, top + (R - 16) / 2);
        textLeft = m_rcCheckBox.right + 2;
      }
      dc->SelectObject(TextFont());
      dc->SetTextColor(Color(6));
      DrawText(dc, FocusRowName(e.id, column == 1), CRect(textLeft, top, t.right - 2, top + R), left);
      // The capital column shows names without a value.
      if (column == 3) continue;
      dc->SelectObject(NumberFont());
      dc->SetTextColor(Color(11));
      DrawText(dc, std::to_string(e.value), CRect(textLeft, top, t.right - 2, top + R), right);
    }
  }
  dc->SelectObject(oldFont);
  // The pen is a local object and must be out of the device context before it is destroyed.
  dc->SelectObject(oldPen);
}

int CBlockFocus::LoadState(CBuffer& buffer, int key) { return ReadVersionRecord(*this, buffer, key); }

void CBlockFocus::SaveState(CBuffer& buffer, int key) { WriteVersionRecord(*this, buffer, key); }
