/*
 * Reads the field groups that the quote formats have in common, from a bit stream into a
 * CQuoteSnapshot. Full forms start from the last close or from nothing, change forms from the
 * previous quote. The stream has no field markers, so a decoder must call the parts in the order
 * of its message, with Check after the fields that its sum covers.
 */
#include "net/series/QuoteParts.h"

#include "core/util/Date.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"

namespace QuoteParts {

using S = CQuoteSnapshot;

std::uint32_t ReadUnit(CBitStream& bits) { return QuoteBits::Bit(bits) ? 10u : 1u; }

void ReadFullPrices(CBitStream& bits, CQuoteSnapshot& out, std::uint32_t lastClose, std::uint32_t m) {
  using namespace QuoteCode;
  out[S::kTime] = QuoteBits::Raw(bits, 18);
  // Coded prices are in units of m, so the base is too: a last close of 12340 with m = 10 gives
  // 1234. m must not be 0; ReadUnit gives 1 or 10.
  const std::uint32_t r = lastClose / m;
  out[S::kOpen] = QuoteBits::IntOn(bits, PriceDiff, r);
  out[S::kHigh] = QuoteBits::IntOn(bits, PriceRise, out[S::kOpen]);
  out[S::kLow] = QuoteBits::IntBelow(bits, PriceRise, out[S::kOpen]);
  // Based on the low, which no last price undercuts, so the unsigned table is enough. The low must
  // therefore be read first.
  out[S::kLast] = QuoteBits::IntOn(bits, PriceRise, out[S::kLow]);
}

void ReadChangedPrices(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& p) {
  using namespace QuoteCode;
  out[S::kTime] = AddSecondsToTime(p[S::kTime], QuoteBits::Int(bits, TimeStep));
  // Prices that k leaves out keep their previous values.
  for (int i = S::kOpen; i <= S::kLast; ++i) out[i] = p[i];
  // k = 1 changes the last price, 2 last and low, 3 last and high, 4 all four; 0 changes none.
  const int k = static_cast<int>(QuoteBits::Raw(bits, 3));
  if (k >= 1) out[S::kLast] = QuoteBits::IntOn(bits, PriceDiff, p[S::kLast]);
  if (k == 2 || k == 4) out[S::kLow] = QuoteBits::IntOn(bits, PriceDiff, p[S::kLow]);
  if (k >= 3) out[S::kHigh] = QuoteBits::IntOn(bits, PriceDiff, p[S::kHigh]);
  if (k == 4) out[S::kOpen] = QuoteBits::IntOn(bits, PriceDiff, p[S::kOpen]);
}

namespace {

void ReadQuoteFlag(CBitStream& bits, CQuoteSnapshot& out) {
  // Two bits hold −1 to 2, shifted up by one; −1 is stored as the byte 255.
  out[S::kQuoteFlag] = static_cast<std::uint8_t>(static_cast<int>(QuoteBits::Raw(bits, 2)) - 1);
}

}  // namespace

void ReadInnerVolumes(CBitStream& bits, CQuoteSnapshot& out, const CBitCodeTable& current) {
  out[S::kInnerVolume] = QuoteBits::Compact(bits, QuoteCode::VolumeAbs);
  out[S::kCurrentVolume] = QuoteBits::Compact(bits, current);
  ReadQuoteFlag(bits, out);
}

bool ReadChangedInnerVolumes(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& p,
                             const CBitCodeTable& inner, const CBitCodeTable& current) {
  if (!QuoteBits::Bit(bits)) {
    out[S::kInnerVolume] = p[S::kInnerVolume];
    out[S::kCurrentVolume] = p[S::kCurrentVolume];
    out[S::kQuoteFlag] = p[S::kQuoteFlag];
    return false;
  }
  // The previous field is a packed word, so it is unpacked before the difference is added. The
  // current volume below has no base.
  out[S::kInnerVolume] = QuoteBits::CompactOn(bits, inner, QuoteBits::Value(p[S::kInnerVolume]));
  out[S::kCurrentVolume] = QuoteBits::Compact(bits, current);
  ReadQuoteFlag(bits, out);
  return true;
}

void ReadChangedEarlierPrice(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& p) {
  out[S::kEarlierPrice] =
      QuoteBits::Bit(bits) ? QuoteBits::IntOn(bits, QuoteCode::PriceDiff, p[S::kEarlierPrice]) : p[S::kEarlierPrice];
}

int Check(CBitStream& bits, std::uint8_t sum, int result) {
  // When the stream ends before the check byte, the read throws and Guarded's −2 results, not −5.
  return QuoteBits::Raw(bits, 8) == sum ? result : -5;
}

}  // namespace QuoteParts
