// Quotes, ladders, daily data, list rows and size distributions through the encoders and back.
#include <gtest/gtest.h>

#include <vector>

#include "core/goods/Goods.h"
#include "core/util/Date.h"
#include "net/series/DailyDataDecoder.h"
#include "net/series/ListRowDecoder.h"
#include "net/series/QuoteDecoders.h"
#include "net/series/SizeDistDecoder.h"
#include "tests/net/series/QuoteSamples.h"
#include "tests/net/series/QuoteTestSupport.h"
#include "tools/quotesim/codec/DailyDataEncoder.h"
#include "tools/quotesim/codec/ListRowEncoder.h"
#include "tools/quotesim/codec/QuoteEncoder.h"
#include "tools/quotesim/codec/SizeDistEncoder.h"

using quotetest::QuoteSampler;
using quotetest::RoundTrip;
using S = CQuoteSnapshot;

namespace {

struct MarketCase {
  unsigned market;
  std::uint32_t code;
  QuoteForm form;
};

// Chooses the decoder from the record's market, with shares as the case left over. A null p means
// the quote was sent in full; otherwise it is read as changes from p, which must be the same quote
// the encoder was given.
int Decode(CBitStream& bits, CGoods& g, CQuoteSnapshot& out, const CQuoteSnapshot* p) {
  if (g.IsHongKong()) return DecodeHKQuote(bits, &g, &out, p);
  if (g.IsFutures()) return DecodeFuturesQuote(bits, &g, &out, p);
  return DecodeShareQuote(bits, &g, &out, p);
}

// Branches in the same order as Decode. If the two ever chose differently, one market's bits would
// be read with another market's layout. The encoders take lastClose rather than the record, so
// both sides must work from the same g. The share encoder also takes the market.
void Encode(CBitStream& bits, const CGoods& g, const CQuoteSnapshot& q, const CQuoteSnapshot* p, const QuoteForm& f) {
  if (g.IsHongKong()) return EncodeHKQuote(bits, q, g.lastClose, p, f);
  if (g.IsFutures()) return EncodeFuturesQuote(bits, q, g.lastClose, p, f);
  EncodeShareQuote(bits, q, g.lastClose, p, g.market, f);
}

// A share quote without levels decodes to 1 and the other combinations to 0. Among the cases below
// that singles out Shenzhen with kNone: Hong Kong and futures return 0 even when their form has no
// levels.
int Expected(const CGoods& g, const QuoteForm& f) {
  return !g.IsHongKong() && !g.IsFutures() && f.levels == QuoteForm::kNone ? 1 : 0;
}

}  // namespace

// Nine cases, 20 runs each and 15 quotes a run give 2,700 round trips. In each run step 0 goes in
// full and steps 1 to 14 as changes from the quote before.
TEST(QuoteRoundTrip, FullAndChangeCodedQuotesOfEveryMarket) {
  auto form = [](bool detail, std::uint32_t unit, QuoteForm::Levels levels) {
    QuoteForm f;
    f.detail = detail;
    f.unit = unit;
    f.levels = levels;
    return f;
  };
  const MarketCase cases[] = {
      {kMarketShanghai, 600000, form(true, 10, QuoteForm::kLadder)},
      {kMarketShanghai, 600000, form(false, 10, QuoteForm::kLadder)},
      {kMarketShenzhen, 2, form(true, 1, QuoteForm::kAuction)},
      {kMarketShenzhen, 2, form(true, 10, QuoteForm::kNone)},
      {kMarketHongKong, 5, form(false, 10, QuoteForm::kNone)},
      {kMarketHongKong, 5, form(false, 1, QuoteForm::kAuction)},
      {kMarketFutures, 1001, form(true, 1, QuoteForm::kLadder)},
      {kMarketFutures, 1001, form(false, 1, QuoteForm::kLadder)},
      {kMarketFutures, 1001, form(true, 1, QuoteForm::kNone)},
  };
  // One generator with a fixed seed serves every case, so a failure comes back at the same market,
  // run and step. A case inserted in the middle shifts the random quotes of the cases after it.
  QuoteSampler sampler(11);
  for (const MarketCase& c : cases) {
    CGoods g;
    g.market = static_cast<std::uint8_t>(c.market);
    g.code = c.code;
    // Encode and Decode both read this value from g, so it has to be set before the first quote
    // and stay put for the whole case.
    g.lastClose = static_cast<std::uint32_t>(sampler.Int(1000, 400000));
    for (int run = 0; run < 20; ++run) {
      CQuoteSnapshot p = sampler.Make(c.market, c.form);
      for (int step = 0; step < 15; ++step) {
        const bool full = step == 0;
        // Step 0 sends p itself with no predecessor. Later steps draw a quote related to p and
        // code it against p.
        const CQuoteSnapshot q = full ? p : sampler.Next(p, c.market, c.form);
        CQuoteSnapshot out;
        const int result = RoundTrip([&](CBitStream& w) { Encode(w, g, q, full ? nullptr : &p, c.form); },
                                     [&](CBitStream& r) { return Decode(r, g, out, full ? nullptr : &p); });
        ASSERT_EQ(result, Expected(g, c.form)) << c.market << " run " << run << " step " << step;
        // All words are compared, also those that a form does not carry. That works because the
        // sampler builds quotes in the shape the decoders give back; a word it filled outside the
        // form would fail here.
        ASSERT_EQ(out.words, q.words) << c.market << " run " << run << " step " << step;
        // The next step is coded against q. Using q in place of out is equivalent, since the
        // assertion above has just shown their words equal.
        p = q;
      }
    }
  }
}

