// The sector list's boards: the list in sort order, its visible rows, the request and the
// server's bit-coded rows, the board handed in by the page and the current row's announcement.
#include <algorithm>

#include "core/boards/BoardList.h"
#include "core/boards/BoardStore.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "net/series/ListRowDecoder.h"
#include "platform/base/VirtualKeys.h"
#include "panels/sectors/BlockSectorList.h"

namespace {
// Statistics every reply row carries, and those the request always asks for last.
bool SectorAlwaysSent(int id) { return id == 10 || id == 11 || id == 12 || id == 13 || id == 22 || id == 23; }
constexpr std::uint16_t kSectorTrailingFields[] = {12, 10, 22, 23};
}  // namespace

CBoard* CBlockSectorList::BoardAt(int index) const {
  // Null for an index outside the list, which FillRows turns into a row with board id 0 and empty
  // values.
  return index >= 0 && index < static_cast<int>(m_list.size()) ? m_list[static_cast<std::size_t>(index)] : nullptr;
}

int CBlockSectorList::InsertSorted(CBoard* board) {
  // Without a sort the board is appended, with no check for a duplicate.
  if (m_nSortDirection == 0) {
    m_list.push_back(board);
    return static_cast<int>(m_list.size()) - 1;
  }
  const int field = m_nSortColumn, direction = m_nSortDirection;
  // A binary search, so the list must already be in order under this column and direction. In a
  // list of 5, a board that comes after index 2 and before indexes 4 and 3 ends with low = 3 and
  // is inserted there. The direction is left to CompareTo, so one loop serves both.
  int low = 0, high = static_cast<int>(m_list.size());
  while (low < high) {
    const int mid = (low + high) / 2;
    const int c = board->CompareTo(*m_list[static_cast<std::size_t>(mid)], field, direction);
    // An equal board is already there, and this one is not added.
    if (c == 0) return -1;
    if (c < 0)
      high = mid;
    else
      low = mid + 1;
  }
  m_list.insert(m_list.begin() + low, board);
  return low;
}

int CBlockSectorList::IndexOfBoard(int boardId) const {
  for (std::size_t i = 0; i < m_list.size(); ++i)
    if (static_cast<int>(m_list[i]->GetId()) == boardId) return static_cast<int>(i);
  return -1;
}

void CBlockSectorList::RebuildList() {
  m_list.clear();
  std::vector<CBoard*> boards;
  BoardList().ForEach([&](const CBoard& b) {
    // The thousands of the id are the kind, so board 2015 belongs to kind 2; kind -1 takes every
    // board. The list holds pointers into the board list, not copies, and OnReply writes new
    // statistics through such pointers, hence the cast.
    if (m_nKind == -1 || static_cast<std::int8_t>(b.GetId() / 1000) == m_nKind) boards.push_back(const_cast<CBoard*>(&b));
  });
  for (CBoard* b : boards) InsertSorted(b);
  // Capped because the row counters are 16-bit signed. The visible rows are not refilled here;
  // RequestData does that through FillRows.
  m_nTotalRows = static_cast<std::int16_t>(std::min<std::size_t>(m_list.size(), 0x7FFF));
  m_nFirstRow = 0;
  m_nCurrentRow = 0;
  UpdateScrollBar();
}

// Copies the boards and values from m_nFirstRow on into the row slots that painting reads, so it
// must run after a change of the list, the columns or the first row.
void CBlockSectorList::FillRows() {
  int i = 0;
  for (; i < m_nVisibleRows && m_nFirstRow + i < m_nTotalRows; ++i) {
    CSectorRow& row = m_rows[i];
    const CBoard* board = BoardAt(m_nFirstRow + i);
    row.board = board;
    row.boardId = board != nullptr ? static_cast<std::int32_t>(board->GetId()) : 0;
    for (std::size_t c = 0; c < m_columns.size() && c < static_cast<std::size_t>(CSectorRow::kMaxValues); ++c)
      row.values[c] = board != nullptr ? board->GetStat(m_columns[c].fieldId) : CompactNumber();
  }
  m_nFilledRows = static_cast<std::int16_t>(i);
  // Keeps the selection on a filled slot: with 3 rows filled, slot 7 becomes 2; with none it
  // becomes 0.
  m_nCurrentRow = static_cast<std::int16_t>(std::clamp<int>(m_nCurrentRow, 0, std::max(0, m_nFilledRows - 1)));
}

void CBlockSectorList::AnnounceCurrent() {
  if (m_nCurrentRow < 0 || m_nCurrentRow >= m_nFilledRows) return;
  const CSectorRow& row = m_rows[m_nCurrentRow];
  // Painting calls this each time the current row is drawn, so a board already announced must stop
  // here.
  if (row.boardId == m_nAnnounced || row.board == nullptr) return;
  // Recorded before the event goes out, so that a repaint caused by it does not announce the board
  // again.
  m_nAnnounced = row.boardId;
  m_nStockId = 2000000 + row.boardId;
  m_board.className = row.board->className;
  m_board.boardName = row.board->boardName;
  FireEvent(2);
}

