#include "tools/quotesim/server/SimGridAnswers.h"

#include <algorithm>
#include <stdexcept>

#include "core/goods/FieldTest.h"
#include "core/goods/Goods.h"
#include "core/streams/StreamError.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimQuoteEncoding.h"

namespace {

constexpr std::uint8_t kKeyPage = 1;
constexpr std::uint8_t kQuoteRecords = 2;
constexpr std::int16_t kUnsorted = -9999;
constexpr std::size_t kMaxRows = 100;
constexpr std::uint16_t kScreeningMarker = 30000;

bool IsSortField(std::int16_t field) { return field >= -8000 && field < 1000; }

// The parts of the quote a field reads beyond its head.
unsigned PartsRead(std::int16_t f) {
  if ((f >= 101 && f <= 120) || (f >= 601 && f <= 620) || f == 6 || f == 7 || f == 502 || f == 503 || f == -180 ||
      f == -502)
    return kSimLadder;
  if ((f <= -148 && f >= -150) || f == -152 || (f <= -165 && f >= -167)) return kSimSizeStats;
  return kSimQuoteHead;
}

}  // namespace

CSimGridAnswers::CSimGridAnswers(const CSimMarket& market) : m_market(market) {}
CSimGridAnswers::~CSimGridAnswers() = default;

CSimGridAnswers::Record& CSimGridAnswers::RecordOf(const CSimSecurity& s) {
  if (m_records.empty()) m_records.resize(m_market.Securities().size());
  std::unique_ptr<Record>& record = m_records[static_cast<std::size_t>(&s - m_market.Securities().data())];
  if (record == nullptr) {
    record = std::make_unique<Record>();
    record->security = &s;
  }
  return *record;
}

void CSimGridAnswers::TakeQuote(Record& record, int hhmmss, unsigned parts) const {
  if (record.hhmmss == hhmmss && (record.parts & parts) == parts) return;
  if (record.goods == nullptr) {
    record.goods = std::make_unique<CGoods>();
    m_market.FillGoods(*record.goods, record.security->id);
  }
  m_market.SnapshotAt(*record.security, hhmmss, record.quote, record.minutes, parts);
  record.goods->ApplySnapshot(record.quote, true);
  record.hhmmss = hhmmss;
  record.parts = parts;
}

std::vector<CSimGridAnswers::Record*> CSimGridAnswers::PageOf(std::size_t start, std::size_t n, int hhmmss) {
  if (m_request.direction == 0)
    return {m_list.begin() + static_cast<std::ptrdiff_t>(start),
            m_list.begin() + static_cast<std::ptrdiff_t>(start + n)};
  // The list's order breaks ties, so that equal values keep their places from reply to reply.
  const unsigned parts = PartsRead(m_request.field);
  m_keyed.resize(m_list.size());
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    Record& record = *m_list[i];
    TakeQuote(record, hhmmss, parts);
    const std::int64_t v = record.goods->GetFieldValue(m_request.field);
    m_keyed[i] = {m_request.direction == 1 ? v : -v, i};
  }
  const auto end = m_keyed.begin() + static_cast<std::ptrdiff_t>(start + n);
  std::partial_sort(m_keyed.begin(), end, m_keyed.end());
  std::vector<Record*> page;
  page.reserve(n);
  for (auto it = m_keyed.begin() + static_cast<std::ptrdiff_t>(start); it != end; ++it)
    page.push_back(m_list[it->second]);
  return page;
}

