#include "tools/quotesim/server/SimSnapshotAnswers.h"

#include <stdexcept>

#include "core/streams/BitStream.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimQuoteEncoding.h"

CBuffer CSimSnapshotAnswers::Answer(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  const std::uint16_t count = body.ReadShort();
  if (std::uint64_t{count} * 4 > body.GetSize()) throw CStreamError(-1);
  // A request sent again starts afresh: the terminal may have dropped part of a reply, so its
  // cache cannot be trusted to hold what was sent.
  Request& r = m_requests[request.requestId];
  r.header = request;
  r.keys.clear();
  r.keys.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) r.keys.emplace_back().id = body.ReadInt();
  if (m_lastPush < 0) m_lastPush = hhmmss;

  CBuffer records;
  std::uint16_t n = 0;
  for (Key& key : r.keys) {
    // The terminal stops at a record of a stock it does not know, so unknown keys get none.
    if (m_market.Find(key.id) == nullptr) continue;
    if (!AppendRecord(key, hhmmss, records)) {
      records.WriteInt(key.id);
      records.WriteByte(0);
    }
    ++n;
  }
  CBuffer reply;
  reply.WriteShort(n);
  reply.Write(records.GetData(), records.GetSize());
  return reply;
}

bool CSimSnapshotAnswers::AppendRecord(Key& key, int hhmmss, CBuffer& out) {
  const CSimSecurity* s = m_market.Find(key.id);
  if (s == nullptr) return false;
  const auto described = m_described.find(key.id);
  const CSimStatus status = SimStatusAt(m_market, *s, hhmmss);
  CQuoteSnapshot q;
  m_market.SnapshotAt(*s, hhmmss, q, key.minutes, kSimWholeQuote);
  std::uint8_t flags = 0;
  if (described == m_described.end()) flags |= kSimFlagDailyData;
  if (described == m_described.end() || described->second != status) flags |= kSimFlagStatus;
  if (q[CQuoteSnapshot::kTime] != 0 && (!key.sent || key.quote.words != q.words)) flags |= kSimFlagQuote;
  if (flags == 0) return false;
  out.WriteInt(key.id);
  out.WriteByte(flags);
  if (flags & kSimFlagDailyData) AppendSimDailyData(out, m_market, *s);
  if (flags & kSimFlagStatus) AppendSimStatus(out, status);
  m_described[key.id] = status;
  if (!(flags & kSimFlagQuote)) return true;
  CBuffer quote;
  try {
    EncodeSimQuote(quote, *s, q, key.sent ? &key.quote : nullptr);
  } catch (const std::out_of_range&) {
    // Not expressible as a change: in full.
    quote.Clear();
    EncodeSimQuote(quote, *s, q, nullptr);
  }
  out.Write(quote.GetData(), quote.GetSize());
  out.WriteByte(0);  // no detail values
  key.quote = q;
  key.sent = true;
  return true;
}

bool CSimSnapshotAnswers::Push(int hhmmss, const Send& send) {
  if (m_requests.empty() || hhmmss == m_lastPush) return true;
  m_lastPush = hhmmss;
  for (auto& [requestId, r] : m_requests) {
    CBuffer records;
    std::uint16_t n = 0;
    for (Key& key : r.keys)
      if (AppendRecord(key, hhmmss, records)) ++n;
    if (n == 0) continue;
    CBuffer reply;
    reply.WriteShort(n);
    reply.Write(records.GetData(), records.GetSize());
    if (!send(r.header, reply)) return false;
  }
  return true;
}