int CBlockSectorList::FireEvent(int eventKey) {
  for (const CWndEvent& event : m_events) {
    if (event.eventKey != eventKey) continue;
    // Action 1 sends the group of the list's kind, action 2 the announced board itself. Kinds
    // other than 2 and 3, -1 among them, send the group 41.
    if (event.actionKind == 1 && m_pOwnerView != nullptr) {
      CBoard kind;
      kind.SetSystemType(m_nKind == 3 ? 43 : m_nKind == 2 ? 42 : 41);
      m_pOwnerView->QueueWndEvent(event, m_nStockId, kind);
    } else if (event.actionKind == 2 && m_pOwnerView != nullptr) {
      m_pOwnerView->QueueWndEvent(event, m_nStockId, m_board);
    }
    // A negative target ends the walk and is returned; later events with the same key are not
    // queued.
    if (event.target < 0) return event.target;
  }
  return static_cast<int>(m_events.size());
}

void CBlockSectorList::RequestData() {
  if (!IsLive()) return;
  // The new number comes before the base's request, since WriteRequest writes it and OnReply drops
  // replies that carry another. FillRows shows the values already known until the reply comes.
  ++m_nRequestSeq;
  FillRows();
  CBlockWnd::RequestData();
}

// Columns 13, 6 and 10 give the fields 6, 12, 10, 22, 23: 13 and 10 are left out of the first part
// because every reply carries them, and 10 returns with the fixed tail.
std::vector<std::uint16_t> CBlockSectorList::BuildFieldList() const {
  std::vector<std::uint16_t> fields;
  for (const Column& c : m_columns)
    if (c.fieldId >= 0 && !SectorAlwaysSent(c.fieldId)) fields.push_back(static_cast<std::uint16_t>(c.fieldId));
  fields.insert(fields.end(), std::begin(kSectorTrailingFields), std::end(kSectorTrailingFields));
  return fields;
}

BOOL CBlockSectorList::WriteRequest(CBuffer& body) {
  // Cached rows are the starting values for decoding, so they must not outlive the field list they
  // were decoded with. That list is kept in m_requestFields because DecodeRow needs it for the
  // reply.
  m_cache.clear();
  m_requestFields = BuildFieldList();
  body.WriteShort(m_nRequestSeq);
  body.WriteByte(static_cast<std::uint8_t>(m_nKind));
  body.WriteShort(static_cast<std::uint16_t>(m_requestFields.size()));
  for (const std::uint16_t f : m_requestFields) body.WriteShort(f);
  return TRUE;
}

std::int32_t CBlockSectorList::DecodeRow(CBuffer& body, CSectorValues& scaled) {
  CBitStream bits(&body, true);
  std::int32_t id = 0;
  if (DecodeGridCode(bits, id) != 0 || id < 0) return -1;
  // The cache is sorted by board id, so this finds either the board's entry or the place where a
  // new one belongs.
  const auto at = std::lower_bound(m_cache.begin(), m_cache.end(), static_cast<std::uint32_t>(id),
                                   [](const CachedValues& c, std::uint32_t v) { return c.boardId < v; });
  CGridRow row{};
  // Decoding starts from the board's last values, or from zeros for a new board. It works on a
  // copy, so a failed row leaves the cache as it was.
  if (at != m_cache.end() && at->boardId == static_cast<std::uint32_t>(id)) row = at->values;
  if (DecodeGridRow(bits, row, m_requestFields) != 0) return -1;
  if (at != m_cache.end() && at->boardId == static_cast<std::uint32_t>(id))
    at->values = row;
  else
    m_cache.insert(at, {static_cast<std::uint32_t>(id), row});
  // The cache keeps the values as decoded; only the caller's copy is scaled, so the next row for
  // this board starts from unscaled values.
  ScaleGridRow(row, scaled);
  return id;
}

void CBlockSectorList::PlaceBoard(CBoard* board) {
  // Searched by pointer from end to end, because the board's statistics have already changed and
  // its old place no longer fits the sort. It must be taken out before InsertSorted, which would
  // otherwise meet the board itself and reject it as equal.
  const auto at = std::find(m_list.begin(), m_list.end(), board);
  if (at != m_list.end()) {
    if (m_nSortDirection == 0) return;  // the board list's order does not change with the values
    m_list.erase(at);
  }
  InsertSorted(board);
}

