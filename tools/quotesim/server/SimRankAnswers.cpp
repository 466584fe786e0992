#include "tools/quotesim/server/SimRankAnswers.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/SecurityId.h"
#include "core/streams/CompactNumber.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimMarket.h"

CSimRankAnswers::CSimRankAnswers(const CSimMarket& market) : m_market(market), m_records(market) {}

CSimRankAnswers::~CSimRankAnswers() = default;

CBuffer CSimRankAnswers::Answer(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  Request r;
  r.header = request;
  r.sequence = body.ReadShort();
  body.ReadByte();  // marker
  const std::uint32_t mask = body.ReadInt();
  std::string className, boardName;
  if (mask == 0) {
    body.ReadString(className);
    body.ReadString(boardName);
  }
  const int cells = body.ReadByte();
  for (int i = 0; i < cells; ++i) {
    Cell& cell = r.cells.emplace_back();
    cell.field = static_cast<std::int16_t>(body.ReadShort());
    cell.direction = body.ReadByte();
  }
  // The scope: the stocks of the category mask, or of the server board named.
  const std::vector<CSimSecurity>& all = m_market.Securities();
  const CSimBoard* board = mask == 0 ? SimBoardsOf(m_market).FindByName(boardName) : nullptr;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const bool in = mask != 0 ? (all[i].category & mask) != 0
                              : board != nullptr && std::binary_search(board->members.begin(), board->members.end(), all[i].id);
    if (in) r.members.push_back(i);
  }
  r.industryBoards = (mask & kCatIndustryBoard) != 0;
  Request& stored = m_requests[request.requestId] = std::move(r);
  return Reply(stored, hhmmss, true);
}

std::vector<std::uint32_t> CSimRankAnswers::Rank(const Request& r, const Cell& cell, int hhmmss) {
  std::vector<std::pair<std::int64_t, std::uint32_t>> keyed;
  keyed.reserve(r.members.size());
  for (const std::size_t place : r.members) {
    CGoods& goods = m_records.At(place, hhmmss);
    if (goods.last == 0) continue;  // not traded yet
    const std::int64_t v = CompactNumber(goods.GetFieldValue(cell.field)).GetValue();
    keyed.emplace_back(cell.direction == 1 ? v : -v, goods.GetId());
  }
  if (r.industryBoards) {
    for (const std::uint32_t id : m_industryBoards.Ids()) {
      const std::int64_t v = CompactNumber(m_industryBoards.FieldValue(id, cell.field, hhmmss)).GetValue();
      keyed.emplace_back(cell.direction == 1 ? v : -v, id);
    }
  }
  const std::size_t n = std::min<std::size_t>(kRows, keyed.size());
  std::partial_sort(keyed.begin(), keyed.begin() + static_cast<std::ptrdiff_t>(n), keyed.end());
  std::vector<std::uint32_t> ids;
  for (std::size_t i = 0; i < n; ++i) ids.push_back(keyed[i].second);
  return ids;
}

void CSimRankAnswers::AppendValue(CBuffer& out, int field, std::int64_t v) const {
  if (field == -140 || field == -120) return;
  if (IsCompactFieldId(field))
    out.WriteCompact(CompactNumber(v));
  else
    out.WriteInt(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
}

CBuffer CSimRankAnswers::Reply(Request& r, int hhmmss, bool full) {
  CBuffer out;
  out.WriteByte(full ? 1 : 0);
  out.WriteShort(r.sequence);
  out.WriteByte(static_cast<std::uint8_t>(r.cells.size()));
  for (Cell& cell : r.cells) {
    if (full) cell.ranked = Rank(r, cell, hhmmss);
    out.WriteByte(static_cast<std::uint8_t>(cell.ranked.size()));
    for (const std::uint32_t id : cell.ranked) {
      const CGoods* board = m_industryBoards.Record(id, hhmmss);
      const CGoods& goods = board != nullptr ? *board : *m_records.Find(id, hhmmss);
      out.WriteInt(id);
      if (full) {
        out.Write(goods.name, sizeof goods.name);
        out.WriteInt(static_cast<std::uint32_t>(goods.GetFieldValue(0)));
      }
      out.WriteInt(static_cast<std::uint32_t>(goods.GetFieldValue(4)));
      AppendValue(out, cell.field,
                  board != nullptr ? m_industryBoards.FieldValue(id, cell.field, hhmmss) : goods.GetFieldValue(cell.field));
    }
  }
  r.lastSent = hhmmss;
  return out;
}

bool CSimRankAnswers::Push(int hhmmss, const Send& send) {
  for (auto& [id, r] : m_requests) {
    if (r.lastSent >= 0 && hhmmss - r.lastSent < kPushSeconds && hhmmss >= r.lastSent) continue;
    // The lists again when an order changed, else the values of the rows sent.
    bool reordered = false;
    for (const Cell& cell : r.cells) reordered = reordered || Rank(r, cell, hhmmss) != cell.ranked;
    if (!send(r.header, Reply(r, hhmmss, reordered))) return false;
  }
  return true;
}