// Builds two quotes that differ by one move of the bid side: the best bid vanishes, the rest move
// up a level and a new lowest bid appears. Decoding the second against the first must give it back
// word for word.
TEST(QuoteRoundTrip, LadderShiftIsSentAsAnOperation) {
  QuoteSampler sampler(3);
  QuoteForm f;
  f.detail = false;
  f.unit = 10;
  CGoods g;
  g.market = kMarketShanghai;
  g.code = 600000;
  CQuoteSnapshot p = sampler.Make(kMarketShanghai, f);
  // The counts must agree with the ten prices written next: five bids, then five asks.
  p.SetLevelCounts(5, 5);
  std::uint32_t* prices = &p.words[S::kBidPrice10 + 5];
  // Bids lie worst first, so index 0 is bid 5 at 1000, index 4 is bid 1 at 1004, and indices 5 to
  // 9 are asks 1 to 5 at 1005 to 1009.
  for (int i = 0; i < 10; ++i) prices[i] = 1000 + static_cast<std::uint32_t>(i);
  CQuoteSnapshot q = p;
  std::uint32_t* now = &q.words[S::kBidPrice10 + 5];
  // Runs from the best bid downwards so that each step copies a price not yet overwritten.
  // Counting upwards would spread the price at index 0 over all five. Bids 1 to 4 become 1003,
  // 1002, 1001 and 1000.
  for (int i = 4; i > 0; --i) now[i] = now[i - 1];
  // The new bid 5 is 1000 - 2 = 998, leaving a gap of two, so it does not merely continue the old
  // spacing.
  now[0] = now[1] - 2;
  CBuffer shifted;
  {
    // The inner block ends the writer before the buffer is switched to reading, the same order
    // RoundTrip keeps.
    CBitStream w(&shifted, false);
    EncodeShareQuote(w, q, g.lastClose, &p, g.market, f);
  }
  shifted.readMode = true;
  CBitStream r(&shifted, true);
  CQuoteSnapshot out;
  ASSERT_EQ(DecodeShareQuote(r, &g, &out, &p), 0);
  EXPECT_EQ(out.words, q.words);
}

