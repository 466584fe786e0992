#include "tools/quotesim/server/SimSectorAnswers.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "net/series/ListRowDecoder.h"
#include "net/series/QuoteCodeTables.h"
#include "tools/quotesim/codec/ListRowEncoder.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimMarket.h"

CSimSectorAnswers::CSimSectorAnswers(const CSimMarket& market) : m_market(market), m_records(market) {}

CSimSectorAnswers::Stats CSimSectorAnswers::StatsOf(const CSimBoard& board, int hhmmss) {
  // Sums and means of the members' own fields, in the units of those fields.
  std::int64_t sums[24] = {};
  std::int64_t count = 0, up = 0, down = 0;
  std::int64_t best = INT64_MIN, worst = INT64_MAX, best5 = INT64_MIN, worst5 = INT64_MAX;
  std::uint32_t bestId = 0, worstId = 0, best5Id = 0, worst5Id = 0;
  constexpr struct {
    int slot, field;
  } kSummed[] = {{0, -601}, {1, -602}, {2, 500}, {3, 501}, {6, -161}, {10, -140}, {11, -142},
                 {12, -162}, {13, -163}, {22, -165}, {23, -166}};
  for (const std::uint32_t id : board.members) {
    CGoods* goods = m_records.Find(id, hhmmss);
    if (goods == nullptr) continue;
    ++count;
    for (const auto& s : kSummed) sums[s.slot] += CompactNumber(goods->GetFieldValue(s.field)).GetValue();
    const std::int64_t change = CompactNumber(goods->GetFieldValue(-140)).GetValue();
    const std::int64_t change5 = CompactNumber(goods->GetFieldValue(-142)).GetValue();
    up += change > 0;
    down += change < 0;
    if (change > best) best = change, bestId = id;
    if (change < worst) worst = change, worstId = id;
    if (change5 > best5) best5 = change5, best5Id = id;
    if (change5 < worst5) worst5 = change5, worst5Id = id;
  }
  CGridRow row{};
  if (count == 0) return row;
  for (const int mean : {6, 10, 11, 12, 13}) sums[mean] /= count;
  sums[15] = count;
  sums[16] = up;
  sums[17] = down;
  sums[14] = (up - down) * 100 / count;
  for (int slot = 0; slot < 24; ++slot) row[static_cast<std::size_t>(slot)] = CompactNumber(sums[slot] / QuoteCode::GridFactor(slot));
  row[18] = CompactNumber(bestId);
  row[19] = CompactNumber(best5Id);
  row[20] = CompactNumber(worstId);
  row[21] = CompactNumber(worst5Id);
  return row;
}

CBuffer CSimSectorAnswers::Answer(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  Request r;
  r.header = request;
  r.sequence = body.ReadShort();
  const auto kind = static_cast<std::int8_t>(body.ReadByte());
  const std::uint16_t n = body.ReadShort();
  if (std::uint64_t{n} * 2 > body.GetSize()) throw CStreamError(-1);
  for (std::uint16_t i = 0; i < n; ++i) r.fields.push_back(body.ReadShort());
  const CSimBoards& boards = SimBoardsOf(m_market);
  for (int c = 0; c < 3; ++c)
    if (kind == -1 || kind == c + 1)
      for (const CSimBoard& b : boards.OfClass(c)) r.boards.push_back(&b);
  Request& stored = m_requests[request.requestId] = std::move(r);
  return Reply(stored, hhmmss, true);
}

CBuffer CSimSectorAnswers::AnswerRelated(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  Request r;
  r.header = request;
  r.sequence = body.ReadShort();
  const std::uint32_t stock = body.ReadInt();
  const std::uint16_t n = body.ReadShort();
  if (std::uint64_t{n} * 2 > body.GetSize()) throw CStreamError(-1);
  int extras = 0;
  for (std::uint16_t i = 0; i < n; ++i) {
    const std::uint16_t id = body.ReadShort();
    if (id >= 1001 && id <= 1004)
      ++extras;
    else
      r.fields.push_back(id);
  }
  r.extras = extras == 4;
  const CSimBoards& boards = SimBoardsOf(m_market);
  for (int c = 0; c < 3; ++c)
    for (const CSimBoard& b : boards.OfClass(c))
      if (boards.Contains(b.id, stock)) r.boards.push_back(&b);
  Request& stored = m_requests[request.requestId] = std::move(r);
  return Reply(stored, hhmmss, true);
}

void CSimSectorAnswers::AppendPrices(CBuffer& out, std::uint32_t id, int hhmmss) {
  const CGoods* goods = m_records.Find(id, hhmmss);
  out.WriteCompact(CompactNumber(goods != nullptr ? goods->GetFieldValue(0) : 0));
  out.WriteCompact(CompactNumber(goods != nullptr ? goods->GetFieldValue(4) : 0));
}

CBuffer CSimSectorAnswers::Reply(Request& r, int hhmmss, bool full) {
  CBuffer rows;
  std::uint16_t count = 0;
  for (const CSimBoard* board : r.boards) {
    const CGridRow stats = StatsOf(*board, hhmmss);
    const auto held = r.sent.find(board->id);
    if (!full && held != r.sent.end() && held->second == stats) continue;
    {
      // The row's bits are whole in the buffer when the stream goes, before the fields after it.
      CBitStream bits(&rows, false);
      EncodeGridCode(bits, static_cast<std::int32_t>(board->id));
      EncodeGridRow(bits, stats, full || held == r.sent.end() ? nullptr : &held->second, r.fields);
    }
    if (full) rows.WriteString(board->name);
    if (r.extras) {
      AppendPrices(rows, static_cast<std::uint32_t>(stats[18].GetValue()), hhmmss);
      AppendPrices(rows, static_cast<std::uint32_t>(stats[20].GetValue()), hhmmss);
    }
    r.sent[board->id] = stats;
    ++count;
  }
  r.lastSent = hhmmss;
  CBuffer out;
  out.WriteShort(r.sequence);
  out.WriteByte(full ? 1 : 0);
  out.WriteShort(static_cast<std::uint16_t>(r.fields.size()));
  if (full) out.WriteShort(static_cast<std::uint16_t>(r.boards.size()));
  out.WriteShort(count);
  out.Write(rows.GetData(), rows.GetSize());
  return out;
}

bool CSimSectorAnswers::Push(int hhmmss, const Send& send) {
  for (auto& [id, r] : m_requests) {
    if (r.lastSent >= 0 && hhmmss >= r.lastSent && hhmmss - r.lastSent < kPushSeconds) continue;
    CBuffer reply = Reply(r, hhmmss, false);
    // Nothing changed: the rows' count is 0 and nothing goes out.
    if (reply.GetSize() <= 7) continue;
    if (!send(r.header, reply)) return false;
  }
  return true;
}
