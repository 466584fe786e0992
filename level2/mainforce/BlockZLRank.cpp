#include "level2/mainforce/BlockZLRank.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "level2/base/L2Paint.h"
#include "level2/base/StockChartPage.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/scrollbar/ScrollCode.h"

using namespace l2;

namespace {

constexpr int kZLRankTitleRows = 2;

// The stock's name, or its code when the goods table does not know it.
std::string ZLRankName(std::uint32_t id) {
  if (const CGoods* goods = GoodsFind(static_cast<SecurityId>(id))) return goods->GetName();
  return Format("%06d", static_cast<int>(id % 1000000));
}

}  // namespace

CBlockZLRank::CBlockZLRank(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_nRequestType = kRequestType;
}

CBlockZLRank::~CBlockZLRank() = default;

int CBlockZLRank::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  for (CScrollBarWnd& bar : m_bars) bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, static_cast<UINT>(-1));
  return 0;
}

void CBlockZLRank::OnDestroy() {
  CBlockWnd::OnDestroy();
  for (CScrollBarWnd& bar : m_bars)
    if (bar.GetSafeHwnd() != nullptr) bar.DestroyWindow();
}

void CBlockZLRank::RecalcLayout() {
  const int cw = CharWidth();
  m_nRowHeight = CharHeight() + 3;
  m_nVisibleRows = std::max(0, m_rcDraw.Height() / m_nRowHeight - kZLRankTitleRows);
  m_nBarWidth = (cw + 4) / 2 * 2 + 1;
  static constexpr int kWidths[kListColumns] = {12, 12, 20};
  int left = m_rcDraw.left;
  for (int i = 0; i < kListColumns; ++i) {
    m_columns[static_cast<std::size_t>(i)] = CRect(left, m_rcDraw.top, left + kWidths[i] * cw + m_nBarWidth, m_rcDraw.bottom);
    left = m_columns[static_cast<std::size_t>(i)].right + 1;
  }
  m_columns[3] = CRect(left, m_rcDraw.top, std::max<int>(left, m_rcDraw.right), m_rcDraw.bottom);
  UpdateScrollBars();
}

void CBlockZLRank::UpdateScrollBars() {
  for (int i = 0; i < kListColumns; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int count = static_cast<int>(m_lists[k].size());
    // The bar stands once the rows are full (disabled while nothing is left to scroll); the
    // column's texts then end before it.
    const bool shown = count > 0 && count >= m_nVisibleRows;
    m_barShown[k] = shown;
    const int last = std::max(0, count - m_nVisibleRows);
    m_firstRows[k] = std::clamp(m_firstRows[k], 0, last);
    CScrollBarWnd& bar = m_bars[k];
    if (bar.GetSafeHwnd() == nullptr) continue;
    const CRect& c = m_columns[k];
    const int top = c.top + kZLRankTitleRows * m_nRowHeight + 1;
    bar.MoveWindow(c.right - m_nBarWidth, top, m_nBarWidth, std::max(0, static_cast<int>(c.bottom) - top), FALSE);
    bar.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = last;
    info.nPage = static_cast<UINT>(m_nVisibleRows);
    info.nPos = m_firstRows[k];
    info.nTrackPos = 0;
    bar.SetScrollInfo(&info, TRUE);
  }
}

void CBlockZLRank::ScrollColumn(int column, int firstRow) {
  if (column < 0 || column >= kListColumns) return;
  const auto k = static_cast<std::size_t>(column);
  const int last = std::max(0, static_cast<int>(m_lists[k].size()) - m_nVisibleRows);
  firstRow = std::clamp(firstRow, 0, last);
  if (firstRow == m_firstRows[k]) return;
  m_firstRows[k] = firstRow;
  if (m_bars[k].GetSafeHwnd() != nullptr) m_bars[k].SetScrollPos(firstRow, TRUE);
  RepaintNow(*this);
}

void CBlockZLRank::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  for (int i = 0; i < kListColumns; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (bar != &m_bars[k]) continue;
    const int last = std::max(0, static_cast<int>(m_lists[k].size()) - m_nVisibleRows);
    ScrollColumn(i, ScrollCodeTarget(code, pos, bar, m_firstRows[k], m_nVisibleRows, last).value_or(m_firstRows[k]));
  }
}

BOOL CBlockZLRank::OnMouseWheel(UINT, short delta, int x, int) {
  for (int i = 0; i < kListColumns; ++i) {
    const CRect& c = m_columns[static_cast<std::size_t>(i)];
    if (x < c.left || x > c.right || !m_barShown[static_cast<std::size_t>(i)]) continue;
    ScrollColumn(i, m_firstRows[static_cast<std::size_t>(i)] - delta / 120);
    return TRUE;
  }
  return FALSE;
}

void CBlockZLRank::HitTest(int x, int y, int& column, int& row) const {
  column = row = -1;
  const int top = m_rcDraw.top + kZLRankTitleRows * m_nRowHeight;
  if (y < top || y >= m_rcDraw.bottom) return;
  for (int i = 0; i < kListColumns; ++i) {
    const CRect& c = m_columns[static_cast<std::size_t>(i)];
    if (x < c.left || x > c.right) continue;
    column = i;
    row = (y - top) / m_nRowHeight + m_firstRows[static_cast<std::size_t>(i)];
    return;
  }
}