// The run number modulo 3 picks the form: 0 short, 1 long, 2 futures. Fields are filled at random
// in src, sent, and compared in dst as far as the form brings them back.
TEST(DailyDataRoundTrip, AllThreeForms) {
  QuoteSampler sampler(5);
  for (int run = 0; run < 50; ++run) {
    CGoods src;
    // The market has to follow the form chosen further down: the runs with remainder 2 use the
    // futures encoder and decoder.
    src.market = run % 3 == 2 ? kMarketFutures : kMarketShanghai;
    src.code = 600000;
    // Prices are multiples of 10, matching the 10 passed to the encoders. The range is 4,000 to
    // 50,000, so the reference prices below, at most 3,000 away, stay above zero.
    src.lastClose = static_cast<std::uint32_t>(sampler.Int(400, 5000)) * 10;
    src.levelFlag = static_cast<std::uint8_t>(sampler.Int(1, 2));
    src.floatShares = CompactNumber(sampler.Int(0, 2000000000));
    // Adds to the float as CompactNumber gives it back, so the total starts from the stored
    // figure. The largest sum, 2,090,000,000, still fits a signed 32-bit integer.
    src.totalShares = CompactNumber(src.floatShares.GetValue() + sampler.Int(0, 90000000));
    // Going through day numbers gives real calendar dates, from 20000101 to 20240822. Adding to
    // the date digits directly would produce days such as 20000132.
    src.reserved2 = DayNumberToDate(DateToDayNumber(20000101) + sampler.Int(0, 9000));
    for (std::uint32_t* p : {&src.refCloses[0], &src.refCloses[1], &src.refCloses[2], &src.limitUp, &src.limitDown,
                             &src.close10, &src.close20, &src.prevSettlement, &src.settlement}) {
      *p = src.lastClose + static_cast<std::uint32_t>(sampler.Int(-300, 300)) * 10;
    }
    src.avgVolume5 = CompactNumber(sampler.Int(0, 90000000));
    src.volume4 = CompactNumber(sampler.Int(0, 900000000));
    src.mainNetBuy4 = CompactNumber(sampler.Int(-90000000, 90000000));
    src.prevOpenInterest = CompactNumber(sampler.Int(0, 90000));
    src.industryCode = static_cast<std::uint16_t>(sampler.Int(0, 600));
    for (std::uint8_t& d : src.dayCounters) d = static_cast<std::uint8_t>(sampler.Int(0, 255));
    src.tradingLine = sampler.Int(-100000, 100000);
    CGoods dst;
    // The decoder's record starts with just the market and the last close. Every other field
    // compared below has to come out of the bits.
    dst.market = src.market;
    dst.lastClose = src.lastClose;
    const int form = run % 3;
    const int result = RoundTrip(
        [&](CBitStream& w) {
          if (form == 0) EncodeDailyDataShort(w, src, 10);
          if (form == 1) EncodeDailyData(w, src, 10, false);
          if (form == 2) EncodeFuturesDailyData(w, src, 10);
        },
        [&](CBitStream& r) {
          if (form == 0) return DecodeDailyDataShort(r, &dst);
          if (form == 1) return DecodeDailyData(r, &dst, false);
          return DecodeFuturesDailyData(r, &dst);
        });
    ASSERT_EQ(result, 0) << run;
    EXPECT_EQ(dst.reserved2, src.reserved2);
    EXPECT_EQ(dst.limitDown, src.limitDown);
    EXPECT_EQ(dst.avgVolume5, src.avgVolume5);
    // The three fields above are checked for every form, while these are left out for futures. The
    // long form and the futures form then add checks of their own.
    if (form != 2) {
      EXPECT_EQ(dst.levelFlag, src.levelFlag);
      EXPECT_EQ(dst.totalShares, src.totalShares);
      EXPECT_EQ(dst.mainNetBuy4, src.mainNetBuy4);
    }
    if (form == 1) {
      EXPECT_EQ(dst.close20, src.close20);
      EXPECT_EQ(dst.industryCode, src.industryCode);
      EXPECT_EQ(dst.dayCounters[3], src.dayCounters[3]);
      EXPECT_EQ(dst.tradingLine, src.tradingLine);
    }
    if (form == 2) {
      EXPECT_EQ(dst.settlement, src.settlement);
      EXPECT_EQ(dst.prevSettlement, src.prevSettlement);
      EXPECT_EQ(dst.prevOpenInterest, src.prevOpenInterest);
    }
  }
}

