/*
 * Decodes one quote into a scratch on the stack and, when the decoder accepts it, hands it to the
 * record and then keeps it as the base for the next decode. The record lock is held from before
 * decoding until that last copy, so decoder, record and base stay in step. The detail reader works
 * on a plain byte buffer and takes no lock itself.
 */
#include "net/series/SnapshotDecode.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>

#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"
#include "net/series/QuoteDecoders.h"

namespace {

// The start is rounded down to a 64-byte boundary: a range from 0x1030 to 0x1090 touches 0x1000,
// 0x1040 and 0x1080. The builtin wants a constant for its read/write argument, hence the two
// branches.
void Prefetch(const void* from, const void* to, bool write) {
  const auto end = reinterpret_cast<std::uintptr_t>(to);
  for (auto at = reinterpret_cast<std::uintptr_t>(from) & ~std::uintptr_t{63}; at < end; at += 64) {
    if (write) {
      __builtin_prefetch(reinterpret_cast<const void*>(at), 1);
    } else {
      __builtin_prefetch(reinterpret_cast<const void*>(at), 0);
    }
  }
}

}  // namespace

int DecodeSnapshot(CGoods& goods, CBitStream& bits, CQuoteSnapshot& previous, bool onlyNewer) {
  // The held quote is read from its first word to its last while decoding, and the record's quote
  // fields are written after it: their cache lines are asked for at once rather than missed one
  // after the other.
  Prefetch(previous.words.data(), previous.words.data() + previous.words.size(), false);
  Prefetch(&goods.nominalPrice, &goods.strength + 1, true);
  Prefetch(&goods.book.sizeStats[0], &goods.book.sizeStats[2], true);
  std::lock_guard guard(goods.lock);
  // Every decoder clears its output first: the scratch is left uninitialised here.
  union Scratch {
    Scratch() {}
    CQuoteSnapshot quote;
  } scratch;
  CQuoteSnapshot& decoded = scratch.quote;
  int result;
  if (goods.IsHongKong()) {
    result = DecodeHKQuote(bits, &goods, &decoded, &previous);
  } else if (goods.IsFutures()) {
    result = DecodeFuturesQuote(bits, &goods, &decoded, &previous);
  } else {
    result = DecodeShareQuote(bits, &goods, &decoded, &previous);
  }
  if (result < 0) return result;
  if (!onlyNewer || decoded[CQuoteSnapshot::kTime] >= goods.quoteTime) goods.ApplySnapshot(decoded, result == 0);
  // Runs for a quote too old to apply as well, because the next call decodes against it either
  // way.
  previous.CopyFrom(decoded);
  return result;
}

int DecodeSnapshot(CGoods& goods, CBitStream& bits, bool onlyNewer) {
  return DecodeSnapshot(goods, bits, goods.lastSnapshot, onlyNewer);
}

void ReadQuoteDetail(CGoods& goods, CBuffer& buffer) {
  if (buffer.ReadByte() == 0) return;
  if (buffer.GetSize() < 1) throw CStreamError(kStreamShortRead);
  // The count is peeked, not consumed, so the check below can cover the whole body: n = 3 needs 1
  // + 12 + 12 = 25 bytes.
  const std::uint32_t n = *buffer.GetData(buffer.readMode ? buffer.GetReadPos() : 0);
  if (buffer.GetSize() < 1 + n * 4 + 12) throw CStreamError(kStreamShortRead);
  buffer.ReadByte();
  if (goods.detail == nullptr) goods.detail = std::make_unique<CGoodsL2Detail>();
  CGoodsL2Detail& d = *goods.detail;
  const std::uint32_t kept = std::min<std::uint32_t>(n, std::size(d.values));
  d.valueCount = static_cast<std::uint8_t>(kept);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t v = buffer.ReadInt();
    if (i < kept) d.values[i] = v;
  }
  d.rising = buffer.ReadShort();
  d.flat = buffer.ReadShort();
  d.falling = buffer.ReadShort();
  for (std::uint16_t& b : d.breadth) b = buffer.ReadShort();
}