BOOL CBlockSectorList::OnReply(CBuffer& body) {
  // The rows' bit streams read from the buffer's cursor: the body is read in place.
  body.readMode = true;
  try {
    // Drops a reply to an earlier request, whose kind or fields may differ from the present ones.
    if (body.ReadShort() != m_nRequestSeq) return FALSE;
    const bool full = body.ReadByte() == 1;
    if (body.ReadShort() != m_requestFields.size()) return FALSE;
    if (full) {
      const std::uint16_t total = body.ReadShort();
      if (total != m_nTotalRows) UpdateScrollBar();
    }
    const std::uint16_t rows = body.ReadShort();
    for (std::uint16_t r = 0; r < rows; ++r) {
      CSectorValues scaled{};
      const std::int32_t id = DecodeRow(body, scaled);
      if (id < 0) return FALSE;
      std::string name;
      // Only a full reply carries names, and the name stands between the coded row and the extra
      // values, so these reads must keep their order.
      if (full) body.ReadString(name);
      CBoard* board = BoardList().BlockFindOrAdd(static_cast<std::uint32_t>(id));
      if (board == nullptr) return FALSE;
      ReadRowExtras(body, scaled);
      if (full) board->boardName = name;
      // The statistics must be stored before PlaceBoard, which sorts by them.
      std::copy(scaled.begin(), scaled.end(), std::begin(board->stats));
      PlaceBoard(board);
    }
  } catch (const CStreamError& e) {
    // Short data and an unknown bit code end the reply with FALSE, while any other stream error
    // goes on to the caller. Rows applied before the error stay in the list.
    if (!e.IsShortData() && e.Code() != kBitCodeUnknown) throw;
    return FALSE;
  }
  // Counted from the list itself, since placing the rows can add boards or leave out equal ones.
  m_nTotalRows = static_cast<std::int16_t>(std::min<std::size_t>(m_list.size(), 0x7FFF));
  FillRows();
  if (!m_bHidden) RepaintList();
  AfterReply();
  return TRUE;
}

// Posted rather than sent, so the page reacts after the reply has been handled. The cast to a byte
// makes kind -1 arrive as 255.
void CBlockSectorList::AfterReply() {
  if (m_pOwnerView != nullptr && m_pOwnerView->GetViewWnd() != nullptr)
    m_pOwnerView->GetViewWnd()->PostMessage(UM_BOARDS_CHANGED, static_cast<WPARAM>(static_cast<std::uint8_t>(m_nKind)), 0);
}

void CBlockSectorList::RepaintList() {
  if (!m_bRepaintAllowed) {
    // Only noted while repainting is held back, so the list does not redraw under a column being
    // dragged.
    m_bDeferredRepaint = 1;
    return;
  }
  if (GetSafeHwnd() == nullptr || m_bHidden) return;
  Invalidate();
  // Paints at once, and painting the current row also announces its board, so events can go out
  // from within this call.
  UpdateWindow();
}

void CBlockSectorList::ChangeKind(int kind) {
  m_nKind = static_cast<std::int8_t>(kind);
  // The list is rebuilt before the request because RequestData fills the visible rows from it.
  RebuildList();
  RequestData();
  RepaintList();
}

void CBlockSectorList::SelectBoardGroup(const std::string& group, const std::string&) {
  // Any other group name gives -1, which RebuildList takes as all kinds.
  ChangeKind(group == "地域" ? 3 : group == "行业" ? 2 : group == "概念" ? 1 : -1);
  OnKeyDown(VK_RETURN);
  SaveOwnFile();
}

BOOL CBlockSectorList::SetStock(int stockId, const CBoard*) {
  if (stockId / 1000000 != 2) return FALSE;
  if (stockId == m_nStockId) return TRUE;
  m_nStockId = stockId;
  // Stock id 2003012 is board 3012 of kind 3. A list showing all kinds has kind -1, so it narrows
  // to the board's own kind here.
  const int boardId = stockId % 1000000;
  if (boardId / 1000 != m_nKind) {
    m_nKind = static_cast<std::int8_t>(boardId / 1000);
    RebuildList();
    RequestData();
  }
  const int index = IndexOfBoard(boardId);
  // A board not yet in the list moves nothing, yet the id counts as accepted and is kept in
  // m_nStockId.
  if (index < 0) return TRUE;
  const int visible = std::max<int>(1, m_nVisibleRows);
  if (index < m_nFirstRow || index >= m_nFirstRow + visible) {
    // Jumps to the page that holds the board, held back so that the last page stays full: index 47
    // with 20 visible rows gives 40, but a total of 50 limits it to 30, and the current row
    // becomes 17.
    int first = visible * (index / visible);
    first = std::max(0, std::min(first, m_nTotalRows - visible));
    m_nFirstRow = static_cast<std::int16_t>(first);
    m_nCurrentRow = static_cast<std::int16_t>(index - first);
    FillRows();
    UpdateScrollBar();
  } else {
    // The board is already in view, so only the selection moves and the rows need no refill.
    m_nCurrentRow = static_cast<std::int16_t>(index - m_nFirstRow);
  }
  RepaintList();
  return TRUE;
}
