/*
 * Checks the trade-by-trade tape and the order queues against the quotes of the same market. A
 * tape is built up to a given time, and its trade numbers, volume and last price must agree with
 * the snapshot for that time. BusyShare picks one lively share, so that counts per minute and the
 * spread of trade sizes have enough trades to be judged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/streams/CompactNumber.h"
#include "tests/net/series/QuoteTestSupport.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"
#include "tools/quotesim/market/SimTradeSplit.h"

using quotetest::Value;

namespace {

using S = CQuoteSnapshot;

const CSimMarket& TapeMarket() {
  static const CSimMarket market(7, 3000);
  return market;
}

// The share among the first ones with the most trades by mid-morning.
const CSimSecurity& BusyShare() {
  const CSimSecurity* best = nullptr;
  std::uint32_t most = 0;
  int seen = 0;
  for (const CSimSecurity& s : TapeMarket().Securities()) {
    // The counter moves only for shares, as the first condition cuts the second off, so the first
    // 40 shares are looked at whatever lies between them.
    if (s.simClass != SimClass::kShare || ++seen > 40) continue;
    const std::uint32_t trades = TapeMarket().SnapshotAt(s.id, 103000)[S::kTrades];
    // Strictly greater, so of two equally busy shares the one with the lower position stays.
    if (trades > most) {
      most = trades;
      best = &s;
    }
  }
  return *best;
}

TEST(SimTape, ABusyShareTradesSeveralHundredTimesAMinute) {
  const CSimSecurity& share = BusyShare();
  const CSimTape tape(TapeMarket(), share.id, 103000);
  std::map<std::uint32_t, int> perMinute;
  // Dividing HHMMSS by 100 drops the seconds: 102559 falls under 1025. The tape runs to 10:30:00,
  // so minute 10:25 is complete.
  for (const CTradeRecord& t : tape.trades) ++perMinute[t.time / 100];
  EXPECT_GE(perMinute[1025], 200) << share.id;
  EXPECT_LE(perMinute[1025], 20 * kMaxTradesPerStep);
}

TEST(SimTape, TradesNumberOnAndSnapshotsBoundThem) {
  const CSimSecurity& share = BusyShare();
  const CSimTape tape(TapeMarket(), share.id, 100000);
  ASSERT_FALSE(tape.trades.empty());
  std::int64_t volume = 0;
  for (std::size_t i = 0; i < tape.trades.size(); ++i) {
    const CTradeRecord t = tape.trades[i];
    EXPECT_EQ(std::uint32_t{t.tradeNumber}, i + 1);
    volume += t.volume;
    if (i > 0) {
      const CTradeRecord p = tape.trades[i - 1];
      ASSERT_GE(std::uint32_t{t.time}, std::uint32_t{p.time});
      // Trades within the same second number on from 1, and a new second starts at 1 again: three
      // trades at one time carry 1, 2 and 3.
      EXPECT_EQ(int{t.sequence}, p.time == t.time ? p.sequence + 1 : 1) << i;
    }
    EXPECT_NE(int{t.side}, 0);
  }
  // The last snapshot's count is the day's trades; its last trade is the quote's price.
  EXPECT_EQ(std::uint32_t{tape.ticks.back().trades}, tape.trades.size());
  EXPECT_EQ(std::uint32_t{tape.ticks.back().price}, std::uint32_t{tape.trades.back().price});
  EXPECT_EQ(volume, CompactNumber().SetWord(TapeMarket().SnapshotAt(share.id, 100000)[S::kVolume]).GetValue());
  for (std::size_t i = 1; i < tape.ticks.size(); ++i) {
    // Strictly rising, so each snapshot on the tape stands for at least one new trade.
    EXPECT_GT(std::uint32_t{tape.ticks[i].trades}, std::uint32_t{tape.ticks[i - 1].trades});
  }
}

// The shares' books hold hundreds of lots and more at their best prices and more further away;
// a busy share's trades run from single lots to blocks; its queues hold several orders that make
// up their levels.
TEST(SimTape, BooksAreDeepAndTradesAndOrdersVaryInSize) {
  std::vector<std::int64_t> bestLots;
  int shares = 0, growing = 0;
  for (const CSimSecurity& s : TapeMarket().Securities()) {
    if (s.simClass != SimClass::kShare || shares == 200) continue;
    const CQuoteSnapshot q = TapeMarket().SnapshotAt(s.id, 101500);
    if (q.BidCount() < 10 || q.AskCount() < 10) continue;  // at a limit
    ++shares;
    std::int64_t near = 0, far = 0;
    for (int k = 0; k < 10; ++k) {
      const std::int64_t v = Value(q[S::kBidVolume1 - k]) + Value(q[S::kAskVolume1 + k]);
      (k < 5 ? near : far) += v;
    }
    bestLots.push_back(Value(q[S::kBidVolume1]) / 100);
    bestLots.push_back(Value(q[S::kAskVolume1]) / 100);
    growing += far > near;
  }
  ASSERT_EQ(shares, 200);
  std::sort(bestLots.begin(), bestLots.end());
  // The 200 shares give 400 best levels; index 200 is the median and index 380 below marks the top
  // twentieth.
  EXPECT_GE(bestLots[bestLots.size() / 2], 200);
  EXPECT_GE(bestLots[bestLots.size() * 19 / 20], 2000);
  EXPECT_GE(growing, shares * 3 / 4);

  const CSimSecurity& share = BusyShare();
  const CSimTape tape(TapeMarket(), share.id, 103000);
  std::vector<std::uint32_t> sizes;
  for (const CTradeRecord& t : tape.trades) sizes.push_back(std::uint32_t{t.volume});
  std::sort(sizes.begin(), sizes.end());
  ASSERT_GT(sizes.size(), 1000u);
  const std::uint32_t median = sizes[sizes.size() / 2];
  EXPECT_GE(median, 200u);
  EXPECT_GE(sizes[sizes.size() * 99 / 100], 8 * median);
  EXPECT_GE(sizes.back(), 30 * median);

  const COrderQueueBook book = SimOrderQueues(TapeMarket(), share.id, 103000);
  ASSERT_EQ(book.bids.size(), 10u);
  const CQuoteSnapshot q = TapeMarket().SnapshotAt(share.id, 103000);
  for (int k = 0; k < 10; ++k) {
    // Queue k belongs to bid level k, whose volume lies k words before the best bid's.
    const COrderQueue& level = book.bids[static_cast<std::size_t>(k)];
    EXPECT_GE(level.orderCount, 5) << k;
    EXPECT_GE(level.orderCount, static_cast<int>(level.orders.size()));
    std::int64_t listed = 0;
    for (std::uint32_t o : level.orders) listed += o;
    EXPECT_LE(listed, Value(q[S::kBidVolume1 - k])) << k;
    // A queue may list only part of its orders, so their sum is an upper-bounded share of the
    // level; once every order is listed it must match the level's volume exactly.
    if (level.orderCount == static_cast<int>(level.orders.size())) EXPECT_EQ(listed, Value(q[S::kBidVolume1 - k])) << k;
    // The largest order must exceed the smallest, which also means that at least two orders are
    // listed.
    EXPECT_GT(*std::max_element(level.orders.begin(), level.orders.end()), *std::min_element(level.orders.begin(), level.orders.end()));
  }
}

}  // namespace
