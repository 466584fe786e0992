#include "tools/quotesim/server/SimGridAnswers.h"

#include <algorithm>
#include <stdexcept>

#include "core/goods/Goods.h"
#include "core/streams/StreamError.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimQuoteEncoding.h"

namespace {

constexpr std::uint8_t kKeyPage = 1;
constexpr std::uint8_t kQuoteRecords = 2;
constexpr std::int16_t kUnsorted = -9999;
constexpr std::size_t kMaxRows = 100;

bool IsSortField(std::int16_t field) { return field >= -8000 && field < 1000; }

}  // namespace

CSimGridAnswers::CSimGridAnswers(const CSimMarket& market) : m_market(market) {}
CSimGridAnswers::~CSimGridAnswers() = default;

CGoods& CSimGridAnswers::RecordOf(std::uint32_t id, int hhmmss) {
  Record& record = m_records[id];
  if (record.goods == nullptr) {
    record.goods = std::make_unique<CGoods>();
    m_market.FillGoods(*record.goods, id);
  }
  // Quotes change by the second: one snapshot a second serves every request in it.
  if (record.hhmmss != hhmmss) {
    record.goods->ApplySnapshot(m_market.SnapshotAt(id, hhmmss), true);
    record.hhmmss = hhmmss;
  }
  return *record.goods;
}

void CSimGridAnswers::Sort(std::vector<std::uint32_t>& ids, std::int16_t field, std::uint8_t direction, int hhmmss) {
  std::vector<std::pair<std::int64_t, std::uint32_t>> keyed;
  keyed.reserve(ids.size());
  for (const std::uint32_t id : ids) keyed.emplace_back(RecordOf(id, hhmmss).GetFieldValue(field), id);
  if (direction == 1)
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  else
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = keyed[i].second;
}

void CSimGridAnswers::AppendQuoteRecord(std::uint32_t id, int hhmmss, CBuffer& out) {
  const CSimSecurity* s = m_market.Find(id);
  const CQuoteSnapshot q = m_market.SnapshotAt(id, hhmmss);
  const CSimStatus status = SimStatusAt(m_market, *s, hhmmss);
  const auto previous = m_sent.find(id);
  const auto described = m_described.find(id);
  // A stock's static part (name, previous close, daily data) goes with its first record after the
  // list; its status then and whenever it changes; its quote whenever it changed.
  std::uint8_t flags = 0;
  if (described == m_described.end()) flags |= kSimFlagDailyData;
  if (described == m_described.end() || described->second != status) flags |= kSimFlagStatus;
  if (q[CQuoteSnapshot::kTime] != 0 && (previous == m_sent.end() || previous->second.words != q.words))
    flags |= kSimFlagQuote;
  out.WriteInt(id);
  out.WriteByte(flags);
  if (flags & kSimFlagDailyData) AppendSimDailyData(out, m_market, *s);
  if (flags & kSimFlagStatus) AppendSimStatus(out, status);
  m_described[id] = status;
  if (!(flags & kSimFlagQuote)) return;
  CBuffer quote;
  try {
    EncodeSimQuote(quote, *s, q, previous != m_sent.end() ? &previous->second : nullptr);
  } catch (const std::out_of_range&) {
    quote.Clear();
    EncodeSimQuote(quote, *s, q, nullptr);
  }
  out.Write(quote.GetData(), quote.GetSize());
  m_sent[id] = q;
}

std::vector<CBuffer> CSimGridAnswers::Answer(CBuffer& body, int hhmmss) {
  const std::uint16_t sequence = body.ReadShort();
  if (body.ReadByte() == 1) {
    m_list.clear();
    m_sent.clear();
    m_described.clear();
    if (body.ReadByte() == 0) {
      const std::uint16_t n = body.ReadShort();
      if (std::uint64_t{n} * 4 > body.GetSize()) throw CStreamError(kStreamShortRead);
      for (std::uint16_t i = 0; i < n; ++i) m_list.push_back(body.ReadInt());
    } else {
      const std::uint32_t mask = body.ReadInt();
      std::string className, boardName;
      if (mask == 0) {
        body.ReadString(className);
        body.ReadString(boardName);
      }
      for (const CSimSecurity& s : m_market.Securities())
        if (mask != 0 && (s.category & mask)) m_list.push_back(s.id);
    }
    // Ids this server does not know get no row.
    m_list.erase(
        std::remove_if(m_list.begin(), m_list.end(), [&](std::uint32_t id) { return m_market.Find(id) == nullptr; }),
        m_list.end());
  }
  const auto field = static_cast<std::int16_t>(body.ReadShort());
  const std::uint8_t direction = body.ReadByte();
  const std::uint16_t rows = body.ReadShort();
  const std::uint16_t first = body.ReadShort();
  body.ReadByte();   // ladder flag: the quotes carry the ladder anyway
  body.ReadShort();  // extension

  std::vector<CBuffer> replies;
  std::vector<std::uint32_t> page;
  if (field != kUnsorted && IsSortField(field)) {
    std::vector<std::uint32_t> sorted = m_list;
    if (direction != 0) Sort(sorted, field, direction, hhmmss);
    const std::size_t start = std::min<std::size_t>(first, sorted.size());
    const std::size_t n = std::min({std::size_t{rows}, sorted.size() - start, kMaxRows});
    page.assign(sorted.begin() + static_cast<std::ptrdiff_t>(start),
                sorted.begin() + static_cast<std::ptrdiff_t>(start + n));
    CBuffer keys;
    keys.WriteByte(kKeyPage);
    keys.WriteShort(sequence);
    keys.WriteByte(0);
    keys.WriteShort(static_cast<std::uint16_t>(sorted.size()));
    keys.WriteShort(static_cast<std::uint16_t>(start));
    keys.WriteShort(static_cast<std::uint16_t>(page.size()));
    for (const std::uint32_t id : page) keys.WriteInt(id);
    replies.push_back(std::move(keys));
  } else {
    page.assign(m_list.begin(), m_list.begin() + static_cast<std::ptrdiff_t>(std::min(m_list.size(), kMaxRows)));
  }
  CBuffer quotes;
  quotes.WriteByte(kQuoteRecords);
  quotes.WriteShort(sequence);
  quotes.WriteShort(static_cast<std::uint16_t>(page.size()));
  for (const std::uint32_t id : page) AppendQuoteRecord(id, hhmmss, quotes);
  replies.push_back(std::move(quotes));
  return replies;
}
