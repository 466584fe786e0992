/*
 * Decodes one share quote from a bit stream, either in full or as changes on the previous quote.
 * Two leading bits choose whether size statistics are included and which of the two forms follows.
 * Both forms read prices first, then volume, amount and trades, then the levels, and leave the
 * size statistics to the end, because later fields are coded as differences from values decoded
 * earlier. The order of the reads is therefore the format itself, and a check over the finished
 * quote closes the message.
 */
#include "core/goods/Goods.h"
#include "net/series/LadderCoding.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/QuoteDecoders.h"
#include "net/series/QuoteParts.h"
#include "net/series/SizeStatDecoder.h"

namespace {

using S = CQuoteSnapshot;
using namespace QuoteCode;

// Returns 0 when price levels were decoded and 1 when the message had none; a failed ladder gives
// -1 before the check is reached.
int DecodeFull(CBitStream& bits, const CGoods& goods, CQuoteSnapshot& out, bool detail) {
  const std::uint32_t m = QuoteParts::ReadUnit(bits);
  QuoteParts::ReadFullPrices(bits, out, goods.lastClose, m);
  bool levels = false;
  if (QuoteBits::Bit(bits)) {
    out[S::kVolume] = QuoteBits::Compact(bits, VolumeAbs);
    out[S::kAmount] = QuoteBits::Compact(bits, AmountDiff);
    out[S::kTrades] = static_cast<std::uint32_t>(QuoteBits::Int(bits, CountAbs));
  } else {
    // The volume must be decoded before the amount: the stream holds only the amount's difference
    // from an estimate made of this volume and the middle of high and low.
    out[S::kVolume] = QuoteBits::Compact(bits, VolumeAbs);
    out[S::kAmount] = QuoteBits::CompactOn(
        bits, AmountDiff, QuoteBits::MiddleAmount(out[S::kHigh], out[S::kLow], m, QuoteBits::Value(out[S::kVolume])));
    out[S::kTrades] = static_cast<std::uint32_t>(QuoteBits::Int(bits, CountAbs));
    levels = QuoteBits::Bit(bits);
    if (levels) {
      if (QuoteBits::Bit(bits)) {
        DecodeAuction(bits, out);
      } else if (DecodeLadder(bits, out, goods.market, detail) < 0) {
        return -1;
      }
    }
  }
  if (QuoteBits::Bit(bits)) {
    // The average bid is coded downwards from the low and the average ask from the high, both
    // scaled by the unit m, so the prices have to be in place.
    out[S::kAverageBid] = QuoteBits::IntBelow(bits, PriceDiff, out[S::kLow] * m);
    out[S::kTotalBid] = QuoteBits::Compact(bits, VolumeAbs);
    out[S::kAverageAsk] = QuoteBits::IntOn(bits, PriceDiff, out[S::kHigh] * m);
    out[S::kTotalAsk] = QuoteBits::Compact(bits, VolumeAbs);
  }
  QuoteParts::ReadInnerVolumes(bits, out, VolumeLots);
  out[S::kEarlierPrice] = QuoteBits::IntOn(bits, PriceDiff, out[S::kLast]);
  out[S::kStrength] = static_cast<std::uint32_t>(QuoteBits::Int(bits, StrengthAbs));
  // The statistics blocks leave out words that follow from the quote's volume, amount and trades,
  // so those three must already be decoded.
  if (detail) {
    DecodeSizeStats(bits, &out.words[S::kSizeStats1], true, out);
    DecodeSizeStats(bits, &out.words[S::kSizeStats2], false, out);
  }
  return QuoteParts::Check(bits, out.ChecksumFull(levels), levels ? 0 : 1);
}

// Builds the whole new quote in out and leaves p as it was. Fields the message skips are copied
// from p, except the levels: without them nothing is copied here, and the result 1 tells the
// caller so.
int DecodeChange(CBitStream& bits, const CGoods& goods, CQuoteSnapshot& out, const CQuoteSnapshot& p, bool detail) {
  const std::uint32_t m = QuoteParts::ReadUnit(bits);
  QuoteParts::ReadChangedPrices(bits, out, p);
  const bool noLevels = QuoteBits::Bit(bits);
  const bool traded = QuoteBits::Bit(bits);
  if (!traded) {
    out[S::kVolume] = p[S::kVolume];
    out[S::kAmount] = p[S::kAmount];
    out[S::kTrades] = p[S::kTrades];
  } else {
    const std::int64_t oldVolume = QuoteBits::Value(p[S::kVolume]);
    const std::int64_t oldAmount = QuoteBits::Value(p[S::kAmount]);
    out[S::kVolume] = QuoteBits::CompactOn(bits, VolumeLots, oldVolume);
    if (noLevels) {
      out[S::kAmount] = QuoteBits::CompactOn(bits, AmountDiff, oldAmount);
    } else {
      // With an old volume of 1000 and a new one of 1500, the 500 added are priced from the last
      // price, and the stream corrects that estimate. In the form without levels the difference is
      // taken from the old amount directly.
      const std::int64_t added = QuoteBits::Value(out[S::kVolume]) - oldVolume;
      out[S::kAmount] =
          QuoteBits::CompactOn(bits, AmountPredDiff, QuoteBits::AddedAmount(oldAmount, added, out[S::kLast], m));
    }
    out[S::kTrades] = QuoteBits::IntOn(bits, CountDiff, p[S::kTrades]);
  }
  bool levels = false;
  if (!noLevels) {
    levels = QuoteBits::Bit(bits);
    if (levels) {
      if (QuoteBits::Bit(bits)) {
        DecodeAuctionChange(bits, out, p);
      } else if (DecodeLadderChange(bits, out, p, goods.market, detail) < 0) {
        return -1;
      }
    }
  }
  if (QuoteBits::Bit(bits)) {
    out[S::kAverageBid] = QuoteBits::IntOn(bits, PriceDiff, p[S::kAverageBid]);
    out[S::kTotalBid] = QuoteBits::Compact(bits, VolumeAbs);
    out[S::kAverageAsk] = QuoteBits::IntOn(bits, PriceDiff, p[S::kAverageAsk]);
    out[S::kTotalAsk] = QuoteBits::Compact(bits, VolumeAbs);
  } else {
    // Relies on the average and total words of both sides lying next to each other in the
    // snapshot.
    for (int i = S::kAverageBid; i <= S::kTotalAsk; ++i) out[i] = p[i];
  }
  QuoteParts::ReadChangedInnerVolumes(bits, out, p, VolumeLots, VolumeLots);
  QuoteParts::ReadChangedEarlierPrice(bits, out, p);
  out[S::kStrength] = QuoteBits::IntOn(bits, StrengthDiff, p[S::kStrength]);
  if (detail) {
    DecodeSizeStatsChange(bits, &out.words[S::kSizeStats1], true, &p.words[S::kSizeStats1], out);
    DecodeSizeStatsChange(bits, &out.words[S::kSizeStats2], false, &p.words[S::kSizeStats2], out);
  }
  return QuoteParts::Check(bits, out.ChecksumFull(levels), levels ? 0 : 1);
}

}  // namespace

// The out snapshot is cleared before previous is read, so the two must be different objects. After
// a negative result out may be partly filled and should not be used.
int DecodeShareQuote(CBitStream& bits, const CGoods* goods, CQuoteSnapshot* out, const CQuoteSnapshot* previous) {
  if (goods == nullptr || out == nullptr) return -1;
  out->Clear();
  return QuoteParts::Guarded([&] {
    const bool detail = QuoteBits::Bit(bits);
    if (!QuoteBits::Bit(bits)) return DecodeFull(bits, *goods, *out, detail);
    // A change message means nothing without the quote it builds on.
    if (previous == nullptr) return -1;
    return DecodeChange(bits, *goods, *out, *previous, detail);
  });
}
