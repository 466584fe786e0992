/*
 * Decodes a trade and order size distribution of 25 buckets and two totals, either as absolute
 * values or as changes on the record already held. Both forms read four values for each bucket in
 * the same order, then the totals, and compare a byte sum over the result with the one in the
 * stream.
 */
#include "net/series/SizeDistDecoder.h"

#include "core/streams/BinaryUtil.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/QuoteParts.h"

std::uint8_t SizeDistChecksum(const CSizeDistRecord& record) {
  // Summing starts at tradeCounts and runs to the end of the record, so that array must come
  // straight after the header: 25 buckets of four words make 400 bytes and the totals 8.
  return ByteSum(record.tradeCounts.data(), sizeof(CSizeDistRecord) - sizeof record.header);
}

int DecodeSizeDistribution(CSizeDistRecord& r, CBitStream& bits) {
  using namespace QuoteCode;
  return QuoteParts::Guarded([&] {
    for (std::size_t i = 0; i < 25; ++i) {
      r.tradeCounts[i] = static_cast<std::uint32_t>(QuoteBits::Int(bits, DistCount));
      r.tradeVolumes[i] = QuoteBits::Compact(bits, DistVolume);
      r.orderCounts[i] = static_cast<std::uint32_t>(QuoteBits::Int(bits, DistCount));
      r.orderVolumes[i] = QuoteBits::Compact(bits, DistVolume);
    }
    for (std::uint32_t& t : r.totals) t = static_cast<std::uint32_t>(QuoteBits::Int(bits, DistTotal));
    return QuoteParts::Check(bits, SizeDistChecksum(r), 0);
  });
}

int DecodeSizeDistributionDelta(CSizeDistRecord& r, CBitStream& bits) {
  using namespace QuoteCode;
  return QuoteParts::Guarded([&] {
    // The changes go into a copy because r is the base of the next message too; a bad message
    // added to it would spoil each later one.
    CSizeDistRecord copy;
    auto volume = [&](std::uint32_t held) { return QuoteBits::CompactOn(bits, DistVolumeDelta, QuoteBits::Value(held)); };
    for (std::size_t i = 0; i < 25; ++i) {
      copy.tradeCounts[i] = QuoteBits::IntOn(bits, DistCountDelta, r.tradeCounts[i]);
      copy.tradeVolumes[i] = volume(r.tradeVolumes[i]);
      copy.orderCounts[i] = QuoteBits::IntOn(bits, DistCountDelta, r.orderCounts[i]);
      copy.orderVolumes[i] = volume(r.orderVolumes[i]);
    }
    for (std::size_t i = 0; i < 2; ++i) copy.totals[i] = QuoteBits::IntOn(bits, DistTotalDelta, r.totals[i]);
    const int result = QuoteParts::Check(bits, SizeDistChecksum(copy), 0);
    if (result == 0) r = copy;
    return result;
  });
}