void CBlockZLRank::OnLButtonDblClk(UINT, int x, int y) {
  int column = -1, row = -1;
  HitTest(x, y, column, row);
  if (column < 0) return;
  std::vector<std::uint32_t> ids;
  std::uint32_t id = 0;
  {
    CSharedLockScope shared(m_lock);
    const std::vector<ZLRankEntry>& list = m_lists[static_cast<std::size_t>(column)];
    if (row >= static_cast<int>(list.size())) return;
    for (const ZLRankEntry& e : list) ids.push_back(e.id);
    id = list[static_cast<std::size_t>(row)].id;
  }
  OpenStockChartPage(id, ids);
}

void CBlockZLRank::Refresh() {
  if (!IsLive()) return;
  ClearData();
  CBlockWnd::Refresh();
}

BOOL CBlockZLRank::WriteRequest(CBuffer&) { return TRUE; }

BOOL CBlockZLRank::OnReply(CBuffer& body) {
  body.readMode = true;
  std::vector<std::uint8_t> unpacked;
  switch (m_join.Take(body, unpacked)) {
    case CPackedReplyJoin::Result::kRefused: return FALSE;
    case CPackedReplyJoin::Result::kComplete: break;
    default: return TRUE;
  }
  std::vector<ZLRankEntry> increase, strong;
  if (!ParseZLRankLists(unpacked.data(), unpacked.size(), increase, strong)) return TRUE;
  {
    CExclusiveLockScope exclusive(m_lock);
    m_lists[2] = BuildSectorAnalysis(increase, strong);
    m_lists[0] = std::move(increase);
    m_lists[1] = std::move(strong);
    ++m_nRebuilds;
  }
  UpdateScrollBars();
  RepaintNow(*this);
  return TRUE;
}

void CBlockZLRank::DrawList(CDC* dc, int column) {
  const auto k = static_cast<std::size_t>(column);
  const std::vector<ZLRankEntry>& list = m_lists[k];
  const CRect& c = m_columns[k];
  const int R = m_nRowHeight;
  int right = c.right - 2;
  if (m_barShown[k]) right -= m_nBarWidth;
  const unsigned leftFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  const unsigned rightFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  const unsigned bottomRight = DT_RIGHT | DT_BOTTOM | DT_SINGLELINE;
  dc->SelectObject(NumberFont());
  dc->SetTextColor(Color(8));
  // The count stands in the caption row of the sector analysis, at the foot of the two caption
  // rows of the rankings.
  const CRect countRect(c.left + 2, c.top, right, c.top + (column == 2 ? R : kZLRankTitleRows * R));
  DrawText(dc, std::to_string(list.size()), countRect, column == 2 ? rightFormat : bottomRight);
  const int middle = (c.left + c.right) / 2;
  for (int i = m_firstRows[k]; i < static_cast<int>(list.size()); ++i) {
    const int top = c.top + (kZLRankTitleRows + i - m_firstRows[k]) * R;
    if (top >= m_rcDraw.bottom) break;
    const ZLRankEntry& e = list[static_cast<std::size_t>(i)];
    dc->SelectObject(TextFont());
    dc->SetTextColor(Color(6));
    if (column < 2) {
      DrawText(dc, ZLRankName(e.id), CRect(c.left + 2, top, right, top + R), leftFormat);
      dc->SelectObject(NumberFont());
      dc->SetTextColor(Color(12));
      DrawText(dc, std::to_string(e.value), CRect(c.left + 2, top, right, top + R), rightFormat);
    } else {
      DrawText(dc, ZLRankName(e.id), CRect(c.left + 2, top, middle - 2, top + R), leftFormat);
      const CGoods* industry = GoodsFind(static_cast<SecurityId>(IndustryBoardId(e.industry)));
      dc->SetTextColor(Color(8));
      DrawText(dc, industry != nullptr ? industry->GetName() : std::to_string(e.industry), CRect(middle, top, right, top + R),
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
}

void CBlockZLRank::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  dc->SetBkMode(TRANSPARENT);
  const int R = m_nRowHeight;
  const CRect& p = m_rcDraw;
  CPen pen(PS_SOLID, 1, Color(43));
  CPen* oldPen = dc->SelectObject(&pen);
  DrawLine(dc, p.left, p.top + 2 * R, p.right, p.top + 2 * R);
  DrawLine(dc, m_columns[2].left, p.top + R, p.right, p.top + R);
  for (const CRect& c : m_columns) DrawLine(dc, c.right, p.top, c.right, p.bottom);
  CFont* oldFont = dc->SelectObject(TextFont());
  dc->SetTextColor(Color(2));
  const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  const CRect& c2 = m_columns[2];
  const int middle = (c2.left + c2.right) / 2;
  DrawText(dc, "主力增仓榜", CRect(m_columns[0].left, p.top, m_columns[0].right, p.top + 2 * R), centred);
  DrawText(dc, "主力强买榜", CRect(m_columns[1].left, p.top, m_columns[1].right, p.top + 2 * R), centred);
  DrawText(dc, "板块分析", CRect(c2.left, p.top, c2.right, p.top + R), centred);
  DrawText(dc, "股票名称", CRect(c2.left, p.top + R, middle, p.top + 2 * R), centred);
  DrawText(dc, "所属行业", CRect(middle, p.top + R, c2.right, p.top + 2 * R), centred);
  DrawLine(dc, middle, p.top + R, middle, p.bottom);
  DrawText(dc, "备选股", CRect(m_columns[3].left, p.top, m_columns[3].right, p.top + R), centred);
  {
    CSharedLockScope shared(m_lock);
    for (int i = 0; i < kListColumns; ++i) DrawList(dc, i);
  }
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

int CBlockZLRank::LoadState(CBuffer& buffer, int key) { return ReadVersionRecord(*this, buffer, key); }

void CBlockZLRank::SaveState(CBuffer& buffer, int key) { WriteVersionRecord(*this, buffer, key); }
