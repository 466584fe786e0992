/*
 * Makes random quotes for a market and a quote form, either from nothing or as a plausible
 * successor of a given quote. Make derives the values from one another, prices from a base and
 * amount from volume and last. Next mostly copies the earlier quote and changes a little, but
 * sometimes starts again from Make and then ties time and volume to the earlier quote. Both leave
 * the levels to the helpers for an auction or a ladder. Numbers are stored packed, so later steps
 * read them back with Value.
 */
#include "tests/net/series/QuoteSamples.h"

#include <algorithm>

#include "core/goods/SecurityId.h"
#include "core/streams/CompactNumber.h"
#include "core/util/Date.h"
#include "net/series/LadderCoding.h"
#include "net/series/SizeStatDecoder.h"
#include "tests/net/series/QuoteTestSupport.h"

namespace quotetest {

namespace {

using S = CQuoteSnapshot;

}  // namespace

std::uint32_t QuoteSampler::Volume(std::int64_t hi, bool lots) {
  std::int64_t v = std::uniform_int_distribution<std::int64_t>(0, hi)(m_random);
  if (lots) v = v / 100 * 100;
  return Packed(v);
}

void QuoteSampler::Ladder(CQuoteSnapshot& q, int c, bool futures) {
  for (int i = S::kLevelCounts; i <= S::kAskVolume1 + 9; ++i) q[i] = 0;
  // A side has all c levels or, now and then, a number drawn from 0 up, so empty and partly filled
  // sides occur.
  const int bids = Int(0, 3) == 0 ? Int(0, c) : c;
  const int asks = Int(0, 3) == 0 ? Int(0, c) : c;
  q.SetLevelCounts(bids, asks);
  std::uint32_t* prices = LadderPrices(q, c);
  std::uint32_t* volumes = LadderVolumes(q, c);
  const std::uint32_t last = q[S::kLast];
  std::uint32_t p = last - static_cast<std::uint32_t>(Int(0, 1));
  // Slot c − 1 is bid 1 and slot c is ask 1. With c = 5 and three bids, slots 4, 3 and 2 get
  // falling prices, while 1 and 0 keep the zeros set above.
  for (int i = c - 1; i >= c - bids; --i) {
    prices[i] = p;
    p -= static_cast<std::uint32_t>(Int(0, 4) == 0 ? Int(2, 300) : 1);
  }
  // Ask 1 starts 1 to 3 units above bid 1, so the sides do not cross; without bids only last is
  // there to start from.
  p = bids > 0 ? prices[c - 1] + static_cast<std::uint32_t>(Int(1, 3)) : last + static_cast<std::uint32_t>(Int(0, 1));
  for (int i = c; i < c + asks; ++i) {
    prices[i] = p;
    p += static_cast<std::uint32_t>(Int(0, 4) == 0 ? Int(2, 300) : 1);
  }
  for (int i = c - bids; i < c + asks; ++i) volumes[i] = Volume(Int(0, 5) == 0 ? 50000000 : 200000, !futures && Int(0, 1));
}

void QuoteSampler::Auction(CQuoteSnapshot& q) {
  q[S::kBidPrice1] = q[S::kAskPrice1] = q[S::kLast] + static_cast<std::uint32_t>(Int(0, 5));
  q[S::kBidVolume1] = q[S::kAskVolume1] = Volume(1000000, false);
  // The volume left unmatched sits in the second level of one side: bid 2 is the word before bid
  // 1, ask 2 the word after ask 1.
  q[Int(0, 1) ? S::kBidVolume1 - 1 : S::kAskVolume1 + 1] = Packed(Int(1, 90000));
  q[S::kAuctionFlag] = 1;
}

void QuoteSampler::SizeStats(CQuoteSnapshot& q) {
  for (int b = 0; b < 2; ++b) {
    std::uint32_t* w = &q.words[static_cast<std::size_t>(b == 0 ? S::kSizeStats1 : S::kSizeStats2)];
    for (int k = 0; k < 8; ++k) w[k] = static_cast<std::uint32_t>(Int(0, 3000));
    for (int k = 8; k < 24; ++k) w[k] = Volume(k < 16 ? 300000 : 90000000, Int(0, 1));
    // Has to follow the 24 drawn words. It is handed the whole quote too, so SizeStats must run
    // again when trading values are replaced, as Next does.
    DeriveSizeStats(w, b == 0, q);
  }
}

CQuoteSnapshot QuoteSampler::Make(unsigned market, const QuoteForm& form) {
  CQuoteSnapshot q;
  const bool futures = market == kMarketFutures, hk = market == kMarketHongKong;
  q[S::kTime] = AddSecondsToTime(93000, Int(0, 5 * 3600));
  const std::uint32_t base = static_cast<std::uint32_t>(Int(100, 50000));
  q[S::kOpen] = base + static_cast<std::uint32_t>(Int(0, 30));
  q[S::kHigh] = q[S::kOpen] + static_cast<std::uint32_t>(Int(0, 500));
  q[S::kLow] = q[S::kOpen] - static_cast<std::uint32_t>(Int(0, 400));
  q[S::kLast] = q[S::kLow] + static_cast<std::uint32_t>(Int(0, 200));
  q[S::kVolume] = Volume(Int(0, 3) == 0 ? 4000000000LL : 2000000, Int(0, 1));
  // Uses the volume as packed, not as drawn: 4000000000 is past 268435455, where packing rounds.
  q[S::kAmount] = Packed(Value(q[S::kVolume]) * q[S::kLast] * 10 + Int(-50000, 50000));
  if (!hk && !futures) q[S::kTrades] = static_cast<std::uint32_t>(Int(0, 200000));
  if (futures) q[S::kOpenInterest] = Volume(80000, false);
  // Auction is tested first and so holds for Hong Kong too; otherwise that market gets one bid and
  // one ask price without volumes, whatever levels the form names.
  if (form.levels == QuoteForm::kAuction) {
    Auction(q);
  } else if (hk) {
    q[S::kBidPrice1] = q[S::kLast] - static_cast<std::uint32_t>(Int(0, 3));
    q[S::kAskPrice1] = q[S::kLast] + static_cast<std::uint32_t>(Int(0, 3));
  } else if (form.levels == QuoteForm::kLadder) {
    Ladder(q, GetLadderShape(market, form.detail).c, futures);
  }
  if (hk) q[S::kNominalPrice] = q[S::kLast] + static_cast<std::uint32_t>(Int(0, 2));
  if (!hk && !futures && Int(0, 1)) {
    q[S::kAverageBid] = q[S::kLow] * form.unit - static_cast<std::uint32_t>(Int(0, 3000));
    q[S::kTotalBid] = Volume(90000000, false);
    q[S::kAverageAsk] = q[S::kHigh] * form.unit + static_cast<std::uint32_t>(Int(0, 3000));
    q[S::kTotalAsk] = Volume(90000000, false);
  }
  q[S::kInnerVolume] = Packed(Value(q[S::kVolume]) / 2);
  q[S::kCurrentVolume] = Volume(50000, !futures);
  // The cast stores −1 as 0xFF, the single byte the decoder gives; strength below keeps its sign
  // in all 32 bits.
  q[S::kQuoteFlag] = static_cast<std::uint8_t>(Int(-1, 2));
  if (futures) q[S::kOpenInterestChange] = Packed(Int(-3000, 3000));
  q[S::kEarlierPrice] = q[S::kLast] + static_cast<std::uint32_t>(Int(-20, 20));
  if (!hk && !futures) {
    q[S::kStrength] = static_cast<std::uint32_t>(Int(-9000, 9000));
    if (form.detail) SizeStats(q);
  }
  return q;
}

void QuoteSampler::MoveLadder(CQuoteSnapshot& q, const CQuoteSnapshot& p, int c, bool futures) {
  for (int i = S::kLevelCounts; i <= S::kAskVolume1 + 9; ++i) q[i] = p[i];
  std::uint32_t* prices = LadderPrices(q, c);
  std::uint32_t* volumes = LadderVolumes(q, c);
  const int bids = q.BidCount(), asks = q.AskCount();
  switch (Int(0, 3)) {
    case 0:  // a few volumes change
      // Without levels the slot range would run from c to c − 1, so nothing may be drawn from it.
      for (int k = bids + asks > 0 ? Int(0, 5) : 0; k > 0; --k) {
        const int i = Int(c - bids, c + asks - 1);
        if (i >= c - bids && i < c + asks) volumes[i] = Volume(200000, !futures);
      }
      break;
    case 1:  // bid 1 taken out: the bids move up, a deeper bid comes in
      // Needs a full bid side, so that each slot has a bid to move up. Going from c − 1 down to 1
      // reads a slot before it is overwritten.
      if (bids == c && c > 1) {
        for (int i = c - 1; i > 0; --i) {
          prices[i] = prices[i - 1];
          volumes[i] = volumes[i - 1];
        }
        prices[0] = prices[1] - static_cast<std::uint32_t>(Int(1, 30));
        volumes[0] = Volume(200000, false);
      }
      break;
    case 2: {  // a fresh ladder
      // Built in a copy around q's last, which Next has already moved; then just the ladder words
      // are taken over.
      CQuoteSnapshot fresh = q;
      Ladder(fresh, c, futures);
      for (int i = S::kLevelCounts; i <= S::kAskVolume1 + 9; ++i) q[i] = fresh[i];
      break;
    }
    default:
      break;
  }
}

CQuoteSnapshot QuoteSampler::Next(const CQuoteSnapshot& p, unsigned market, const QuoteForm& form) {
  const bool futures = market == kMarketFutures, hk = market == kMarketHongKong;
  if (Int(0, 9) == 0) {
    CQuoteSnapshot q = Make(market, form);
    q[S::kTime] = AddSecondsToTime(p[S::kTime], Int(0, 100));
    // Ladder volume differences beyond the packed range would be rounded: trading stays modest.
    q[S::kVolume] = Packed(Value(p[S::kVolume]) + Int(0, 5000) * 100);
    q[S::kAmount] = Packed(Value(q[S::kVolume]) * q[S::kLast] * 10 + Int(-50000, 50000));
    q[S::kInnerVolume] = Packed(Value(q[S::kVolume]) / 2);
    if (!hk && !futures && form.detail) SizeStats(q);
    return q;
  }
  CQuoteSnapshot q = p;
  // The old levels go, so a form without levels has none. The branches below therefore read the
  // earlier levels from p, not from q.
  for (int i = S::kLevelCounts; i <= S::kAskVolume1 + 9; ++i) q[i] = 0;
  q[S::kAuctionFlag] = 0;
  q[S::kTime] = AddSecondsToTime(p[S::kTime], Int(0, 4) == 0 ? Int(0, 600) : 3);
  if (Int(0, 1)) q[S::kLast] = p[S::kLast] + static_cast<std::uint32_t>(Int(-3, 3));
  if (Int(0, 5) == 0) q[S::kHigh] = std::max(q[S::kHigh], q[S::kLast]);
  if (Int(0, 5) == 0) q[S::kLow] = std::min(q[S::kLow], q[S::kLast]);
  if (Int(0, 1)) {
    const std::int64_t added = Int(0, 3) * 100;
    q[S::kVolume] = Packed(Value(p[S::kVolume]) + added);
    q[S::kAmount] = Packed(Value(p[S::kAmount]) + added * q[S::kLast] * form.unit + Int(-100, 100));
    if (!hk && !futures) q[S::kTrades] = p[S::kTrades] + static_cast<std::uint32_t>(Int(0, 5));
    if (futures) q[S::kOpenInterest] = Packed(Value(p[S::kOpenInterest]) + Int(-20, 20));
  }
  if (form.levels == QuoteForm::kAuction) {
    Auction(q);
  } else if (hk) {
    q[S::kBidPrice1] = p[S::kBidPrice1] + static_cast<std::uint32_t>(Int(-1, 1));
    q[S::kAskPrice1] = p[S::kAskPrice1] + static_cast<std::uint32_t>(Int(-1, 1));
  } else if (form.levels == QuoteForm::kLadder) {
    MoveLadder(q, p, GetLadderShape(market, form.detail).c, futures);
  }
  if (Int(0, 1)) q[S::kInnerVolume] = Packed(Value(p[S::kInnerVolume]) + Int(0, 3) * 100);
  if (Int(0, 3) == 0) q[S::kEarlierPrice] = q[S::kLast];
  if (!hk && !futures) {
    q[S::kStrength] = p[S::kStrength] + static_cast<std::uint32_t>(Int(-40, 40));
    if (form.detail) SizeStats(q);
  }
  return q;
}

}  // namespace quotetest