bool CSimGridAnswers::AppendQuoteRecord(Record& record, int hhmmss, CBuffer& out) {
  const CSimSecurity& s = *record.security;
  TakeQuote(record, hhmmss, kSimWholeQuote);
  const CQuoteSnapshot& q = record.quote;
  const CSimStatus status = SimStatusAt(m_market, s, hhmmss);
  const auto previous = m_sent.find(s.id);
  const auto described = m_described.find(s.id);
  // A stock's static part (name, previous close, daily data) goes with its first record after the
  // list; its status then and whenever it changes; its quote whenever it changed.
  std::uint8_t flags = 0;
  if (described == m_described.end()) flags |= kSimFlagDailyData;
  if (described == m_described.end() || described->second != status) flags |= kSimFlagStatus;
  if (q[CQuoteSnapshot::kTime] != 0 && (previous == m_sent.end() || previous->second.words != q.words))
    flags |= kSimFlagQuote;
  out.WriteInt(s.id);
  out.WriteByte(flags);
  if (flags & kSimFlagDailyData) {
    if (record.dailyData.empty()) {
      const std::uint32_t at = out.GetLength();
      AppendSimDailyData(out, m_market, s);
      record.dailyData.assign(out.GetData(at), out.GetData(out.GetLength()));
    } else {
      out.Write(record.dailyData.data(), static_cast<std::uint32_t>(record.dailyData.size()));
    }
  }
  if (flags & kSimFlagStatus) AppendSimStatus(out, status);
  m_described[s.id] = status;
  if (!(flags & kSimFlagQuote)) return flags != 0;
  const std::uint32_t at = out.GetLength();
  bool whole = previous == m_sent.end();
  if (!whole) {
    try {
      EncodeSimQuote(out, s, q, &previous->second);
    } catch (const std::out_of_range&) {
      out.RemoveTail(out.GetLength() - at);
      whole = true;
    }
  }
  // The whole quote of a second is the same for every list that asks for it in that second.
  if (whole && record.wholeQuoteAt == hhmmss) {
    out.Write(record.wholeQuote.data(), static_cast<std::uint32_t>(record.wholeQuote.size()));
  } else if (whole) {
    EncodeSimQuote(out, s, q, nullptr);
    record.wholeQuote.assign(out.GetData(at), out.GetData(out.GetLength()));
    record.wholeQuoteAt = hhmmss;
  }
  m_sent[s.id] = q;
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
      for (std::uint16_t i = 0; i < n; ++i) {
        // Ids this server does not know get no row.
        const CSimSecurity* s = m_market.Find(body.ReadInt());
        if (s != nullptr) m_list.push_back(&RecordOf(*s));
      }
    } else {
      const std::uint32_t mask = body.ReadInt();
      std::string className, boardName;
      if (mask == 0) {
        body.ReadString(className);
        body.ReadString(boardName);
      }
      // A server board named instead of a mask lists its members.
      const CSimBoard* board = mask == 0 ? SimBoardsOf(m_market).FindByName(boardName) : nullptr;
      for (const CSimSecurity& s : m_market.Securities())
        if ((mask != 0 && (s.category & mask)) ||
            (board != nullptr && std::binary_search(board->members.begin(), board->members.end(), s.id)))
          m_list.push_back(&RecordOf(s));
    }
  }
  m_request.sequence = sequence;
  m_request.field = static_cast<std::int16_t>(body.ReadShort());
  m_request.direction = body.ReadByte();
  m_request.rows = body.ReadShort();
  m_request.first = body.ReadShort();
  body.ReadByte();  // ladder flag: the quotes carry the ladder anyway
  m_screening = body.ReadShort() == kScreeningMarker;
  if (m_screening && body.ReadByte() == 1) ScreenList(ReadCriteria(body), hhmmss);
  m_answered = true;
  m_keys.clear();
  return Reply(hhmmss, false);
}

CSimGridAnswers::Criteria CSimGridAnswers::ReadCriteria(CBuffer& body) {
  Criteria c;
  c.mask = body.ReadInt();
  for (auto& boards : c.boards) {
    boards.resize(body.ReadShort());
    for (std::uint16_t& id : boards) id = body.ReadShort();
  }
  const std::uint16_t n = body.ReadShort();
  for (std::uint16_t i = 0; i < n; ++i) {
    Criteria::Other o{};
    o.field = static_cast<std::int16_t>(body.ReadShort());
    o.type = body.ReadByte();
    o.minimum = static_cast<std::int32_t>(body.ReadInt());
    o.maximum = static_cast<std::int32_t>(body.ReadInt());
    c.others.push_back(o);
  }
  return c;
}

