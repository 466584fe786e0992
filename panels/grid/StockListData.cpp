// The quote grid's data road: reloading the list, the local page, the sorted page request and
// its two kinds of reply.
#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "net/series/Feeders.h"
#include "panels/grid/BlockStockList.h"

namespace {

bool IsServerBoardClass(const std::string& name) {
  return name == kSystemBoardClass || name == kConceptBoardClass || name == kIndustryBoardClass ||
         name == kRegionBoardClass;
}

bool IsLadderField(int field) { return (field >= 101 && field <= 120) || (field >= 601 && field <= 620); }

}  // namespace

bool CBlockStockList::IsSorted() const { return m_board.sortField >= -8000 && m_board.sortField < 1000; }

bool CBlockStockList::IsServerPaged() const {
  return IsSorted() && (m_board.sortDirection != 0 || m_board.members.empty());
}

bool CBlockStockList::HasLadderColumn() const {
  return std::any_of(m_columns.begin(), m_columns.end(),
                     [](const auto& c) { return c->m_nKind == kColumnField && IsLadderField(c->m_nFieldId); });
}

void CBlockStockList::ResetContent() {
  StopIndicatorThread();
  std::fill(m_keys.begin(), m_keys.end(), 0);
  m_multiSelection.clear();
  if (m_columns.empty()) AddDefaultColumns();
  if (m_nSortColumn >= 0 && m_nSortColumn < static_cast<int>(m_columns.size())) {
    m_board.sortField = m_columns[static_cast<std::size_t>(m_nSortColumn)]->m_nFieldId;
  } else {
    for (std::size_t i = 0; i < m_columns.size(); ++i)
      if (m_columns[i]->m_nFieldId == m_board.sortField) {
        m_nSortColumn = static_cast<std::int16_t>(i);
        break;
      }
  }
  LoadListBoard();
  LoadWatchIds();
  m_pageBoard.members.clear();
  m_nPageBoardFirst = -1;
  m_bRefresh = 1;
  const int count = static_cast<int>(m_board.members.size());
  if (count == 0)
    m_nFirstRow = 0;
  else if (m_nFirstRow >= count)
    m_nFirstRow = static_cast<std::int16_t>(m_nPageRows * ((count - 1) / m_nPageRows));
  m_bServerBoard = IsServerBoardClass(m_board.className) ? 1 : 0;
  if (IsServerPaged()) SetTotalRows(count);  // until the server's first page of the list
  FillRows();
  StartIndicatorThread();
}

void CBlockStockList::LoadListBoard() {
  m_board.Load();
  if (m_board.boardName == "自选股" && m_board.members.empty()) {
    for (const std::uint32_t id : {1u, 1399001u})
      if (CGoods* goods = GoodsFind(id)) m_board.InsertGoods(goods);
    m_board.Save();
  }
}

void CBlockStockList::FillRows() {
  if (IsServerPaged()) {
    FillServerRows();
    return;
  }
  m_nRowsInUse = 0;
  SetTotalRows(static_cast<int>(m_board.members.size()));
  UpdateScrollBar();
  const int count = static_cast<int>(m_board.members.size());
  for (int i = 0; i < m_nPageRows && i < static_cast<int>(m_rows.size()); ++i) {
    const int index = m_nFirstRow + i;
    if (index < 0 || index >= count) break;
    CGridRow& row = m_rows[static_cast<std::size_t>(m_nRowsInUse)];
    row.stockId = static_cast<std::int32_t>(m_board.members[static_cast<std::size_t>(index)]->GetId());
    RefreshRowValues(row);
    if (index < static_cast<int>(m_keys.size())) m_keys[static_cast<std::size_t>(index)] = row.stockId;
    ++m_nRowsInUse;
  }
}