// Sends one row in full and 39 more as changes from the row held, then a few single codes. The
// held row is both the encoder's reference and the decoder's target, so an error in one step would
// carry into the next.
TEST(GridRowRoundTrip, FullThenChanges) {
  QuoteSampler sampler(9);
  // Slots 11 and 13 are not listed, yet randomRow fills them and the comparison below covers the
  // whole row, so their values must arrive as well.
  const std::vector<std::uint16_t> slots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  auto randomRow = [&] {
    CGridRow row{};
    for (int s = 0; s < 24; ++s) {
      // Slots 18 to 21 get values from 0 to 2^22 - 1; the others may also be negative. Changes
      // made later keep to the same split.
      const bool plain = s >= 18 && s <= 21;
      row[static_cast<std::size_t>(s)] = CompactNumber(plain ? sampler.Int(0, (1 << 22) - 1) : sampler.Int(-3000000, 300000000));
    }
    return row;
  };
  CGridRow held{};
  CGridRow sent = randomRow();
  for (int step = 0; step < 40; ++step) {
    const bool change = step > 0;
    // RoundTrip finishes writing before it reads, so the encoder still sees the old held row,
    // which the decoder then updates in place.
    const int result = RoundTrip([&](CBitStream& w) { EncodeGridRow(w, sent, change ? &held : nullptr, slots); },
                                 [&](CBitStream& r) { return DecodeGridRow(r, held, slots); });
    ASSERT_EQ(result, 0) << step;
    ASSERT_EQ(held, sent) << step;
    // Zero changes is a valid draw, so an unchanged row is sent too. The same slot may come up
    // twice, and the later value then builds on the earlier.
    for (int k = sampler.Int(0, 5); k > 0; --k) {
      const int s = sampler.Int(0, 23);
      const bool plain = s >= 18 && s <= 21;
      // Plain slots are redrawn instead of nudged, because a nudge of up to -500 could take them
      // below zero.
      sent[static_cast<std::size_t>(s)] = CompactNumber(plain ? sampler.Int(0, 4000) : sent[static_cast<std::size_t>(s)].GetValue() + sampler.Int(-500, 500));
    }
    // Every tenth step replaces the whole row, so the next change-coded row differs from the held
    // one almost everywhere.
    if (step % 10 == 9) sent = randomRow();
  }
  // 4095 and 4096 lie on either side of 2^12; the list also holds zero, a large code and a
  // negative one.
  const std::int32_t codes[] = {0, 4095, 4096, 20000000, -7};
  for (std::int32_t code : codes) {
    std::int32_t v = 0;
    ASSERT_EQ(RoundTrip([&](CBitStream& w) { EncodeGridCode(w, code); },
                        [&](CBitStream& r) { return DecodeGridCode(r, v); }),
              0);
    EXPECT_EQ(v, code);
  }
}

// One record is sent in full, then 20 are sent as differences from the record held, which the
// decoder brings up to date in place.
TEST(SizeDistributionRoundTrip, FullThenDeltas) {
  QuoteSampler sampler(13);
  auto randomRecord = [&] {
    CSizeDistRecord r;
    for (std::size_t i = 0; i < 25; ++i) {
      r.tradeCounts[i] = static_cast<std::uint32_t>(sampler.Int(0, 90000));
      // Volumes are stored as compact words while counts are plain integers, so a volume has to
      // pass through CompactNumber before it goes into the record.
      r.tradeVolumes[i] = CompactNumber(sampler.Int(0, 900000000)).GetWord();
      r.orderCounts[i] = static_cast<std::uint32_t>(sampler.Int(0, 16000000));
      r.orderVolumes[i] = CompactNumber(sampler.Int(0, 5000)).GetWord();
    }
    r.totals = {static_cast<std::uint32_t>(sampler.Int(0, 1 << 30)), static_cast<std::uint32_t>(sampler.Int(0, 99))};
    return r;
  };
  CSizeDistRecord held;
  const CSizeDistRecord first = randomRecord();
  ASSERT_EQ(RoundTrip([&](CBitStream& w) { EncodeSizeDistribution(w, first); },
                      [&](CBitStream& r) { return DecodeSizeDistribution(held, r); }),
            0);
  ASSERT_EQ(held.tradeVolumes, first.tradeVolumes);
  for (int step = 0; step < 20; ++step) {
    CSizeDistRecord next = held;
    for (int k = sampler.Int(1, 8); k > 0; --k) {
      const auto i = static_cast<std::size_t>(sampler.Int(0, 24));
      // Counts grow by small steps and add up when an index is drawn twice. The volume is replaced
      // and may be lower than before.
      next.tradeCounts[i] += static_cast<std::uint32_t>(sampler.Int(0, 300));
      next.orderVolumes[i] = CompactNumber(sampler.Int(0, 9000000)).GetWord();
    }
    // Every fifth record is unrelated to the held one, so its counts can fall as well as rise and
    // the differences take both signs.
    if (step % 5 == 4) next = randomRecord();
    ASSERT_EQ(RoundTrip([&](CBitStream& w) { EncodeSizeDistributionDelta(w, next, held); },
                        [&](CBitStream& r) { return DecodeSizeDistributionDelta(held, r); }),
              0);
    ASSERT_EQ(held.tradeCounts, next.tradeCounts);
    ASSERT_EQ(held.orderVolumes, next.orderVolumes);
    ASSERT_EQ(held.totals, next.totals);
  }
}
