/*
 * Moves most-significant-bit-first fields in and out of a CBuffer and decodes the codes that the
 * header's inline path leaves over. Window fetches bits without moving anything, while Take
 * advances the bit position and, when needed, the buffer's cursor. DecodeSlowly combines them: it
 * matches on a window, takes the code, then reads its extra bits.
 */
#include "core/streams/BitStream.h"

#include <algorithm>

CBitStream::CBitStream(CBuffer* buffer, bool reading)
    : m_buffer(buffer), m_start(buffer == nullptr ? 0 : (reading ? buffer->GetReadPos() : buffer->GetLength())) {}

uint64_t CBitStream::Window(uint32_t k) const {
  const uint32_t byte = static_cast<uint32_t>(m_start + k / 8);
  const uint32_t length = m_buffer->GetLength();
  const uint8_t* p = m_buffer->GetData(byte);
  uint64_t w = 0;
  if (byte + 8 <= length) {
    uint64_t raw;
    std::memcpy(&raw, p, 8);
    w = __builtin_bswap64(raw);
  } else {
    for (uint32_t i = 0; i < 8; ++i) {
      w = (w << 8) | (byte + i < length ? p[i] : 0u);
    }
  }
  // Drops the bits before k, which leaves at least 57 bits, enough for a 32-bit read.
  return w << (k & 7);
}

void CBitStream::Take(int n, bool fromDecode) {
  // The kept look-ahead belongs to the old position; zero makes the next Decode load it afresh.
  m_lookAheadBits = 0;
  // At bit 30 two bits are left, so taking 5 skips one group and ends at bit 35. Skip may throw,
  // so the position moves only afterwards.
  if (n > Available()) {
    // A decode relies on the buffer's own check; a plain read reports the short bit stream.
    if (!fromDecode && m_buffer->GetSize() < 4) throw CStreamError(kBitStreamShort);
    m_buffer->Skip(4);
  }
  m_bitPos += n;
}

uint32_t CBitStream::ReadBits(int n, bool consume) {
  if (m_buffer == nullptr) throw CStreamError(kBitStreamNoBuffer);
  if (n < 1 || n > 32) return 0;
  if (!consume && n > Available() && m_buffer->GetSize() == 0) throw CStreamError(kBitStreamShort);
  // Saved first, because Take advances m_bitPos.
  const uint32_t k = static_cast<uint32_t>(m_bitPos);
  if (consume) Take(n, false);
  return static_cast<uint32_t>(Window(k) >> (64 - n));
}

int CBitStream::WriteBits(uint32_t value, int n) {
  if (m_buffer == nullptr) throw CStreamError(kBitStreamNoBuffer);
  if (n < 1 || n > 32) return 0;
  m_lookAheadBits = 0;
  if (n > Available()) m_buffer->WriteInt(0);
  uint64_t pos = uint64_t{m_start} * 8 + static_cast<uint32_t>(m_bitPos);
  // Fetched after WriteInt, which may move the block to grow it.
  uint8_t* data = m_buffer->GetData();
  const uint64_t v = value & (n == 32 ? 0xFFFFFFFFull : ((1ull << n) - 1));
  int left = n;
  // Goes byte by byte: 5 bits at bit offset 6 put two into that byte and three at the top of the
  // next. OR suffices because appended groups start as zeros.
  while (left > 0) {
    const int room = 8 - static_cast<int>(pos & 7);
    const int take = std::min(room, left);
    const uint32_t bits = static_cast<uint32_t>(v >> (left - take)) & ((1u << take) - 1);
    data[pos / 8] = static_cast<uint8_t>(data[pos / 8] | (bits << (room - take)));
    pos += static_cast<uint64_t>(take);
    left -= take;
  }
  m_bitPos += n;
  return n;
}

const CBitCodeTable::Decoder& CBitStream::DecodeSlowly(int32_t& value, const CBitCodeTable& table) {
  value = 0;
  if (table.Count() <= 0) throw CStreamError(kBitCodeUnknown);
  if (m_buffer == nullptr) throw CStreamError(kBitStreamShort);
  const int64_t bitsLeft = Available() + 8 * static_cast<int64_t>(m_buffer->GetSize());
  if (bitsLeft <= 0) throw CStreamError(kBitStreamShort);
  const int width = static_cast<int>(std::min<int64_t>(16, bitsLeft));
  const uint32_t peek = static_cast<uint32_t>(Window(static_cast<uint32_t>(m_bitPos)) >> 48) & ~(0xFFFFu >> width);
  const CBitCodeTable::Decoder* d = table.Match(peek, width);
  if (d == nullptr) throw CStreamError(kBitCodeUnknown);
  Take(d->length, true);
  const uint32_t x = d->extra > 0 ? ReadBits(d->extra, true) : 0;
  value = d->Value(x);
  return *d;
}

int CBitStream::DecodeCompact(CompactNumber& value, const CBitCodeTable& table, const CompactNumber* base,
                              bool subtract) {
  // The base is read first: it may be the output itself.
  const int64_t b = base != nullptr ? base->GetValue() : 0;
  value = CompactNumber();
  int32_t v = 0;
  const CBitCodeTable::Decoder& d = Decode(v, table);
  // An 'O' row sets the word outright, even when a base was given.
  if (d.row->kind == 'O') {
    value.AssignWord(static_cast<uint32_t>(v));
  } else if (base != nullptr) {
    value.SetValue(subtract ? b - v : b + v);
  } else {
    value.SetValue(v);
  }
  return d.length + d.extra;
}
