#include "net/series/SizeStatDecoder.h"

#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"

using namespace SizeStatWord;

namespace {

using QuoteBits::Pack;

// A block's values beside its words: what each decoded word holds, so that the derived values
// are summed in 64 bits without unpacking the words again.
struct HeldValues {
  std::int64_t v[24];
  std::int64_t Sum(int from, int to) const {
    std::int64_t s = 0;
    for (int k = from; k <= to; ++k) s += v[k];
    return s;
  }
};

void Derive(std::uint32_t* w, const HeldValues& h, bool first, const CQuoteSnapshot& quote) {
  const std::int64_t volume = QuoteBits::Value(quote[CQuoteSnapshot::kVolume]);
  const std::int64_t amount = QuoteBits::Value(quote[CQuoteSnapshot::kAmount]);
  if (first) {
    w[FirstVolume(0)] = Pack(volume - h.Sum(FirstVolume(1), FirstVolume(3)));
    w[SecondVolume(0)] = Pack(volume - h.Sum(SecondVolume(1), SecondVolume(3)));
    w[FirstAmount(0)] = Pack(amount - h.Sum(FirstAmount(1), FirstAmount(3)));
    w[SecondAmount(0)] = Pack(amount - h.Sum(SecondAmount(1), SecondAmount(3)));
    return;
  }
  std::uint64_t counts = 0;
  for (int i = 0; i < 4; ++i) counts += w[FirstCount(i)];
  for (int i = 1; i < 4; ++i) counts += w[SecondCount(i)];
  const std::uint32_t trades = quote[CQuoteSnapshot::kTrades];
  w[SecondCount(0)] = counts < trades ? static_cast<std::uint32_t>(trades - counts) : 0;
  w[SecondVolume(0)] = Pack(volume - h.Sum(FirstVolume(0), FirstVolume(3)) - h.Sum(SecondVolume(1), SecondVolume(3)));
  w[SecondAmount(0)] = Pack(amount - h.Sum(FirstAmount(0), FirstAmount(3)) - h.Sum(SecondAmount(1), SecondAmount(3)));
}

// The change form's fields of classes 1 to 3, in stream order: both counts, then the first and
// the second volume and amount.
const CBitCodeSequence& ClassChanges() {
  using namespace QuoteCode;
  static const CBitCodeSequence sequence(
      {&CountDiff, &CountDiff, &VolumeLots, &AmountPredDiff, &VolumeLots, &AmountPredDiff});
  return sequence;
}

}  // namespace

void DeriveSizeStats(std::uint32_t* w, bool first, const CQuoteSnapshot& quote) {
  HeldValues h;
  for (int k = 0; k < 24; ++k) h.v[k] = QuoteBits::Value(w[k]);
  Derive(w, h, first, quote);
}

void DecodeSizeStats(CBitStream& bits, std::uint32_t* w, bool first, const CQuoteSnapshot& quote) {
  using namespace QuoteCode;
  HeldValues h;  // every value the sums read is decoded first
  ForEachSent(first, [&](Field field, int k) {
    switch (field) {
      case Field::kCount: w[k] = static_cast<std::uint32_t>(QuoteBits::Int(bits, CountAbs)); break;
      case Field::kVolume: w[k] = QuoteBits::Compact(bits, VolumeAbs, h.v[k]); break;
      case Field::kAmount: w[k] = QuoteBits::Compact(bits, AmountDiff, h.v[k]); break;
    }
  });
  Derive(w, h, first, quote);
}

void DecodeSizeStatsChange(CBitStream& bits, std::uint32_t* w, bool first, const std::uint32_t* p,
                           const CQuoteSnapshot& quote) {
  using namespace QuoteCode;
  HeldValues h;  // every value the sums read is decoded first
  // Class 0 one code at a time, classes 1 to 3 by the sequence.
  w[FirstCount(0)] = QuoteBits::IntOn(bits, CountDiff, p[FirstCount(0)]);
  if (first) {
    w[SecondCount(0)] = QuoteBits::IntOn(bits, CountDiff, p[SecondCount(0)]);
  } else {
    w[FirstVolume(0)] = QuoteBits::CompactOn(bits, VolumeLots, QuoteBits::Value(p[FirstVolume(0)]), h.v[FirstVolume(0)]);
    w[FirstAmount(0)] = QuoteBits::CompactOn(bits, AmountPredDiff, QuoteBits::Value(p[FirstAmount(0)]), h.v[FirstAmount(0)]);
  }
  std::int32_t values[18 + CBitCodeSequence::kMaxRun - 1];
  const BitCodeEntry* rows[18 + CBitCodeSequence::kMaxRun - 1];
  bits.DecodeSequence(ClassChanges(), 0, 18, values, rows);
  for (int i = 1; i < 4; ++i) {
    const int at = 6 * (i - 1);
    const int words[6] = {FirstCount(i), SecondCount(i), FirstVolume(i), FirstAmount(i), SecondVolume(i), SecondAmount(i)};
    for (int f = 0; f < 2; ++f) {
      const int k = words[f];
      const auto v = static_cast<std::uint32_t>(values[at + f]);
      w[k] = rows[at + f]->kind == 'O' ? v : p[k] + v;
    }
    for (int f = 2; f < 6; ++f) {
      const int k = words[f];
      w[k] = QuoteBits::PackCode(rows[at + f]->kind, values[at + f], QuoteBits::Value(p[k]), h.v[k]);
    }
  }
  Derive(w, h, first, quote);
}
