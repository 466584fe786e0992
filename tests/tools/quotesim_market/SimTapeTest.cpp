#include <gtest/gtest.h>

#include <map>

#include "core/streams/CompactNumber.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"
#include "tools/quotesim/market/SimTradeSplit.h"

namespace {

using S = CQuoteSnapshot;

const CSimMarket& Market() {
  static const CSimMarket market(7, 3000);
  return market;
}

// The share among the first ones with the most trades by mid-morning.
const CSimSecurity& BusyShare() {
  const CSimSecurity* best = nullptr;
  std::uint32_t most = 0;
  int seen = 0;
  for (const CSimSecurity& s : Market().Securities()) {
    if (s.simClass != SimClass::kShare || ++seen > 40) continue;
    const std::uint32_t trades = Market().SnapshotAt(s.id, 103000)[S::kTrades];
    if (trades > most) {
      most = trades;
      best = &s;
    }
  }
  return *best;
}

TEST(SimTape, ABusyShareTradesSeveralHundredTimesAMinute) {
  const CSimSecurity& share = BusyShare();
  const CSimTape tape(Market(), share.id, 103000);
  std::map<std::uint32_t, int> perMinute;
  for (const CTradeRecord& t : tape.trades) ++perMinute[t.time / 100];
  EXPECT_GE(perMinute[1025], 200) << share.id;
  EXPECT_LE(perMinute[1025], 20 * kMaxTradesPerStep);
}

TEST(SimTape, TradesNumberOnAndSnapshotsBoundThem) {
  const CSimSecurity& share = BusyShare();
  const CSimTape tape(Market(), share.id, 100000);
  ASSERT_FALSE(tape.trades.empty());
  std::int64_t volume = 0;
  for (std::size_t i = 0; i < tape.trades.size(); ++i) {
    const CTradeRecord t = tape.trades[i];
    EXPECT_EQ(std::uint32_t{t.tradeNumber}, i + 1);
    volume += t.volume;
    if (i > 0) {
      const CTradeRecord p = tape.trades[i - 1];
      ASSERT_GE(std::uint32_t{t.time}, std::uint32_t{p.time});
      EXPECT_EQ(int{t.sequence}, p.time == t.time ? p.sequence + 1 : 1) << i;
    }
    EXPECT_NE(int{t.side}, 0);
  }
  // The last snapshot's count is the day's trades; its last trade is the quote's price.
  EXPECT_EQ(std::uint32_t{tape.ticks.back().trades}, tape.trades.size());
  EXPECT_EQ(std::uint32_t{tape.ticks.back().price}, std::uint32_t{tape.trades.back().price});
  EXPECT_EQ(volume, CompactNumber().SetWord(Market().SnapshotAt(share.id, 100000)[S::kVolume]).GetValue());
  for (std::size_t i = 1; i < tape.ticks.size(); ++i) {
    EXPECT_GT(std::uint32_t{tape.ticks[i].trades}, std::uint32_t{tape.ticks[i - 1].trades});
  }
}

}  // namespace