// A stock is listed when its category is in the mask, it belongs to one of the ticked boards of
// each class that has any, and its record's field values meet every other criterion, each read as
// the terminal's own screening reads its operator byte.
void CSimGridAnswers::ScreenList(const Criteria& criteria, int hhmmss) {
  m_list.clear();
  m_sent.clear();
  m_described.clear();
  const CSimBoards& boards = SimBoardsOf(m_market);
  for (const CSimSecurity& s : m_market.Securities()) {
    if ((s.category & criteria.mask) == 0) continue;
    bool in = true;
    for (const auto& ticked : criteria.boards)
      in = in && (ticked.empty() || std::any_of(ticked.begin(), ticked.end(),
                                                [&](std::uint16_t id) { return boards.Contains(id, s.id); }));
    if (!in) continue;
    Record& record = RecordOf(s);
    if (!criteria.others.empty()) TakeQuote(record, hhmmss, kSimWholeQuote);
    for (const Criteria::Other& o : criteria.others)
      in = in && FieldTestHolds(*record.goods, CFieldTest{static_cast<std::uint16_t>(o.field), o.type, o.minimum,
                                                         o.maximum});
    if (in) m_list.push_back(&record);
  }
}

std::vector<CBuffer> CSimGridAnswers::Update(int hhmmss) {
  if (!m_answered) return {};
  return Reply(hhmmss, true);
}

std::vector<CBuffer> CSimGridAnswers::Reply(int hhmmss, bool changesOnly) {
  std::vector<CBuffer> replies;
  std::vector<Record*> page;
  const bool sorted = m_request.field != kUnsorted && IsSortField(m_request.field);
  const bool paged = sorted || m_screening;
  std::size_t total = m_list.size(), start = 0;
  if (paged) {
    start = std::min<std::size_t>(m_request.first, total);
    const std::size_t n = std::min({std::size_t{m_request.rows}, total - start, kMaxRows});
    if (sorted)
      page = PageOf(start, n, hhmmss);
    else
      page.assign(m_list.begin() + static_cast<std::ptrdiff_t>(start),
                  m_list.begin() + static_cast<std::ptrdiff_t>(start + n));
  } else {
    page.assign(m_list.begin(), m_list.begin() + static_cast<std::ptrdiff_t>(std::min(total, kMaxRows)));
  }
  // A new order of the page (or a new list) goes out as a key page; otherwise only the quotes
  // that changed.
  const bool newKeys = paged && (!changesOnly || page != m_keys || total != m_total);
  if (newKeys) {
    CBuffer keys;
    keys.WriteByte(kKeyPage);
    keys.WriteShort(m_request.sequence);
    keys.WriteByte(0);
    keys.WriteShort(static_cast<std::uint16_t>(total));
    keys.WriteShort(static_cast<std::uint16_t>(start));
    keys.WriteShort(static_cast<std::uint16_t>(page.size()));
    for (const Record* record : page) keys.WriteInt(record->security->id);
    replies.push_back(std::move(keys));
  }
  m_keys = page;
  m_total = total;
  CBuffer quotes;
  // Kept at its size while records that carry nothing are taken back off its end.
  quotes.SetMinSize(static_cast<std::uint32_t>(page.size()) * 256 + 5, true);
  quotes.WriteByte(kQuoteRecords);
  quotes.WriteShort(m_request.sequence);
  quotes.WriteShort(0);  // the count, set below
  std::uint16_t n = 0;
  for (Record* record : page) {
    const std::uint32_t before = quotes.GetLength();
    if (AppendQuoteRecord(*record, hhmmss, quotes) || !changesOnly) {
      ++n;
    } else {
      quotes.RemoveTail(quotes.GetLength() - before);
    }
  }
  if (n == 0 && changesOnly) return replies;
  std::uint8_t* count = quotes.GetData(3);
  count[0] = static_cast<std::uint8_t>(n);
  count[1] = static_cast<std::uint8_t>(n >> 8);
  replies.push_back(std::move(quotes));
  return replies;
}