// The server pages a sorted list whose order or stocks the program does not hold: its rows and its total
// come from the last page that arrived, and a page that starts elsewhere than the list's first row
// shows nothing until its own page comes.
void CBlockStockList::FillServerRows() {
  UpdateScrollBar();
  m_nRowsInUse = 0;
  if (m_nPageBoardFirst != m_nFirstRow) return;
  const int shown = std::min<int>({static_cast<int>(m_pageBoard.members.size()), m_nPageRows,
                                   static_cast<int>(m_rows.size())});
  for (int k = 0; k < shown; ++k) {
    CGridRow& row = m_rows[static_cast<std::size_t>(k)];
    row.stockId = static_cast<std::int32_t>(m_pageBoard.members[static_cast<std::size_t>(k)]->GetId());
    RefreshRowValues(row);
  }
  m_nRowsInUse = static_cast<std::int16_t>(shown);
}

void CBlockStockList::RefreshRowValues(CGridRow& row) {
  const CGoods* goods = nullptr;
  const int count = std::min<int>(static_cast<int>(m_columns.size()), kMaxGridColumns);
  for (int i = 0; i < count; ++i) {
    row.values[i] = 0;
    row.flags[i] &= static_cast<std::uint8_t>(~3);
    const CGridEntry& c = *m_columns[static_cast<std::size_t>(i)];
    if (!c.IsComputed()) continue;
    if (goods == nullptr) goods = GoodsFind(static_cast<std::uint32_t>(row.stockId));
    double v = 0;
    bool stale = false;
    if (c.FindValue(static_cast<std::uint32_t>(row.stockId), goods != nullptr ? goods->quoteTime : 0, v, stale)) {
      row.values[i] = v;
      row.flags[i] |= stale ? 3 : 1;
    }
  }
}

void CBlockStockList::Refresh() {
  m_bRefresh = 1;
  CBlockWnd::Refresh();
}

void CBlockStockList::RequestData() {
  if (!IsLive()) return;
  FillRows();
  CBlockWnd::RequestData();
}

BOOL CBlockStockList::WriteRequest(CBuffer& body) {
  if (m_board.className == kSystemBoardClass && m_board.boardName == "自定义指数") return FALSE;
  ++m_nRequestSeq;
  const bool sorted = IsSorted();
  const bool sendList = m_bRefresh || !sorted;
  body.WriteShort(m_nRequestSeq);
  body.WriteByte(sendList ? 1 : 0);
  if (sendList) {
    if (!sorted) {
      body.WriteByte(0);
      body.WriteShort(static_cast<std::uint16_t>(m_nRowsInUse));
      for (int k = 0; k < m_nRowsInUse; ++k)
        body.WriteInt(static_cast<std::uint32_t>(m_rows[static_cast<std::size_t>(k)].stockId));
    } else if (m_bServerBoard || m_board.categoryMask != 0) {
      body.WriteByte(1);
      body.WriteInt(m_board.categoryMask);
      if (m_board.categoryMask == 0) {
        body.WriteString(m_board.className);
        body.WriteString(m_board.boardName);
      }
    } else {
      const auto n = std::min<std::size_t>(m_board.stockIds.size(), kGridMaxListIds);
      body.WriteByte(0);
      body.WriteShort(static_cast<std::uint16_t>(n));
      for (std::size_t i = 0; i < n; ++i) body.WriteInt(m_board.stockIds[i]);
    }
    m_quoteBases.clear();
  }
  body.WriteShort(static_cast<std::uint16_t>(sorted ? m_board.sortField : kFieldComputed));
  body.WriteByte(sorted ? m_board.sortDirection : 0);
  body.WriteShort(static_cast<std::uint16_t>(std::min<int>(m_nPageRows, kGridMaxRequestRows)));
  body.WriteShort(static_cast<std::uint16_t>(sorted ? m_nFirstRow : 0));
  body.WriteByte(HasLadderColumn() ? 1 : 0);
  body.WriteShort(0);
  m_bRefresh = 0;
  return TRUE;
}

BOOL CBlockStockList::OnReply(CBuffer& body) {
  CReadModeScope scope(body);
  if (body.GetSize() == 0) return TRUE;
  if (body.ReadByte() == kGridReplyKeyPage)
    ApplyKeyPage(body);
  else
    ApplyQuoteRecords(body);
  return TRUE;
}

