/*
 * Decodes the 24-word blocks of trade size statistics, in full or as changes on a previous block.
 * Words that follow from the quote's totals are not sent: the sent words are decoded first, their
 * values kept unpacked beside them, and Derive then fills the gaps by subtraction. The quote
 * passed in must therefore already hold its new volume, amount and trade count. The layout and the
 * order of the sent words come from ForEachSent, which each pass uses.
 */
#include "net/series/SizeStatDecoder.h"

#include <utility>
#include <vector>

#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"

using namespace SizeStatWord;

namespace {

using QuoteBits::Pack;

// A block's values beside its words: what each decoded word holds, so that the derived values
// are summed in 64 bits without unpacking the words again.
struct HeldValues {
  // Not initialised: an entry may be summed only after its word was decoded, and the entries of
  // derived words stay unset while decoding.
  std::int64_t v[24];
  std::int64_t Sum(int from, int to) const {
    std::int64_t s = 0;
    for (int k = from; k <= to; ++k) s += v[k];
    return s;
  }
};

// Fills the bucket 0 words that were not sent. In the first block each side adds up to the whole
// quote: with a volume of 1000 and 700 in buckets 1 to 3, bucket 0 gets 300. In the second block
// both sides together make the total, so only the second side's bucket 0 is left to derive.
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
  // The subtraction is unsigned and would wrap, so counts that reach or pass the trades give 0:
  // 120 counted against 100 trades gives 0, 90 gives 10.
  w[SecondCount(0)] = counts < trades ? static_cast<std::uint32_t>(trades - counts) : 0;
  w[SecondVolume(0)] = Pack(volume - h.Sum(FirstVolume(0), FirstVolume(3)) - h.Sum(SecondVolume(1), SecondVolume(3)));
  w[SecondAmount(0)] = Pack(amount - h.Sum(FirstAmount(0), FirstAmount(3)) - h.Sum(SecondAmount(1), SecondAmount(3)));
}

// The tables of a block's change form, in stream order.
CBitCodeSequence ChangeSequence(bool first) {
  using namespace QuoteCode;
  std::vector<const CBitCodeTable*> tables;
  ForEachSent(first, [&](Field field, int) {
    tables.push_back(field == Field::kCount ? &CountDiff : field == Field::kVolume ? &VolumeLots : &AmountPredDiff);
  });
  return CBitCodeSequence(std::move(tables));
}

// Counted at compile time because the result sizes the arrays in ReadChanges.
constexpr int SentCount(bool first) {
  int n = 0;
  ForEachSent(first, [&](Field, int) { ++n; });
  return n;
}

// Decodes a block's changes on the previous block p; every word but the derived ones.
template <bool kFirst>
void ReadChanges(CBitStream& bits, std::uint32_t* w, const std::uint32_t* p, HeldValues& h) {
  // Built once for each block form, since the table order depends on kFirst alone.
  static const CBitCodeSequence sequence = ChangeSequence(kFirst);
  constexpr int kSent = SentCount(kFirst);
  std::int32_t values[kSent];
  char kinds[kSent];
  bits.DecodeSequence(sequence, 0, kSent, values, kinds);
  int n = 0;
  // Walks the words in the order the sequence was built in, so that entry n belongs to word k.
  ForEachSent(kFirst, [&](Field field, int k) {
    const char kind = kinds[n];
    const std::int32_t v = values[n];
    ++n;
    if (field == Field::kCount) {
      // An O code carries the count itself, the other kinds a difference. A previous count of 40
      // with a difference of -3 gives 37, as unsigned addition wraps to the right result.
      w[k] = kind == 'O' ? static_cast<std::uint32_t>(v) : p[k] + static_cast<std::uint32_t>(v);
    } else {
      w[k] = QuoteBits::PackCode(kind, v, QuoteBits::Value(p[k]), h.v[k]);
    }
  });
}

}  // namespace

// Works on a block whose other words are already filled in, so the values are first unpacked from
// the words.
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
  HeldValues h;  // every value the sums read is decoded first
  if (first) {
    ReadChanges<true>(bits, w, p, h);
  } else {
    ReadChanges<false>(bits, w, p, h);
  }
  // Subtracts from the new quote's totals, not from those of the quote p belongs to.
  Derive(w, h, first, quote);
}
