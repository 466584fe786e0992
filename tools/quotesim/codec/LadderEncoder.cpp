#include "tools/quotesim/codec/LadderEncoder.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/goods/SecurityId.h"
#include "net/series/LadderCoding.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "tools/quotesim/codec/CodeWriter.h"

namespace {

using S = CQuoteSnapshot;

void WriteLevelCounts(CBitStream& bits, const LadderShape& shape, int bids, int asks) {
  if (bids == shape.c && asks == shape.c) {
    bits.WriteBit(false);
    return;
  }
  bits.WriteBit(true);
  bits.WriteBits(static_cast<std::uint32_t>(bids), shape.w - 1);
  bits.WriteBits(static_cast<std::uint32_t>(asks), shape.w - 1);
}

// A shift op's prices from the previous ones and the new level's value, or nothing when the op
// cannot give the wanted prices.
std::optional<std::int32_t> ShiftValue(int op, int c, int asks, const std::uint32_t* wanted, const std::uint32_t* old) {
  std::vector<std::uint32_t> p(old, old + 2 * c);
  const LadderShift s = GetLadderShift(op, c);
  if (op < 6) {
    if (s.insert < s.drop) std::copy_backward(old + s.insert, old + s.drop, p.begin() + s.drop + 1);
    if (s.insert > s.drop) std::copy(old + s.drop + 1, old + s.insert + 1, p.begin() + s.drop);
  }
  const int l = op < 6 ? s.insert : 0;
  std::int32_t v;
  if (wanted[l] == 0 && op < 6) {
    v = QuoteCode::kEmptyLevel;
  } else {
    v = static_cast<std::int32_t>(l > 0 ? wanted[l] - p[static_cast<std::size_t>(l - 1)] : p[1] - wanted[0]);
    if (v == QuoteCode::kEmptyLevel) return std::nullopt;
  }
  p[static_cast<std::size_t>(l)] = wanted[l];
  std::fill(p.begin() + c + asks, p.end(), 0u);
  if (!std::equal(p.begin(), p.end(), wanted)) return std::nullopt;
  return v;
}

void WriteLadderVolumes(CBitStream& bits, const CQuoteSnapshot& q, const CQuoteSnapshot& previous,
                        const LadderShape& shape, unsigned market) {
  const int c = shape.c;
  std::int64_t predictions[20];
  PredictLadderVolumes(q, previous, c, predictions);
  const std::uint32_t* volumes = LadderVolumes(q, c);
  std::uint32_t changed = 0;
  for (int i = 0; i < 2 * c; ++i) {
    if (CompactNumber(predictions[i]).GetWord() != volumes[i]) changed |= 1u << i;
  }
  const CBitCodeTable& diff = market == kMarketFutures ? QuoteCode::InterestDiff : QuoteCode::VolumeLotsDiff;
  auto write = [&](int i) {
    CodeWriter::Compact(bits, diff, CompactNumber(QuoteBits::Value(volumes[i]) - predictions[i]).GetWord());
  };
  const int bids = q.BidCount(), asks = q.AskCount();
  const std::uint32_t window = bids + asks >= 32 ? ~0u : ((1u << (bids + asks)) - 1) << (c - bids);
  if (std::popcount(changed) <= 3) {
    bits.WriteBit(false);
    bits.WriteBits(static_cast<std::uint32_t>(std::popcount(changed)), 2);
    for (int i = 0; i < 2 * c; ++i) {
      if ((changed >> i & 1) != 0) bits.WriteBits(static_cast<std::uint32_t>(i), shape.w);
      if ((changed >> i & 1) != 0) write(i);
    }
    return;
  }
  if ((changed & ~window) != 0) throw std::out_of_range("ladder volumes outside the level counts");
  bits.WriteBit(true);
  bits.WriteBits(changed >> (c - bids), bids + asks);
  for (int i = 0; i < 2 * c; ++i) {
    if ((changed >> i & 1) != 0) write(i);
  }
}

}  // namespace

void EncodeLadderPrices(CBitStream& bits, int c, int bids, int asks, const std::uint32_t* prices, std::uint32_t last) {
  using namespace QuoteCode;
  const int w = c == 10 ? 5 : c == 5 ? 4 : 2;
  int anchor;
  const bool atAsk = asks > 0 && prices[c] == last;
  if (atAsk) {
    anchor = c;
  } else {
    anchor = bids > 0 ? c - 1 : c;
  }
  std::uint32_t gaps = 0;
  for (int i = anchor - 1; i >= c - bids; --i) {
    if (prices[i + 1] - prices[i] != 1) gaps |= 1u << i;
  }
  for (int i = anchor; i <= c + asks - 2; ++i) {
    if (prices[i + 1] - prices[i] != 1) gaps |= 1u << i;
  }
  const int mode = gaps == 0 ? 0 : std::popcount(gaps) == 1 ? 1 : 2;
  bits.WriteBits(static_cast<std::uint32_t>(mode), 2);
  if (atAsk) {
    CodeWriter::Int(bits, AnchorPrice, kAnchorAtAsk);
  } else if (prices[anchor] - last == static_cast<std::uint32_t>(kAnchorAtAsk)) {
    CodeWriter::Verbatim(bits, AnchorPrice, prices[anchor]);
  } else {
    CodeWriter::IntOn(bits, AnchorPrice, prices[anchor], last);
  }
  if (mode == 1) bits.WriteBits(static_cast<std::uint32_t>(std::countr_zero(gaps)), w);
  if (mode == 2) bits.WriteBits(gaps >> (c - bids), bids + asks - 1);
  for (int i = anchor - 1; i >= c - bids; --i) {
    if ((gaps >> i & 1) != 0) CodeWriter::Int(bits, GapStep, static_cast<std::int32_t>(prices[i + 1] - prices[i]));
  }
  for (int i = anchor; i <= c + asks - 2; ++i) {
    if ((gaps >> i & 1) != 0) CodeWriter::Int(bits, GapStep, static_cast<std::int32_t>(prices[i + 1] - prices[i]));
  }
}

