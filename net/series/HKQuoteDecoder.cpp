/*
 * Decodes one Hong Kong quote message into a snapshot, in full or against the previous quote.
 * After clearing the output, the entry point lets the first bit choose the form; unlike the
 * futures decoder it leaves the goods record untouched. Both forms carry a nominal price and then
 * either a call-auction block or just the best bid and ask price. Amounts are coded as differences
 * from an estimate, so prices and volume must be decoded before them.
 */
#include "core/goods/Goods.h"
#include "net/series/LadderCoding.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/QuoteDecoders.h"
#include "net/series/QuoteParts.h"

namespace {

using S = CQuoteSnapshot;
using namespace QuoteCode;

int DecodeHKFull(CBitStream& bits, const CGoods& goods, CQuoteSnapshot& out) {
  const std::uint32_t m = QuoteParts::ReadUnit(bits);
  QuoteParts::ReadFullPrices(bits, out, goods.lastClose, m);
  // The last close in message units is the base for the nominal, bid and ask prices. The division
  // truncates: a close of 12345 with a unit of 10 gives 1234.
  const std::uint32_t r = goods.lastClose / m;
  out[S::kVolume] = QuoteBits::Compact(bits, VolumeAbs);
  // The estimate is built from high, low and the volume just read, so only the deviation from it
  // is sent.
  out[S::kAmount] = QuoteBits::CompactOn(
      bits, AmountDiff, QuoteBits::MiddleAmount(out[S::kHigh], out[S::kLow], m, QuoteBits::Value(out[S::kVolume])));
  out[S::kNominalPrice] = QuoteBits::IntOn(bits, PriceDiff, r);
  if (QuoteBits::Bit(bits)) {
    DecodeAuction(bits, out);
  } else {
    out[S::kBidPrice1] = QuoteBits::IntOn(bits, PriceDiff, r);
    out[S::kAskPrice1] = QuoteBits::IntOn(bits, PriceDiff, r);
  }
  QuoteParts::ReadInnerVolumes(bits, out, VolumeLots);
  out[S::kEarlierPrice] = QuoteBits::IntOn(bits, PriceDiff, out[S::kLast]);
  return QuoteParts::Check(bits, out.ChecksumDetail(), 0);
}

int DecodeHKChange(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& p) {
  const std::uint32_t m = QuoteParts::ReadUnit(bits);
  QuoteParts::ReadChangedPrices(bits, out, p);
  if (QuoteBits::Bit(bits)) {
    const std::int64_t oldVolume = QuoteBits::Value(p[S::kVolume]);
    out[S::kVolume] = QuoteBits::CompactOn(bits, VolumeLots, oldVolume);
    // The amount estimate extends the old amount by the added volume at the new last price, which
    // is why volume is decoded first.
    const std::int64_t added = QuoteBits::Value(out[S::kVolume]) - oldVolume;
    out[S::kAmount] = QuoteBits::CompactOn(
        bits, AmountPredDiff, QuoteBits::AddedAmount(QuoteBits::Value(p[S::kAmount]), added, out[S::kLast], m));
  } else {
    // The output starts cleared, so an unchanged volume and amount must be carried over.
    out[S::kVolume] = p[S::kVolume];
    out[S::kAmount] = p[S::kAmount];
  }
  out[S::kNominalPrice] = QuoteBits::IntOn(bits, PriceDiff, p[S::kNominalPrice]);
  if (QuoteBits::Bit(bits)) {
    DecodeAuctionChange(bits, out, p);
  } else {
    out[S::kBidPrice1] = QuoteBits::IntOn(bits, PriceDiff, p[S::kBidPrice1]);
    out[S::kAskPrice1] = QuoteBits::IntOn(bits, PriceDiff, p[S::kAskPrice1]);
  }
  QuoteParts::ReadChangedInnerVolumes(bits, out, p, VolumeLots, VolumeLots);
  QuoteParts::ReadChangedEarlierPrice(bits, out, p);
  return QuoteParts::Check(bits, out.ChecksumDetail(), 0);
}

}  // namespace

int DecodeHKQuote(CBitStream& bits, const CGoods* goods, CQuoteSnapshot* out, const CQuoteSnapshot* previous) {
  if (goods == nullptr || out == nullptr) return -1;
  out->Clear();
  return QuoteParts::Guarded([&] {
    if (!QuoteBits::Bit(bits)) return DecodeHKFull(bits, *goods, *out);
    if (previous == nullptr) return -1;
    return DecodeHKChange(bits, *out, *previous);
  });
}
