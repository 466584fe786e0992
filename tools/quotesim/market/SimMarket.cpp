#include "tools/quotesim/market/SimMarket.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "tools/quotesim/market/SimDay.h"
#include "tools/quotesim/market/SimUniverse.h"

CSimMarket::CSimMarket(std::uint32_t seed, int count, std::uint32_t tradingDate)
    : seed_(seed),
      date_(tradingDate),
      securities_(BuildSimUniverse(seed, count, tradingDate)),
      shares_(kMarketShanghai),
      hongKong_(kMarketHongKong),
      futures_(kMarketFutures) {
  ids_.reserve(securities_.size());
  days_.reserve(securities_.size());
  for (const CSimSecurity& s : securities_) {
    ids_.push_back(s.id);
    days_.push_back(std::make_unique<CSimDay>(s, ClockOf(s.market), seed));
  }
}

CSimMarket::~CSimMarket() = default;

const CSimClock& CSimMarket::ClockOf(unsigned market) const {
  if (market == kMarketHongKong) return hongKong_;
  if (market == kMarketFutures) return futures_;
  return shares_;
}

std::size_t CSimMarket::IndexOf(SecurityId id) const {
  auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  return it != ids_.end() && *it == id ? static_cast<std::size_t>(it - ids_.begin()) : ids_.size();
}

const CSimSecurity* CSimMarket::Find(SecurityId id) const {
  const std::size_t i = IndexOf(id);
  return i < securities_.size() ? &securities_[i] : nullptr;
}

void CSimMarket::SnapshotAt(SecurityId id, int hhmmss, CQuoteSnapshot& out) const {
  const std::size_t i = IndexOf(id);
  if (i >= securities_.size()) {
    out = CQuoteSnapshot{};
    return;
  }
  const CSimClock& clock = ClockOf(securities_[i].market);
  days_[i]->Fill(out, clock, clock.Locate(hhmmss));
}

CQuoteSnapshot CSimMarket::SnapshotAt(SecurityId id, int hhmmss) const {
  CQuoteSnapshot q;
  SnapshotAt(id, hhmmss, q);
  return q;
}

bool CSimMarket::FillGoods(CGoods& goods, SecurityId id) const {
  const CSimSecurity* s = Find(id);
  if (s == nullptr) return false;
  goods.market = s->market;
  goods.code = s->code;
  goods.SetName(s->name);
  goods.englishName = s->englishName;
  goods.levelFlag = 2;
  goods.quoteDate = date_;
  goods.reserved2 = date_;  // the daily data's date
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
  goods.Classify();
  goods.BuildPinyin();
  return true;
}
