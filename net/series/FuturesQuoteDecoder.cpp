/*
 * Decodes one futures quote message into a snapshot, either in full or as differences against the
 * quote before it. The entry point clears the output, reads the detail bit and then the form bit,
 * and hands over to the matching decoder. Both decoders must read the fields in stream order, with
 * volume and last price ahead of the ladder, which is predicted from them. Both end by comparing
 * the short checksum with the stream.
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

int DecodeFuturesFull(CBitStream& bits, const CGoods& goods, CQuoteSnapshot& out, bool detail) {
  const std::uint32_t m = QuoteParts::ReadUnit(bits);
  QuoteParts::ReadFullPrices(bits, out, goods.lastClose, m);
  out[S::kVolume] = QuoteBits::Compact(bits, VolumeAbs);
  out[S::kAmount] = QuoteBits::Compact(bits, AmountDiff);
  out[S::kOpenInterest] = QuoteBits::Compact(bits, InterestDiff);
  if (QuoteBits::Bit(bits) && DecodeLadder(bits, out, kMarketFutures, detail) < 0) return -1;
  QuoteParts::ReadInnerVolumes(bits, out, VolumeAbs);
  out[S::kOpenInterestChange] = QuoteBits::Compact(bits, InterestDiff);
  out[S::kEarlierPrice] = QuoteBits::IntOn(bits, PriceDiff, out[S::kLast]);
  return QuoteParts::Check(bits, out.ChecksumShort(true), 0);
}

int DecodeFuturesChange(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& p, bool detail) {
  QuoteParts::ReadUnit(bits);
  QuoteParts::ReadChangedPrices(bits, out, p);
  // One bit covers volume, amount and open interest together. The snapshot was cleared beforehand,
  // so values that did not change have to be copied over or they would stay zero.
  if (QuoteBits::Bit(bits)) {
    out[S::kVolume] = QuoteBits::CompactOn(bits, VolumeAbs, QuoteBits::Value(p[S::kVolume]));
    out[S::kAmount] = QuoteBits::CompactOn(bits, AmountDiff, QuoteBits::Value(p[S::kAmount]));
    out[S::kOpenInterest] = QuoteBits::CompactOn(bits, InterestDiff, QuoteBits::Value(p[S::kOpenInterest]));
  } else {
    out[S::kVolume] = p[S::kVolume];
    out[S::kAmount] = p[S::kAmount];
    out[S::kOpenInterest] = p[S::kOpenInterest];
  }
  if (QuoteBits::Bit(bits) && DecodeLadderChange(bits, out, p, kMarketFutures, detail) < 0) return -1;
  // The open interest change shares the inner volumes' change flag and is then sent as a full
  // value, not as a difference.
  if (QuoteParts::ReadChangedInnerVolumes(bits, out, p, VolumeAbs, VolumeAbs)) {
    out[S::kOpenInterestChange] = QuoteBits::Compact(bits, InterestDiff);
  } else {
    out[S::kOpenInterestChange] = p[S::kOpenInterestChange];
  }
  QuoteParts::ReadChangedEarlierPrice(bits, out, p);
  return QuoteParts::Check(bits, out.ChecksumShort(true), 0);
}

}  // namespace

int DecodeFuturesQuote(CBitStream& bits, CGoods* goods, CQuoteSnapshot* out, const CQuoteSnapshot* previous) {
  if (goods == nullptr || out == nullptr) return -1;
  out->Clear();
  bool detail = false;
  const int result = QuoteParts::Guarded([&] {
    detail = QuoteBits::Bit(bits);
    if (!QuoteBits::Bit(bits)) return DecodeFuturesFull(bits, *goods, *out, detail);
    // A change message has no meaning without the quote it was coded against.
    if (previous == nullptr) return -1;
    return DecodeFuturesChange(bits, *out, *previous, detail);
  });
  // The record learns the ladder depth only from a message that decoded fully; a failed one leaves
  // the flag as it was.
  if (result >= 0) goods->levelFlag = detail ? 2 : 1;
  return result;
}