void CBlockStockList::ApplyKeyPage(CBuffer& body) {
  const std::uint16_t sequence = body.ReadShort();
  const std::uint8_t level = body.ReadByte();
  const int total = body.ReadShort();
  const int first = body.ReadShort();
  const int n = std::min<int>(body.ReadShort(), kGridMaxReplyRows);
  const int extra = level == 1 ? 2 : level == 2 ? 4 : level == 3 ? 5 : 0;
  const bool current = sequence == m_nRequestSeq;
  if (total != m_nTotalRows && IsSorted()) SetTotalRows(total);
  if (current) {
    m_nRowsInUse = static_cast<std::int16_t>(n);
    m_nPageBoardFirst = static_cast<std::int16_t>(first);
    m_pageBoard.members.clear();
    m_pageBoard.sortField = m_board.sortField;
    m_pageBoard.sortDirection = m_board.sortDirection;
  }
  for (int i = 0; i < n; ++i) {
    const std::uint32_t id = body.ReadInt();
    for (int e = 0; e < extra; ++e) body.ReadInt();
    CGoods* goods = GoodsFindOrAdd(id);
    if (goods == nullptr) break;
    const int index = first + i;
    if (index >= 0 && index < m_nTotalRows && index < static_cast<int>(m_keys.size()))
      m_keys[static_cast<std::size_t>(index)] = static_cast<std::int32_t>(id);
    m_pageBoard.InsertGoods(goods);
  }
  if (current && !m_bHidden) {
    // Rows follow the page in the server's order at once; quote records keep them in order later.
    const int shown = std::min<int>(m_nRowsInUse, static_cast<int>(m_pageBoard.members.size()));
    for (int k = 0; k < shown; ++k) {
      CGridRow& row = m_rows[static_cast<std::size_t>(k)];
      row.stockId = static_cast<std::int32_t>(m_pageBoard.members[static_cast<std::size_t>(k)]->GetId());
      RefreshRowValues(row);
    }
    // The quote records that follow draw the rows with their values; a key page alone is drawn
    // once the messages waiting have run.
    m_bCellRepaintDue = true;
    if (!m_bCellRepaintPosted && GetSafeHwnd() != nullptr)
      m_bCellRepaintPosted = PostMessage(kMsgRepaintCells) != FALSE;
  }
}

void CBlockStockList::ApplyQuoteRecords(CBuffer& body) {
  const std::uint16_t sequence = body.ReadShort();
  const int n = body.ReadShort();
  int read = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t id = body.ReadInt();
    CGoods* goods = GoodsFindOrAdd(id);
    if (goods == nullptr) break;
    CQuoteSnapshot& base = FindOrAddQuoteBase(m_quoteBases, id);
    const bool applied = ReadGridQuoteRecord(*goods, body, base);
    ++read;
    if (applied) OnQuoteApplied(*goods);
    if (m_board.sortDirection != 0) {
      if (m_board.RemoveGoods(goods) >= 0) m_board.InsertGoods(goods);
      if (m_pageBoard.RemoveGoods(goods) >= 0) m_pageBoard.InsertGoods(goods);
    }
  }
  if (sequence != m_nRequestSeq || read == 0) return;
  const int shown = std::min<int>(static_cast<int>(m_pageBoard.members.size()), kGridMaxReplyRows);
  for (int k = 0; k < shown; ++k) {
    CGridRow& row = m_rows[static_cast<std::size_t>(k)];
    row.stockId = static_cast<std::int32_t>(m_pageBoard.members[static_cast<std::size_t>(k)]->GetId());
    RefreshRowValues(row);
  }
  if (!m_bHidden) RepaintChangedCells();
}

void CBlockStockList::RepaintList(bool now) {
  if (!m_bPaintEnabled) {
    m_bRepaintPending = 1;
    return;
  }
  if (GetSafeHwnd() == nullptr) return;
  CRect list = ListArea();
  // The header goes with the rows when it stands elsewhere than it was drawn: the rows were laid
  // out for another width, with or without the scroll bar.
  list.top = HeaderStale() ? m_rcHeader.top : m_nRowsTop;
  InvalidateRect(&list, FALSE);
  if (now) UpdateWindow();
}
