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

CSimGridAnswers::Record& CSimGridAnswers::RecordOf(std::uint32_t id, int hhmmss) {
  Record& record = m_records[id];
  if (record.goods == nullptr) {
    record.goods = std::make_unique<CGoods>();
    m_market.FillGoods(*record.goods, id);
  }
  // Quotes change by the second: one snapshot a second serves every request in it.
  if (record.hhmmss != hhmmss) {
    m_market.SnapshotAt(id, hhmmss, record.quote);
    record.goods->ApplySnapshot(record.quote, true);
    record.hhmmss = hhmmss;
  }
  return record;
}

std::vector<std::uint32_t> CSimGridAnswers::PageOf(std::size_t start, std::size_t n, int hhmmss) {
  if (m_request.direction == 0)
    return {m_list.begin() + static_cast<std::ptrdiff_t>(start),
            m_list.begin() + static_cast<std::ptrdiff_t>(start + n)};
  // The list's order breaks ties, so that equal values keep their places from reply to reply.
  m_keyed.clear();
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    const std::int64_t v = RecordOf(m_list[i], hhmmss).goods->GetFieldValue(m_request.field);
    m_keyed.push_back({m_request.direction == 1 ? v : -v, i});
  }
  const auto end = m_keyed.begin() + static_cast<std::ptrdiff_t>(start + n);
  std::partial_sort(m_keyed.begin(), end, m_keyed.end());
  std::vector<std::uint32_t> page;
  page.reserve(n);
  for (auto it = m_keyed.begin() + static_cast<std::ptrdiff_t>(start); it != end; ++it)
    page.push_back(m_list[it->second]);
  return page;
}

bool CSimGridAnswers::AppendQuoteRecord(std::uint32_t id, int hhmmss, CBuffer& out) {
  const CSimSecurity* s = m_market.Find(id);
  const CQuoteSnapshot& q = RecordOf(id, hhmmss).quote;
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
  if (!(flags & kSimFlagQuote)) return flags != 0;
  CBuffer quote;
  try {
    EncodeSimQuote(quote, *s, q, previous != m_sent.end() ? &previous->second : nullptr);
  } catch (const std::out_of_range&) {
    quote.Clear();
    EncodeSimQuote(quote, *s, q, nullptr);
  }
  out.Write(quote.GetData(), quote.GetSize());
  m_sent[id] = q;
  return true;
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
    m_records.reserve(m_list.size());
    // Ids this server does not know get no row.
    m_list.erase(
        std::remove_if(m_list.begin(), m_list.end(), [&](std::uint32_t id) { return m_market.Find(id) == nullptr; }),
        m_list.end());
  }
  m_request.sequence = sequence;
  m_request.field = static_cast<std::int16_t>(body.ReadShort());
  m_request.direction = body.ReadByte();
  m_request.rows = body.ReadShort();
  m_request.first = body.ReadShort();
  body.ReadByte();   // ladder flag: the quotes carry the ladder anyway
  body.ReadShort();  // extension
  m_answered = true;
  m_keys.clear();
  return Reply(hhmmss, false);
}

std::vector<CBuffer> CSimGridAnswers::Update(int hhmmss) {
  if (!m_answered) return {};
  return Reply(hhmmss, true);
}

std::vector<CBuffer> CSimGridAnswers::Reply(int hhmmss, bool changesOnly) {
  std::vector<CBuffer> replies;
  std::vector<std::uint32_t> page;
  const bool sorted = m_request.field != kUnsorted && IsSortField(m_request.field);
  std::size_t total = m_list.size(), start = 0;
  if (sorted) {
    start = std::min<std::size_t>(m_request.first, total);
    const std::size_t n = std::min({std::size_t{m_request.rows}, total - start, kMaxRows});
    page = PageOf(start, n, hhmmss);
  } else {
    page.assign(m_list.begin(), m_list.begin() + static_cast<std::ptrdiff_t>(std::min(total, kMaxRows)));
  }
  // A new order of the page (or a new list) goes out as a key page; otherwise only the quotes
  // that changed.
  const bool newKeys = sorted && (!changesOnly || page != m_keys || total != m_total);
  if (newKeys) {
    CBuffer keys;
    keys.WriteByte(kKeyPage);
    keys.WriteShort(m_request.sequence);
    keys.WriteByte(0);
    keys.WriteShort(static_cast<std::uint16_t>(total));
    keys.WriteShort(static_cast<std::uint16_t>(start));
    keys.WriteShort(static_cast<std::uint16_t>(page.size()));
    for (const std::uint32_t id : page) keys.WriteInt(id);
    replies.push_back(std::move(keys));
  }
  m_keys = page;
  m_total = total;
  CBuffer records;
  records.Reserve(static_cast<std::uint32_t>(page.size()) * 256);
  std::uint16_t n = 0;
  for (const std::uint32_t id : page) {
    const std::size_t before = records.GetSize();
    if (AppendQuoteRecord(id, hhmmss, records) || !changesOnly) {
      ++n;
    } else {
      records.RemoveTail(records.GetSize() - before);
    }
  }
  if (n == 0 && changesOnly) return replies;
  CBuffer quotes;
  quotes.Reserve(records.GetSize() + 5);
  quotes.WriteByte(kQuoteRecords);
  quotes.WriteShort(m_request.sequence);
  quotes.WriteShort(n);
  quotes.Write(records.GetData(), records.GetSize());
  replies.push_back(std::move(quotes));
  return replies;
}
