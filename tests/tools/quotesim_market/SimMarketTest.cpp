/*
 * Asks the simulated market for quotes at chosen times of day and holds them to the rules of a
 * trading day: price limits, rising totals, an ordered ladder, session hours, and size classes
 * that add up. The large tests share one constant market and walk either all its securities or a
 * thinned sample. Packed words are decoded through Value before they are compared as numbers,
 * while prices, times and trade counts are compared as they stand. Other tests follow securities
 * into the goods record, or past bars through the encoder and back. The only process-wide setting
 * changed here is the Hong Kong variant, and it is put back at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/goods/Goods.h"
#include "core/goods/SecurityId.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "core/streams/CompactNumber.h"
#include "net/series/MinuteDecoders.h"
#include "platform/base/Encoding.h"
#include "tests/net/series/QuoteTestSupport.h"
#include "tools/quotesim/codec/BarEncoder.h"
#include "tools/quotesim/market/SimBars.h"
#include "tools/quotesim/market/SimMarket.h"

using quotetest::Value;

namespace {

using S = CQuoteSnapshot;

// Built on the first call and then shared, so the cost of generating it is paid once. It lives
// until the process ends, which keeps the pointers handed out by Sample valid in every test.
const CSimMarket& Market() {
  static const CSimMarket market(7, 3000);
  return market;
}

// Every 23rd security and all indices, futures and Hong Kong stocks of the first hundred codes.
std::vector<const CSimSecurity*> Sample() {
  std::vector<const CSimSecurity*> out;
  const auto& all = Market().Securities();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CSimSecurity& s = all[i];
    // The step of 23 counts positions in the whole list, which is sorted by id, so 0, 23, 46 and
    // so on reach across the markets. The other conditions add the smaller groups in full.
    if (i % 23 == 0 || s.simClass == SimClass::kIndex || s.simClass == SimClass::kFutures ||
        (s.simClass == SimClass::kHongKong && s.code < 100)) {
      out.push_back(&s);
    }
  }
  return out;
}

// Times of day from 08:59:58 to 16:10:00 in steps that fall on every second of a step.
std::vector<int> DayTimes(int stepSeconds) {
  std::vector<int> out;
  // Counts in seconds since midnight and converts at the end, as adding to an HHMMSS number would
  // give times such as 085965. A step of 7 runs from 32398 to 58200 in exactly 3686 steps, so the
  // last time is 16:10:00 itself.
  for (int s = 8 * 3600 + 59 * 60 + 58; s <= 16 * 3600 + 10 * 60; s += stepSeconds) out.push_back(SecondsToHhmmss(s));
  return out;
}

// Hong Kong stocks still carry one bid and one ask price, but their level count word is 0, so they
// count as having no ladder here.
bool HasLadder(SimClass c) { return c != SimClass::kIndex && c != SimClass::kHongKong; }

TEST(SimMarket, HoldsTheMarketsAndTheMainIndices) {
  const CSimMarket& m = Market();
  const auto& all = m.Securities();
  // The 3000 asked for is a target and not an exact count; the result may miss it by up to 199
  // either way.
  EXPECT_GT(all.size(), 2800u);
  EXPECT_LT(all.size(), 3200u);
  std::set<SecurityId> ids;
  std::set<SimClass> classes;
  std::set<unsigned> markets;
  for (const CSimSecurity& s : all) {
    ids.insert(s.id);
    classes.insert(s.simClass);
    markets.insert(s.market);
  }
  // A set drops duplicates, so equal sizes mean that no id occurs twice. With the sort check
  // below, the ids are strictly ascending.
  EXPECT_EQ(ids.size(), all.size());
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; }));
  EXPECT_EQ(classes.size(), 6u);
  EXPECT_EQ(markets, (std::set<unsigned>{0, 1, 3, 4}));
  for (SecurityId id : {1u, 300u, 1399001u, 1399006u}) {
    // ASSERT leaves the test when the id is missing, so the next line does not read through a null
    // pointer.
    ASSERT_NE(m.Find(id), nullptr) << id;
    EXPECT_EQ(m.Find(id)->simClass, SimClass::kIndex);
  }
  EXPECT_EQ(m.Find(1)->name, "上证指数");
  // The contracts of December 2010: this month, next month and the next two quarter months.
  for (SecurityId id : {4001012u, 4001101u, 4001103u, 4001106u}) EXPECT_NE(m.Find(id), nullptr) << id;
  // An id the market does not hold gives null, which callers have to check for.
  EXPECT_EQ(m.Find(999999), nullptr);
}

TEST(SimMarket, SameSeedSameMarketOtherSeedOtherPrices) {
  const CSimMarket a(11, 600), b(11, 600), c(12, 600);
  ASSERT_EQ(a.Securities().size(), b.Securities().size());
  int common = 0, differentClose = 0;
  for (std::size_t i = 0; i < a.Securities().size(); ++i) {
    const CSimSecurity& x = a.Securities()[i];
    const CSimSecurity& y = b.Securities()[i];
    EXPECT_EQ(x.id, y.id);
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.prevClose, y.prevClose);
    for (int t : {93000, 100003, 113000, 130001, 145959, 150000}) {
      EXPECT_EQ(a.SnapshotAt(x.id, t).words, b.SnapshotAt(x.id, t).words) << x.id << " " << t;
    }
    // The two seeds give different lists, so prices can be compared only for ids found in both.
    // The comparison adds 0 or 1 to the count.
    if (const CSimSecurity* z = c.Find(x.id)) {
      ++common;
      differentClose += z->prevClose != x.prevClose;
    }
  }
  // Another seed picks other codes and other prices.
  EXPECT_LT(common, static_cast<int>(a.Securities().size()) * 3 / 4);
  EXPECT_GT(differentClose, common * 9 / 10);
  // Asking in another order changes nothing.
  const SecurityId id = a.Securities()[300].id;
  // Keeps the answer for 14:00, asks for 10:00 and then for 14:00 again. A market that carried
  // state forward from one request to the next would give a different second answer.
  const CQuoteSnapshot late = a.SnapshotAt(id, 140000);
  a.SnapshotAt(id, 100000);
  EXPECT_EQ(a.SnapshotAt(id, 140000).words, late.words);
}

// A reader that keeps its minute cache gets the plain quote whatever order it asks in: seconds
// in a row across minute ends, a jump back, other sessions; of a quote read in parts only the
// parts left out (the ladder with its totals, the size statistics) may be empty.
TEST(SimMarket, CachedReadsAndQuotesInPartsMatchThePlainQuote) {
  const CSimMarket& m = Market();
  const int times[] = {92500, 93000, 93002, 93003, 93057, 93100, 100000, 100003, 93003, 113000,
                       130000, 130059, 130100, 145959, 150000, 100006, 160000};
  // Maps a word's index to the part of the quote that fills it. It relies on the ladder words and
  // the size statistics each being one unbroken range; a word added inside either range is taken
  // as belonging to that part.
  auto partOf = [](int k) -> unsigned {
    if (k >= S::kLevelCounts && k <= S::kTotalAsk) return kSimLadder;
    if (k >= S::kSizeStats1 && k < S::kNominalPrice) return kSimSizeStats;
    return kSimQuoteHead;
  };
  for (const CSimSecurity* s : Sample()) {
    // One cache for each choice of parts, kept through all the times of one security and started
    // afresh for the next. Reusing it across the jumps in time is the point: 09:30:03 is asked for
    // again after 10:00:03, when the cache holds another minute.
    CSimDay::MinuteCache caches[4];
    for (const int t : times) {
      const CQuoteSnapshot plain = m.SnapshotAt(s->id, t);
      // The masks 0 to 3 cover the head alone, each optional part alone, and both together.
      for (unsigned parts = 0; parts < 4; ++parts) {
        CQuoteSnapshot q;
        m.SnapshotAt(*s, t, q, caches[parts], parts);
        for (int k = 0; k < S::kWordCount; ++k) {
          // A word of a part not asked for may be 0 or already right, but never a leftover from
          // another time. Every other word must match exactly.
          if (partOf(k) != kSimQuoteHead && !(parts & partOf(k))) {
            EXPECT_TRUE(q[k] == 0 || q[k] == plain[k]) << s->id << " " << t << " parts " << parts << " word " << k;
          } else {
            ASSERT_EQ(q[k], plain[k]) << s->id << " " << t << " parts " << parts << " word " << k;
          }
        }
      }
    }
  }
}

TEST(SimMarket, ClassificationOfEveryIdMatchesTheIntendedKind) {
  for (const CSimSecurity& s : Market().Securities()) {
    CGoods g;
    ASSERT_TRUE(Market().FillGoods(g, s.id));
    EXPECT_EQ(g.GetId(), s.id);
    EXPECT_EQ(g.kind, s.kind) << s.id << " " << s.name;
    EXPECT_EQ(g.categoryFlags, s.category) << s.id << " " << s.name;
    EXPECT_EQ(g.GetPriceScale(), s.priceScale) << s.id;
    // Comparing the two truth values tests both directions: an index whose id is not recognised
    // fails, and so does another security whose id is taken for an index.
    EXPECT_EQ(IsIndexId(s.id), s.simClass == SimClass::kIndex) << s.id;
    EXPECT_EQ(IsBondId(s.id), s.simClass == SimClass::kBond) << s.id;
    EXPECT_FALSE(IsWarrantId(s.id)) << s.id;
    // The record's own limit ratio knows 5 % for ST names only.
    EXPECT_EQ(g.limitRatio == 0.05, s.limitRatio == 0.05) << s.id << " " << s.name;
  }
}

TEST(SimMarket, NamesFitTheFieldAndGiveTheirAbbreviation) {
  std::set<std::string> stockNames;
  int st = 0, starSt = 0, fresh = 0;
  for (const CSimSecurity& s : Market().Securities()) {
    // The length is counted in GBK bytes, where a Chinese character takes two. A name of four
    // characters, such as 上证指数, fills the 8 bytes exactly.
    EXPECT_LE(GbkLength(s.name), 8u) << s.name;
    EXPECT_GE(GbkLength(s.name), 4u) << s.name;
    EXPECT_EQ(GbkToUtf8(Utf8ToGbk(s.name)), s.name);
    EXPECT_EQ(Utf8ToGbk(s.name).find('?'), std::string::npos) << s.name;
    CGoods g;
    Market().FillGoods(g, s.id);
    // For futures the name in the record is not held to the generated one; their abbreviation is
    // still checked below.
    if (s.simClass != SimClass::kFutures) {
      EXPECT_EQ(g.GetName(), s.name);
    }
    EXPECT_EQ(g.pinyin, std::vector<std::string>{s.pinyin}) << s.name;
    EXPECT_EQ(s.englishName, s.pinyin);
    if (s.simClass == SimClass::kShare || s.simClass == SimClass::kHongKong) {
      EXPECT_TRUE(stockNames.insert(s.name).second) << "twice: " << s.name;
    }
    st += s.name.starts_with("ST");
    // A name that begins with the star does not begin with "ST", so the two counts never include
    // the same security.
    starSt += s.name.starts_with("*ST");
    fresh += s.name.starts_with("N");
  }
  EXPECT_GT(st, 0);
  EXPECT_GT(starSt, 0);
  EXPECT_GT(fresh, 0);
}

TEST(SimMarket, LimitsFollowTheBoardAndHoldAllDay) {
  const CSimMarket& m = Market();
  // Rounded to the cent: the limit of each kind of stock.
  int checked = 0;
  for (const CSimSecurity& s : m.Securities()) {
    // A ratio of 0 means no limit, and both bounds then hold fixed values: kNoPriceLimit above and
    // 0 below.
    if (s.limitRatio == 0) {
      EXPECT_EQ(s.limitUp, kNoPriceLimit);
      EXPECT_EQ(s.limitDown, 0u);
      continue;
    }
    double expected = 0.10;
    if (s.category & (kCatShST | kCatSzST)) expected = 0.05;
    EXPECT_EQ(s.limitRatio, expected) << s.name;
    // The limits of a future start from the previous settlement price, those of other securities
    // from the previous close.
    const double base = s.simClass == SimClass::kFutures ? s.prevSettlement : s.prevClose;
    // Rounding to a tick moves the limit by at most half a tick. The limits are held in units
    // priceScale times finer than the quote, so with a tick of 1 and a scale of 10 the margin is
    // 5; the 1e-6 covers floating-point error.
    EXPECT_NEAR(s.limitUp, base * (1 + expected), s.tick * s.priceScale / 2.0 + 1e-6) << s.id;
    EXPECT_NEAR(s.limitDown, base * (1 - expected), s.tick * s.priceScale / 2.0 + 1e-6) << s.id;
    ++checked;
  }
  EXPECT_GT(checked, 1500);

  int atLimit = 0;
  for (const CSimSecurity& s : m.Securities()) {
    // Brings the limits down to the units of the quote words. Without a limit the upper bound
    // becomes the largest 32-bit value, so the same comparisons serve every security.
    const std::uint32_t up = s.limitRatio > 0 ? s.limitUp / s.priceScale : 0xFFFFFFFF;
    const std::uint32_t down = s.limitDown / s.priceScale;
    for (int t : {93000, 93003, 100000, 110000, 113000, 133000, 143000, 150000}) {
      const CQuoteSnapshot q = m.SnapshotAt(s.id, t);
      // A last price of 0 means that nothing has traded yet, which is allowed only while the
      // market is closed. Without this branch the lower bound of 1 below would fail.
      if (q[S::kLast] == 0) {
        EXPECT_FALSE(m.IsTrading(s.id, t)) << s.id;  // Hong Kong opens later
        continue;
      }
      for (int w : {S::kOpen, S::kHigh, S::kLow, S::kLast}) {
        EXPECT_GE(q[w], std::max(down, 1u)) << s.id << " " << t;
        EXPECT_LE(q[w], up) << s.id << " " << t;
        EXPECT_EQ(q[w] % s.tick, 0u) << s.id;
      }
      // Walks the price words from the tenth bid to the tenth ask in one pass. Empty levels hold 0
      // and are skipped, as 0 would fall below a real lower limit.
      for (int w = S::kBidPrice10; w <= S::kAskPrice1 + 9; ++w) {
        if (q[w] == 0) continue;
        EXPECT_GE(q[w], down) << s.id << " " << t;
        EXPECT_LE(q[w], up) << s.id << " " << t;
      }
      // Counts at the close only, so a security adds at most one, and one that touched its limit
      // earlier but left it again adds nothing.
      if (t == 150000 && s.limitRatio > 0 && (q[S::kLast] == up || q[S::kLast] == down)) ++atLimit;
    }
  }
  // Some stocks run into their limit and stay there.
  EXPECT_GT(atLimit, 5);
}

TEST(SimMarket, VolumeAndAmountNeverFallAndPricesFollowThePath) {
  const CSimMarket& m = Market();
  const std::vector<int> times = DayTimes(7);
  for (const CSimSecurity* s : Sample()) {
    // Starts as all zeros for each security, so the first comparison passes and nothing carries
    // over from the security before.
    CQuoteSnapshot prev{};
    for (int t : times) {
      const CQuoteSnapshot q = m.SnapshotAt(s->id, t);
      // Volume and amount are packed words whose raw bits are not the number, so they are decoded
      // first. Trades and times are plain and are compared directly.
      EXPECT_GE(Value(q[S::kVolume]), Value(prev[S::kVolume])) << s->id << " " << t;
      EXPECT_GE(Value(q[S::kAmount]), Value(prev[S::kAmount])) << s->id << " " << t;
      EXPECT_GE(q[S::kTrades], prev[S::kTrades]) << s->id << " " << t;
      EXPECT_GE(q[S::kTime], prev[S::kTime]) << s->id << " " << t;
      EXPECT_LE(Value(q[S::kInnerVolume]), Value(q[S::kVolume]));
      if (q[S::kLast] != 0) {
        EXPECT_LE(q[S::kTime], static_cast<std::uint32_t>(t));
        EXPECT_GE(q[S::kHigh], std::max(q[S::kLast], q[S::kOpen])) << s->id << " " << t;
        EXPECT_LE(q[S::kLow], std::min(q[S::kLast], q[S::kOpen])) << s->id << " " << t;
        EXPECT_GE(Value(q[S::kCurrentVolume]), 0);
        // The open must stay fixed and the range may only widen, but this holds only once both
        // quotes have a trade; before that the earlier words are 0.
        if (prev[S::kLast] != 0) {
          EXPECT_EQ(q[S::kOpen], prev[S::kOpen]);
          EXPECT_GE(q[S::kHigh], prev[S::kHigh]);
          EXPECT_LE(q[S::kLow], prev[S::kLow]);
        }
      }
      prev = q;
    }
    // After the loop prev holds the quote of 16:10:00, so these lines look at the whole day.
    EXPECT_GT(Value(prev[S::kVolume]), 0) << s->id;
    EXPECT_GT(Value(prev[S::kAmount]), 0) << s->id;
    EXPECT_NE(prev[S::kHigh], prev[S::kLow]) << s->id << " does not move";
  }
}

TEST(SimMarket, HighAndLowAreReachedByTheLastPrice) {
  const CSimMarket& m = Market();
  const SecurityId id = m.Securities()[400].id;
  const CSimClock& clock = m.ClockOf(MarketOf(id));
  // The starting values make the first last price both the high and the low. From then on the
  // quote's range must equal the range of the prices seen so far at every step, so a high that no
  // last price ever showed would fail here.
  std::uint32_t high = 0, low = 0xFFFFFFFF;
  for (int minute = 0; minute < clock.MinuteCount(); ++minute) {
    for (int step = 0; step < CSimClock::kStepsPerMinute; ++step) {
      const CQuoteSnapshot q = m.SnapshotAt(id, clock.StepTime(minute, step));
      high = std::max(high, q[S::kLast]);
      low = std::min(low, q[S::kLast]);
      ASSERT_EQ(q[S::kHigh], high) << clock.StepTime(minute, step);
      ASSERT_EQ(q[S::kLow], low) << clock.StepTime(minute, step);
    }
  }
}

TEST(SimMarket, LadderIsOrderedOnTicksAroundTheLast) {
  const CSimMarket& m = Market();
  int gaps = 0, levels = 0;
  for (const CSimSecurity& s : m.Securities()) {
    for (int t : {93000, 101502, 112959, 131000, 145957}) {
      const CQuoteSnapshot q = m.SnapshotAt(s.id, t);
      if (!HasLadder(s.simClass)) {
        EXPECT_EQ(q.BidCount() + q.AskCount(), 0);
        for (int w = S::kBidVolume10; w <= S::kAskVolume1 + 9; ++w) EXPECT_EQ(q[w], 0u) << s.id;
        continue;
      }
      // Futures show at most five levels on each side, other securities with a ladder ten.
      const int c = s.simClass == SimClass::kFutures ? 5 : 10;
      const int bids = q.BidCount(), asks = q.AskCount();
      ASSERT_LE(bids, c);
      ASSERT_LE(asks, c);
      // One side may be empty, as can happen at a price limit, but not both.
      EXPECT_GT(bids + asks, 0) << s.id;
      for (int k = 0; k < 10; ++k) {
        // The equality demands that levels fill from the best price outwards without holes. With
        // three bids, k = 0 to 2 must hold a price and k = 3 to 9 must be 0. Bids lie at falling
        // word indices, asks at rising ones.
        EXPECT_EQ(q[S::kBidPrice1 - k] != 0, k < bids) << s.id << " bid " << k;
        EXPECT_EQ(q[S::kAskPrice1 + k] != 0, k < asks) << s.id << " ask " << k;
        EXPECT_EQ(Value(q[S::kBidVolume1 - k]) > 0, k < bids) << s.id;
        EXPECT_EQ(Value(q[S::kAskVolume1 + k]) > 0, k < asks) << s.id;
      }
      for (int k = 1; k < bids; ++k) {
        // The subtraction is unsigned, so bids in the wrong order would wrap to a huge step; the
        // comparison on the next line reports that case.
        const std::uint32_t step = q[S::kBidPrice1 - k + 1] - q[S::kBidPrice1 - k];
        EXPECT_GT(q[S::kBidPrice1 - k + 1], q[S::kBidPrice1 - k]) << s.id;
        EXPECT_EQ(step % s.tick, 0u) << s.id;
        gaps += step > s.tick;
      }
      for (int k = 1; k < asks; ++k) {
        const std::uint32_t step = q[S::kAskPrice1 + k] - q[S::kAskPrice1 + k - 1];
        EXPECT_GT(q[S::kAskPrice1 + k], q[S::kAskPrice1 + k - 1]) << s.id;
        EXPECT_EQ(step % s.tick, 0u) << s.id;
      }
      if (bids > 0) {
        EXPECT_LE(q[S::kBidPrice1], q[S::kLast]) << s.id;
      }
      if (asks > 0) {
        EXPECT_GE(q[S::kAskPrice1], q[S::kLast]) << s.id;
      }
      if (bids > 0 && asks > 0) {
        EXPECT_LT(q[S::kBidPrice1], q[S::kAskPrice1]);
        // The last trade took place at one of the two best prices. With a bid of 1000 and an ask
        // of 1001 the last price is either of them, never a value in between.
        EXPECT_TRUE(q[S::kBidPrice1] == q[S::kLast] || q[S::kAskPrice1] == q[S::kLast]) << s.id;
      }
      if (IsDetailClass(s.simClass) && bids > 0) {
        // The average is held in the finer units of the limits, so the best bid is scaled up
        // first. No bid lies above the best one, hence neither can their average.
        EXPECT_LE(q[S::kAverageBid], q[S::kBidPrice1] * s.priceScale);
        EXPECT_GE(Value(q[S::kTotalBid]), Value(q[S::kBidVolume1]));
      }
      levels += bids + asks;
    }
  }
  EXPECT_GT(gaps, 100);  // not every neighbour is one tick away
  EXPECT_GT(levels, 50000);
}

TEST(SimMarket, EachKindFillsTheFieldsOfItsQuoteFormat) {
  const CSimMarket& m = Market();
  const CQuoteSnapshot index = m.SnapshotAt(1, 100000);
  EXPECT_GT(index[S::kLast], 1000000u);  // thousandths of a point
  EXPECT_GT(index[S::kTrades], 0u);
  EXPECT_EQ(index[S::kInnerVolume], 0u);
  // Index 8 is where the volumes of the size statistics begin, so an index must leave it empty.
  EXPECT_EQ(index[S::kSizeStats1 + 8], 0u);

  const CQuoteSnapshot future = m.SnapshotAt(4001012, 91500);
  // 09:15:00 already falls in the futures session, so the quote carries the very time asked for.
  EXPECT_EQ(future[S::kTime], 91500u);
  EXPECT_GT(Value(future[S::kOpenInterest]), 0);
  EXPECT_EQ(future[S::kTrades], 0u);  // the futures message carries none
  EXPECT_EQ(future[S::kAverageBid], 0u);

  const CSimSecurity* hk = nullptr;
  for (const CSimSecurity& s : m.Securities()) {
    // The loop does not stop at a match, so the Hong Kong stock with the highest id is the one
    // used.
    if (s.simClass == SimClass::kHongKong) hk = &s;
  }
  ASSERT_NE(hk, nullptr);
  const CQuoteSnapshot h = m.SnapshotAt(hk->id, 143000);
  EXPECT_EQ(h[S::kNominalPrice], h[S::kLast]);
  // The two prices lie exactly one tick apart, although the level count is 0.
  EXPECT_EQ(h[S::kAskPrice1], h[S::kBidPrice1] + hk->tick);
  EXPECT_EQ(h[S::kLevelCounts], 0u);
  EXPECT_EQ(h[S::kTrades], 0u);
}

TEST(SimMarket, SizeStatisticsAddUpToTheDay) {
  const CSimMarket& m = Market();
  for (const CSimSecurity* s : Sample()) {
    if (!IsDetailClass(s->simClass)) continue;
    const CQuoteSnapshot q = m.SnapshotAt(s->id, 140000);
    const std::int64_t volume = Value(q[S::kVolume]);
    const std::int64_t amount = Value(q[S::kAmount]);
    const std::uint32_t* a = &q.words[S::kSizeStats1];
    for (int group = 0; group < 4; ++group) {
      std::int64_t sum = 0;
      // The volumes and amounts start at word 8 in groups of four classes: groups 0 and 1 are
      // volumes, 2 and 3 amounts. The last class of group 2 is therefore a[8 + 8 + 3], word 19.
      for (int k = 0; k < 4; ++k) sum += Value(a[8 + 4 * group + k]);
      // The margin is a millionth of the total plus 16, so a volume of 10,000,000 may be missed by
      // 26.
      EXPECT_NEAR(static_cast<double>(sum), static_cast<double>(group < 2 ? volume : amount),
                  static_cast<double>(group < 2 ? volume : amount) * 1e-6 + 16) << s->id;
    }
    const std::uint32_t* b = &q.words[S::kSizeStats2];
    std::uint64_t counts = 0;
    // The eight counts are plain numbers, so their sum must equal the trades exactly, with no
    // margin.
    for (int k = 0; k < 8; ++k) counts += b[k];
    EXPECT_EQ(counts, q[S::kTrades]) << s->id;
  }
}

// The bars before today carry the orders by size as today's does: on each side the three larger
// classes take part of the volume and the rest is the small orders', counted; an index has none.
TEST(SimMarket, PastBarsCarryTheOrdersBySize) {
  const CSimMarket& m = Market();
  for (const CSimSecurity* s : Sample()) {
    for (const auto& bars : {simbars::DayBars(m.Seed(), *s, m.TradingDate(), 20),
                             simbars::MinuteBars(m.Seed(), *s, m.TradingDate(), 5, 1)}) {
      ASSERT_FALSE(bars.empty());
      for (const CBarRecord& b : bars) {
        if (!IsDetailClass(s->simClass)) {
          EXPECT_EQ(b.plainSum1 + b.plainSum2, 0u) << s->id;
          continue;
        }
        EXPECT_GT(b.plainSum1, 0u) << s->id;
        EXPECT_GT(b.plainSum2, 0u) << s->id;
        const std::int64_t volume = Value(b.volume), amount = Value(b.amount);
        for (int side = 0; side < 2; ++side) {
          std::int64_t lots = 0, yuan = 0;
          for (int c = 0; c < 3; ++c) {
            // The twelve words are four groups of three: volumes of both sides, then amounts of
            // both sides. Side 1 therefore reads words 3 to 5 for volume and 9 to 11 for amount.
            lots += Value(b.classes[3 * side + c]);
            yuan += Value(b.classes[3 * (2 + side) + c]);
          }
          // In a bar of fewer than 50 the larger classes may all come out as 0, so a share of the
          // volume is demanded only from 50 on.
          if (volume >= 50) EXPECT_GT(lots, 0) << s->id << " " << b.time;
          // Leaves at least four tenths to the small orders. The integer division rounds down: a
          // volume of 55 allows 33.
          EXPECT_LE(lots, volume * 6 / 10) << s->id << " " << b.time;
          EXPECT_LE(yuan, amount * 6 / 10 + 1) << s->id << " " << b.time;
        }
      }
    }
  }
}

// They reach the terminal: the bar reply carries them and the terminal's decoder reads them back.
TEST(SimMarket, PastBarsKeepTheirOrdersBySizeOnTheWire) {
  const CSimMarket& m = Market();
  const CSimSecurity& share = *std::find_if(m.Securities().begin(), m.Securities().end(),
                                            [](const CSimSecurity& s) { return s.simClass == SimClass::kShare; });
  CGoods goods;
  ASSERT_TRUE(m.FillGoods(goods, share.id));
  const std::vector<CBarRecord> sent = simbars::DayBars(m.Seed(), share, m.TradingDate(), 30);
  CBuffer buffer;
  {
    // The inner block ends the writing stream before the buffer is switched to reading and a
    // second stream is opened on it.
    CBitStream bits(&buffer, false);
    EncodeBars(bits, sent, share.priceScale, kBarsDay);
  }
  buffer.readMode = true;
  CBitStream bits(&buffer, true);
  std::vector<CBarRecord> read;
  // The decoder returns the number of bars. ASSERT stops the test on a short or failed read,
  // before the loop compares bar by bar.
  ASSERT_EQ(DecodeBars(bits, &goods, read, kBarsDay), 30);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(read[i].plainSum1, sent[i].plainSum1) << i;
    EXPECT_EQ(read[i].plainSum2, sent[i].plainSum2) << i;
    EXPECT_TRUE(std::equal(std::begin(read[i].classes), std::end(read[i].classes), std::begin(sent[i].classes))) << i;
  }
}

TEST(SimMarket, QuotesStayFlatOutsideTheSessions) {
  const CSimMarket& m = Market();
  for (const CSimSecurity* s : Sample()) {
    const CQuoteSnapshot pre = m.SnapshotAt(s->id, 80000);
    EXPECT_EQ(pre.words, CQuoteSnapshot{}.words) << s->id;
    // Hong Kong keeps other hours, so the break and closing times below do not apply to it.
    if (s->market == kMarketHongKong) continue;
    const bool futures = s->market == kMarketFutures;
    const CQuoteSnapshot noon = m.SnapshotAt(s->id, 113000);
    EXPECT_EQ(m.SnapshotAt(s->id, 120000).words, noon.words) << s->id;
    EXPECT_EQ(m.SnapshotAt(s->id, 125959).words, noon.words) << s->id;
    // Quotes step every three seconds and a session excludes its end, so the last morning step is
    // 11:29:57, and that time stays through the break.
    EXPECT_EQ(noon[S::kTime], 112957u);
    EXPECT_NE(m.SnapshotAt(s->id, 130003).words, noon.words) << s->id;
    const CQuoteSnapshot close = m.SnapshotAt(s->id, futures ? 151500 : 150000);
    EXPECT_EQ(close[S::kTime], futures ? 151457u : 145957u);
    EXPECT_EQ(m.SnapshotAt(s->id, 235959).words, close.words) << s->id;
  }
  EXPECT_EQ(m.SnapshotAt(42, 100000).words, CQuoteSnapshot{}.words);  // unknown id
}

TEST(SimMarket, ClockOfTheSessions) {
  const CSimMarket& m = Market();
  EXPECT_FALSE(m.IsTrading(600000, 92959));
  EXPECT_TRUE(m.IsTrading(600000, 93000));
  EXPECT_TRUE(m.IsTrading(600000, 112959));
  // A session includes its first second and excludes its last: 11:29:59 still trades, 11:30:00
  // does not.
  EXPECT_FALSE(m.IsTrading(600000, 113000));
  EXPECT_TRUE(m.IsTrading(600000, 130000));
  EXPECT_FALSE(m.IsTrading(600000, 150000));
  EXPECT_TRUE(m.IsTrading(4001012, 91500));
  EXPECT_TRUE(m.IsTrading(4001012, 151459));
  EXPECT_EQ(m.NextTick(600000, 80000), 93000);
  // The next tick is strictly later than the time given, so a caller that feeds the result back in
  // always moves on.
  EXPECT_EQ(m.NextTick(600000, 93000), 93003);
  EXPECT_EQ(m.NextTick(600000, 93001), 93003);
  EXPECT_EQ(m.NextTick(600000, 112958), 130000);
  EXPECT_EQ(m.NextTick(600000, 120000), 130000);
  // After the day's last step there is no next tick, and -1 says so; a caller must test for it
  // before using the result as a time.
  EXPECT_EQ(m.NextTick(600000, 145957), -1);
  EXPECT_EQ(m.ClockOf(kMarketShanghai).MinuteCount(), 240);
  // Futures trade from 09:15 to 11:30 and from 13:00 to 15:15, twice 135 minutes, against twice
  // 120 for shares.
  EXPECT_EQ(m.ClockOf(kMarketFutures).MinuteCount(), 270);
  // Hong Kong follows the session variant of the process.
  const int variant = GetHongKongVariant();
  // The variant belongs to the whole process, so it is set only while this clock is built and then
  // restored for the other tests. The clock keeps the sessions it was built with: 150 minutes
  // before the break and 180 after it make 330.
  SetHongKongVariant(2);
  const CSimClock hk(kMarketHongKong);
  SetHongKongVariant(variant);
  EXPECT_EQ(hk.MinuteCount(), 330);
  EXPECT_FALSE(hk.IsTrading(92959));
  EXPECT_TRUE(hk.IsTrading(93000));
  EXPECT_TRUE(hk.IsTrading(155959));
  EXPECT_EQ(hk.NextChange(115959), 130000);
  // The opening trade is the day's first quote.
  for (const CSimSecurity* s : Sample()) {
    const CSimClock& clock = m.ClockOf(s->market);
    const CQuoteSnapshot open = m.SnapshotAt(s->id, clock.StepTime(0, 0));
    EXPECT_EQ(open[S::kTime], static_cast<std::uint32_t>(clock.StepTime(0, 0)));
    EXPECT_EQ(open[S::kLast], open[S::kOpen]) << s->id;
    // With a single step behind it, the volume of that step is also the volume of the day.
    EXPECT_EQ(open[S::kCurrentVolume], open[S::kVolume]) << s->id;
    EXPECT_GT(Value(open[S::kVolume]), 0) << s->id;
  }
}

}  // namespace
