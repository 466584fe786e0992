#include "tools/quotesim/server/level2/SimCancelAnswers.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "tools/quotesim/server/level2/SimLevel2Tapes.h"

namespace {

struct SimCancelled {
  std::uint32_t id = 0, time = 0, price = 0, volume = 0;
};

// Side 0 the cancelled sell orders, 1 the buy orders: a cancellation on the tape follows the order
// it takes back, whose side and price it has.
void CollectCancels(std::uint32_t id, const CSimTape& tape, std::vector<SimCancelled> (&sides)[2]) {
  bool have = false;
  COrderRecord placed{};
  for (const COrderRecord o : tape.orders) {
    if ((o.kind & 3) < 2) {
      placed = o;
      have = true;
    } else if (have) {
      sides[(placed.kind & 3) == 1 ? 0 : 1].push_back({id, o.time, placed.price, o.volume});
    }
  }
}

void WriteEntries(CBuffer& out, std::uint8_t kind, const std::vector<SimCancelled>& rows) {
  out.WriteByte(static_cast<std::uint8_t>(rows.size()));
  for (const SimCancelled& c : rows) {
    out.WriteInt(c.id);
    if (kind == 1) {
      out.WriteInt(c.time);
      out.WriteInt(c.price);
    }
    out.WriteInt(c.volume);
  }
}

}  // namespace

CBuffer CSimCancelAnswers::Reply(std::uint8_t kind, std::uint8_t letter, int hhmmss, std::vector<std::uint8_t>& rows) {
  std::vector<SimCancelled> sides[2];
  for (const SecurityId id : m_tapes.Active(letter))
    if (const CSimTape* tape = m_tapes.Of(id, hhmmss)) CollectCancels(id, *tape, sides);
  CBuffer out, body;
  out.WriteByte(kind);
  out.WriteByte(letter);
  for (std::vector<SimCancelled>& side : sides) {
    if (kind != 1) {
      // Per stock, the volume cancelled in the day.
      std::map<std::uint32_t, std::uint32_t> totals;
      for (const SimCancelled& c : side) totals[c.id] += c.volume;
      side.clear();
      for (const auto& [id, volume] : totals) side.push_back({id, 0, 0, volume});
    }
    std::sort(side.begin(), side.end(), [](const SimCancelled& a, const SimCancelled& b) {
      return std::tie(a.volume, a.time, a.id) > std::tie(b.volume, b.time, b.id);
    });
    if (side.size() > static_cast<std::size_t>(kRows)) side.resize(kRows);
    out.WriteInt(side.empty() ? 0 : static_cast<std::uint32_t>(hhmmss));
    WriteEntries(out, kind, side);
    WriteEntries(body, kind, side);
  }
  rows.assign(body.GetData(), body.GetData() + body.GetLength());
  return out;
}

CBuffer CSimCancelAnswers::Answer(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  Request r;
  r.header = request;
  r.kind = body.ReadByte() == 2 ? 2 : 1;
  r.letter = body.ReadByte() == 'B' ? 'B' : 'A';
  r.lastSent = hhmmss;
  CBuffer reply = Reply(r.kind, r.letter, hhmmss, r.sent);
  m_requests[request.requestId] = std::move(r);
  return reply;
}

bool CSimCancelAnswers::Push(int hhmmss, const Send& send) {
  for (auto& [requestId, r] : m_requests) {
    if (hhmmss >= r.lastSent && hhmmss - r.lastSent < kPushSeconds) continue;
    r.lastSent = hhmmss;
    std::vector<std::uint8_t> rows;
    CBuffer reply = Reply(r.kind, r.letter, hhmmss, rows);
    if (rows == r.sent) continue;
    r.sent = std::move(rows);
    if (!send(r.header, reply)) return false;
  }
  return true;
}
