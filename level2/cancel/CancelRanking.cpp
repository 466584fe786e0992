/*
 * Decodes one side of a cancellation ranking and holds the latest blocks in a static table by
 * kind, side and letter.
 */
#include "level2/cancel/CancelRanking.h"

#include "core/streams/Buffer.h"

void ReadCancelBlock(CBuffer& body, std::uint8_t kind, CancelBlock& block) {
  CancelBlock read;
  read.time = body.ReadInt();
  const int announced = body.ReadByte();
  for (int i = 0; i < announced; ++i) {
    CancelEntry e;
    e.id = body.ReadInt();
    if (kind == kCancelLargest) {
      e.time = body.ReadInt();
      e.price = body.ReadInt();
    }
    e.volume = body.ReadInt();
    // Entries past the tenth are still read, since the other side's block may follow in the same
    // buffer.
    if (i < CancelBlock::kMaxEntries) read.entries[static_cast<std::size_t>(i)] = e;
  }
  read.count = static_cast<std::uint8_t>(announced < CancelBlock::kMaxEntries ? announced : CancelBlock::kMaxEntries);
  block = read;
}

CancelBlock& CachedCancelBlock(std::uint8_t kind, int side, std::uint8_t letter) {
  static CancelBlock cache[2][2][2];
  return cache[kind == kCancelTotal ? 1 : 0][side != 0 ? 1 : 0][letter == kLetterB ? 1 : 0];
}
