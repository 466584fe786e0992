#include "net/series/SizeStatDecoder.h"

#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"

using namespace SizeStatWord;

namespace {

std::int64_t Sum(const std::uint32_t* block, int from, int to) {
  std::int64_t s = 0;
  for (int k = from; k <= to; ++k) s += QuoteBits::Value(block[k]);
  return s;
}

using QuoteBits::Pack;

}  // namespace

void DeriveSizeStats(std::uint32_t* w, bool first, const CQuoteSnapshot& quote) {
  const std::int64_t volume = QuoteBits::Value(quote[CQuoteSnapshot::kVolume]);
  const std::int64_t amount = QuoteBits::Value(quote[CQuoteSnapshot::kAmount]);
  if (first) {
    w[FirstVolume(0)] = Pack(volume - Sum(w, FirstVolume(1), FirstVolume(3)));
    w[SecondVolume(0)] = Pack(volume - Sum(w, SecondVolume(1), SecondVolume(3)));
    w[FirstAmount(0)] = Pack(amount - Sum(w, FirstAmount(1), FirstAmount(3)));
    w[SecondAmount(0)] = Pack(amount - Sum(w, SecondAmount(1), SecondAmount(3)));
    return;
  }
  std::uint64_t counts = 0;
  for (int i = 0; i < 4; ++i) counts += w[FirstCount(i)];
  for (int i = 1; i < 4; ++i) counts += w[SecondCount(i)];
  const std::uint32_t trades = quote[CQuoteSnapshot::kTrades];
  w[SecondCount(0)] = counts < trades ? static_cast<std::uint32_t>(trades - counts) : 0;
  w[SecondVolume(0)] = Pack(volume - Sum(w, FirstVolume(0), FirstVolume(3)) - Sum(w, SecondVolume(1), SecondVolume(3)));
  w[SecondAmount(0)] = Pack(amount - Sum(w, FirstAmount(0), FirstAmount(3)) - Sum(w, SecondAmount(1), SecondAmount(3)));
}

void DecodeSizeStats(CBitStream& bits, std::uint32_t* w, bool first, const CQuoteSnapshot& quote) {
  using namespace QuoteCode;
  ForEachSent(first, [&](Field field, int k) {
    switch (field) {
      case Field::kCount: w[k] = static_cast<std::uint32_t>(QuoteBits::Int(bits, CountAbs)); break;
      case Field::kVolume: w[k] = QuoteBits::Compact(bits, VolumeAbs); break;
      case Field::kAmount: w[k] = QuoteBits::Compact(bits, AmountDiff); break;
    }
  });
  DeriveSizeStats(w, first, quote);
}

void DecodeSizeStatsChange(CBitStream& bits, std::uint32_t* w, bool first, const std::uint32_t* p,
                           const CQuoteSnapshot& quote) {
  using namespace QuoteCode;
  ForEachSent(first, [&](Field field, int k) {
    switch (field) {
      case Field::kCount: w[k] = QuoteBits::IntOn(bits, CountDiff, p[k]); break;
      case Field::kVolume: w[k] = QuoteBits::CompactOn(bits, VolumeLots, QuoteBits::Value(p[k])); break;
      case Field::kAmount: w[k] = QuoteBits::CompactOn(bits, AmountPredDiff, QuoteBits::Value(p[k])); break;
    }
  });
  DeriveSizeStats(w, first, quote);
}