void EncodeLadder(CBitStream& bits, const CQuoteSnapshot& q, unsigned market, bool detail) {
  const LadderShape shape = GetLadderShape(market, detail);
  const int bids = q.BidCount(), asks = q.AskCount();
  WriteLevelCounts(bits, shape, bids, asks);
  EncodeLadderPrices(bits, shape.c, bids, asks, LadderPrices(q, shape.c), q[S::kLast]);
  const CBitCodeTable& table = market == kMarketFutures ? QuoteCode::VolumeAbs : QuoteCode::VolumeLots;
  const std::uint32_t* volumes = LadderVolumes(q, shape.c);
  for (int i = shape.c - bids; i < shape.c + asks; ++i) CodeWriter::Compact(bits, table, volumes[i]);
}

void EncodeLadderChange(CBitStream& bits, const CQuoteSnapshot& q, const CQuoteSnapshot& previous, unsigned market,
                        bool detail) {
  const LadderShape shape = GetLadderShape(market, detail);
  const int c = shape.c;
  const int bids = q.BidCount(), asks = q.AskCount();
  const int oldBids = std::min(previous.BidCount(), c), oldAsks = std::min(previous.AskCount(), c);
  const std::uint32_t* prices = LadderPrices(q, c);
  const std::uint32_t* oldPrices = LadderPrices(previous, c);
  const bool samePrices = bids == oldBids && asks == oldAsks && std::equal(prices, prices + 2 * c, oldPrices);
  if (samePrices) {
    const std::uint32_t* volumes = LadderVolumes(q, c);
    if (std::equal(volumes, volumes + 2 * c, LadderVolumes(previous, c))) {
      bits.WriteBits(0, 2);
      return;
    }
    bits.WriteBits(1, 2);
  } else {
    int op = -1;
    std::int32_t value = 0;
    for (int k = 0; k <= 6 && op < 0; ++k) {
      if (const std::optional<std::int32_t> v = ShiftValue(k, c, asks, prices, oldPrices)) {
        op = k;
        value = *v;
      }
    }
    bits.WriteBits(op >= 0 ? 2 : 3, 2);
    WriteLevelCounts(bits, shape, bids, asks);
    if (op >= 0) {
      bits.WriteBits(static_cast<std::uint32_t>(op), 4);
      CodeWriter::Int(bits, QuoteCode::NewLevelPrice, value);
    } else {
      EncodeLadderPrices(bits, c, bids, asks, prices, q[S::kLast]);
    }
  }
  WriteLadderVolumes(bits, q, previous, shape, market);
}

void EncodeAuction(CBitStream& bits, const CQuoteSnapshot& q) {
  using namespace QuoteCode;
  CodeWriter::IntOn(bits, PriceDiff, q[S::kBidPrice1], q[S::kLast]);
  CodeWriter::Compact(bits, VolumeAbs, q[S::kBidVolume1]);
  const bool bidRest = q[S::kBidVolume1 - 1] != 0;
  bits.WriteBit(bidRest);
  CodeWriter::Compact(bits, VolumeAbs, q[bidRest ? S::kBidVolume1 - 1 : S::kAskVolume1 + 1]);
}

void EncodeAuctionChange(CBitStream& bits, const CQuoteSnapshot& q, const CQuoteSnapshot& previous) {
  using namespace QuoteCode;
  CodeWriter::IntOn(bits, PriceDiff, q[S::kBidPrice1], previous[S::kBidPrice1]);
  CodeWriter::CompactOn(bits, VolumeLots, q[S::kBidVolume1], QuoteBits::Value(previous[S::kBidVolume1]));
  const std::int64_t oldBid2 = QuoteBits::Value(previous[S::kBidVolume1 - 1]);
  const std::int64_t base = oldBid2 > 0 ? oldBid2 : QuoteBits::Value(previous[S::kAskVolume1 + 1]);
  const bool bidRest = q[S::kBidVolume1 - 1] != 0;
  bits.WriteBit(bidRest);
  CodeWriter::CompactOn(bits, VolumeLots, q[bidRest ? S::kBidVolume1 - 1 : S::kAskVolume1 + 1], base);
}
