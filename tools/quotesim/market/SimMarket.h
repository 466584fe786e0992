#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/goods/QuoteSnapshot.h"
#include "tools/quotesim/market/SimClock.h"
#include "tools/quotesim/market/SimDay.h"
#include "tools/quotesim/market/SimSecurity.h"

class CGoods;

// A generated market for the local quote server and the tests: a few thousand securities of
// both exchanges, Hong Kong and the index futures, each with its static data and one trading
// day. Everything follows from the seed: the same seed, security and time always give the same
// quote, and within the day volume and amount only grow. Read-only after construction, so any
// number of threads may read it.
class CSimMarket {
 public:
  static constexpr std::uint32_t kDefaultDate = 20101220;

  CSimMarket(std::uint32_t seed, int count, std::uint32_t tradingDate = kDefaultDate);
  ~CSimMarket();
  CSimMarket(const CSimMarket&) = delete;
  CSimMarket& operator=(const CSimMarket&) = delete;

  std::uint32_t Seed() const { return m_seed; }
  std::uint32_t TradingDate() const { return m_date; }
  // Sorted by id.
  const std::vector<CSimSecurity>& Securities() const { return m_securities; }
  const CSimSecurity* Find(SecurityId id) const;

  // The quote of the security at a time of day (HHMMSS) as the terminal's decoders leave it:
  // wire prices, CompactNumber volumes. Before the open it is empty; an unknown id gives an
  // empty quote too.
  CQuoteSnapshot SnapshotAt(SecurityId id, int hhmmss) const;
  void SnapshotAt(SecurityId id, int hhmmss, CQuoteSnapshot& out) const;
  // The same quote, of the parts asked for, for a reader that comes back to a security second
  // after second: s is one of Securities(), the cache is the reader's own for s.
  void SnapshotAt(const CSimSecurity& s, int hhmmss, CQuoteSnapshot& out, CSimDay::MinuteCache& cache,
                  unsigned parts) const;

  // The market's clock: quotes change every three seconds during the sessions.
  const CSimClock& ClockOf(unsigned market) const;
  bool IsTrading(SecurityId id, int hhmmss) const { return ClockOf(MarketOf(id)).IsTrading(hhmmss); }
  // The next time after hhmmss at which the security's quote changes; -1 after the close.
  int NextTick(SecurityId id, int hhmmss) const { return ClockOf(MarketOf(id)).NextChange(hhmmss); }

  // The security's static data into a goods record, classified and with its abbreviations, as
  // the code list and the daily data would leave it.
  bool FillGoods(CGoods& goods, SecurityId id) const;

 private:
  std::size_t IndexOf(SecurityId id) const;

  std::uint32_t m_seed;
  std::uint32_t m_date;
  std::vector<CSimSecurity> m_securities;
  std::vector<SecurityId> m_ids;
  std::vector<std::unique_ptr<CSimDay>> m_days;
  CSimClock m_shares, m_hongKong, m_futures;
};
