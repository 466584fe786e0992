/*
 * Builds the securities of a generated market from a seed, gives each a simulated trading day, and
 * answers quote requests for a time of day. A request by id is turned into an index, the
 * security's market picks the clock, the clock turns hhmmss into a position, and the day fills the
 * quote from it. Static data such as names, limits and earlier closes goes out separately through
 * FillGoods.
 */
#include "tools/quotesim/market/SimMarket.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimUniverse.h"

CSimMarket::CSimMarket(std::uint32_t seed, int count, std::uint32_t tradingDate)
    : m_seed(seed),
      m_date(tradingDate),
      m_securities(BuildSimUniverse(seed, count, tradingDate)),
      m_shares(kMarketShanghai),
      m_hongKong(kMarketHongKong),
      m_futures(kMarketFutures) {
  m_ids.reserve(m_securities.size());
  m_days.reserve(m_securities.size());
  // Each CSimDay keeps a reference to its security, so m_securities must not be resized or
  // reordered after this loop. The id, the day and the security of one entry share one index.
  for (const CSimSecurity& s : m_securities) {
    m_ids.push_back(s.id);
    m_days.push_back(std::make_unique<CSimDay>(s, ClockOf(s.market), seed));
  }
}

CSimMarket::~CSimMarket() = default;

const CSimClock& CSimMarket::ClockOf(unsigned market) const {
  if (market == kMarketHongKong) return m_hongKong;
  if (market == kMarketFutures) return m_futures;
  return m_shares;
}

std::size_t CSimMarket::IndexOf(SecurityId id) const {
  // The binary search needs m_ids ascending, an order taken over from m_securities. An id that is
  // not found gives the size, one past the last valid index.
  auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
  return it != m_ids.end() && *it == id ? static_cast<std::size_t>(it - m_ids.begin()) : m_ids.size();
}

const CSimSecurity* CSimMarket::Find(SecurityId id) const {
  const std::size_t i = IndexOf(id);
  return i < m_securities.size() ? &m_securities[i] : nullptr;
}

void CSimMarket::SnapshotAt(SecurityId id, int hhmmss, CQuoteSnapshot& out) const {
  const std::size_t i = IndexOf(id);
  if (i >= m_securities.size()) {
    // Clears whatever an earlier call left in a reused snapshot.
    out = CQuoteSnapshot{};
    return;
  }
  const CSimClock& clock = ClockOf(m_securities[i].market);
  m_days[i]->Fill(out, clock, clock.Locate(hhmmss));
}

void CSimMarket::SnapshotAt(const CSimSecurity& s, int hhmmss, CQuoteSnapshot& out, CSimDay::MinuteCache& cache,
                            unsigned parts) const {
  const CSimClock& clock = ClockOf(s.market);
  // The index comes from the address, which saves the search; s must therefore be an element of
  // m_securities, as Find returns, and not a copy.
  m_days[static_cast<std::size_t>(&s - m_securities.data())]->Fill(out, clock, clock.Locate(hhmmss), &cache, parts);
}

CQuoteSnapshot CSimMarket::SnapshotAt(SecurityId id, int hhmmss) const {
  CQuoteSnapshot q;
  SnapshotAt(id, hhmmss, q);
  return q;
}

bool CSimMarket::FillGoods(CGoods& goods, SecurityId id) const {
  const CSimSecurity* s = Find(id);
  // An unknown id leaves goods untouched.
  if (s == nullptr) return false;
  goods.market = s->market;
  goods.code = s->code;
  goods.SetName(s->name);
  goods.englishName = s->englishName;
  goods.levelFlag = 2;
  goods.quoteDate = m_date;
  goods.reserved2 = m_date;  // the daily data's date
  goods.lastClose = s->prevClose;
  goods.limitUp = s->limitUp;
  goods.limitDown = s->limitDown;
  goods.floatShares = CompactNumber(s->floatShares);
  goods.totalShares = CompactNumber(s->totalShares);
  std::copy(std::begin(s->refCloses), std::end(s->refCloses), goods.refCloses);
  goods.close10 = s->close10;
  goods.close20 = s->close20;
  goods.avgVolume5 = CompactNumber(s->avgVolume5);
  goods.volume4 = CompactNumber(s->volume4);
  goods.mainNetBuy4 = CompactNumber(s->mainNetBuy4);
  goods.prevSettlement = s->prevSettlement;
  goods.prevOpenInterest = CompactNumber(s->prevOpenInterest);
  // The industry travels as its board's number past 2000 (board 2005 is industry 5).
  if (const std::uint32_t industry = CSimBoards::IndustryOf(m_seed, *s))
    goods.industryCode = static_cast<std::uint16_t>(industry - 2000);
  goods.Classify();
  goods.BuildPinyin();
  return true;
}
