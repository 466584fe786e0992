#include "tools/quotesim/codec/SizeStatEncoder.h"

#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/SizeStatDecoder.h"
#include "tools/quotesim/codec/CodeWriter.h"

using namespace SizeStatWord;

void EncodeSizeStats(CBitStream& bits, const std::uint32_t* w, bool first) {
  using namespace QuoteCode;
  ForEachSent(first, [&](Field field, int k) {
    switch (field) {
      case Field::kCount: CodeWriter::Int(bits, CountAbs, static_cast<std::int32_t>(w[k])); break;
      case Field::kVolume: CodeWriter::Compact(bits, VolumeAbs, w[k]); break;
      case Field::kAmount: CodeWriter::Compact(bits, AmountDiff, w[k]); break;
    }
  });
}

void EncodeSizeStatsChange(CBitStream& bits, const std::uint32_t* w, bool first, const std::uint32_t* p) {
  using namespace QuoteCode;
  ForEachSent(first, [&](Field field, int k) {
    switch (field) {
      case Field::kCount: CodeWriter::IntOn(bits, CountDiff, w[k], p[k]); break;
      case Field::kVolume: CodeWriter::CompactOn(bits, VolumeLots, w[k], QuoteBits::Value(p[k])); break;
      case Field::kAmount: CodeWriter::CompactOn(bits, AmountPredDiff, w[k], QuoteBits::Value(p[k])); break;
    }
  });
}
