#include "tools/quotesim/codec/SizeDistEncoder.h"

#include "core/streams/BitStream.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/SizeDistDecoder.h"
#include "tools/quotesim/codec/CodeWriter.h"

void EncodeSizeDistribution(CBitStream& bits, const CSizeDistRecord& r) {
  using namespace QuoteCode;
  for (std::size_t i = 0; i < 25; ++i) {
    CodeWriter::Int(bits, DistCount, static_cast<std::int32_t>(r.tradeCounts[i]));
    CodeWriter::Compact(bits, DistVolume, r.tradeVolumes[i]);
    CodeWriter::Int(bits, DistCount, static_cast<std::int32_t>(r.orderCounts[i]));
    CodeWriter::Compact(bits, DistVolume, r.orderVolumes[i]);
  }
  for (std::uint32_t t : r.totals) CodeWriter::Int(bits, DistTotal, static_cast<std::int32_t>(t));
  bits.WriteBits(SizeDistChecksum(r), 8);
}

void EncodeSizeDistributionDelta(CBitStream& bits, const CSizeDistRecord& r, const CSizeDistRecord& held) {
  using namespace QuoteCode;
  auto volume = [&](std::uint32_t v, std::uint32_t h) {
    CodeWriter::CompactOn(bits, DistVolumeDelta, v, QuoteBits::Value(h));
  };
  for (std::size_t i = 0; i < 25; ++i) {
    CodeWriter::IntOn(bits, DistCountDelta, r.tradeCounts[i], held.tradeCounts[i]);
    volume(r.tradeVolumes[i], held.tradeVolumes[i]);
    CodeWriter::IntOn(bits, DistCountDelta, r.orderCounts[i], held.orderCounts[i]);
    volume(r.orderVolumes[i], held.orderVolumes[i]);
  }
  for (std::size_t i = 0; i < 2; ++i) CodeWriter::IntOn(bits, DistTotalDelta, r.totals[i], held.totals[i]);
  bits.WriteBits(SizeDistChecksum(r), 8);
}
