#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/streams/BitCode.h"
#include "core/streams/Buffer.h"
#include "core/streams/CompactNumber.h"

// A most-significant-bit-first bit stream over a CBuffer (not owned).
//
// Bit k lies in the byte at start + k / 8, at bit 7 − k % 8. Reading takes the buffer's bytes in
// 4-byte groups, one per 32 bits begun: after any read the buffer's read cursor stands at
// start + 4 × ceil(bitPos / 32), so the fields after an embedded bit stream are read from the next
// group boundary. Writing appends zero-filled 4-byte groups as the bits need them.
//
// Failures throw CStreamError: kBitStreamShort when the data runs out, kBitCodeUnknown for an
// empty table or a code that matches no row, kBitStreamNoBuffer without a buffer, and
// kStreamShortRead (from the buffer) when a matched code reaches into a final group shorter
// than 4 bytes.
class CBitStream {
 public:
  // Reading: the buffer is in read mode and bit 0 is at its read cursor. Writing: the bits
  // follow what the buffer already holds.
  CBitStream(CBuffer* buffer, bool reading);

  // The next n bits (1 to 32) as an unsigned value; without consume a look-ahead that leaves the
  // position unchanged. Other n return 0 and do nothing.
  uint32_t ReadBits(int n, bool consume = true);
  // Writes the low n bits (1 to 32) of value; returns n, or 0 for other n.
  int WriteBits(uint32_t value, int n);
  void WriteBit(bool flag) { WriteBits(flag ? 1 : 0, 1); }

  // Decodes one code and its extra bits into value; bits = code length + extra bits.
  const BitCodeEntry& DecodeCode(int32_t& value, uint8_t& bits, const CBitCodeTable& table) {
    bits = 0;
    const CBitCodeTable::Decoder& d = Decode(value, table);
    bits = static_cast<uint8_t>(d.length + d.extra);
    return *d.row;
  }
  // DecodeCode, then (for rows other than 'O') base − value or base + value when base is given.
  // Returns the bits consumed.
  int DecodeInt(int32_t& value, const CBitCodeTable& table, const int32_t* base = nullptr, bool subtract = false) {
    const uint32_t b = base != nullptr ? static_cast<uint32_t>(*base) : 0;
    int32_t v;
    const CBitCodeTable::Decoder& d = Decode(v, table);
    if (base != nullptr && d.row->kind != 'O') {
      const uint32_t u = static_cast<uint32_t>(v);
      v = static_cast<int32_t>(subtract ? b - u : b + u);
    }
    value = v;
    return d.length + d.extra;
  }
  // As DecodeInt in 64-bit arithmetic; an 'O' row's value is taken as the number's raw word.
  int DecodeCompact(CompactNumber& value, const CBitCodeTable& table, const CompactNumber* base = nullptr,
                    bool subtract = false);

  // Decodes count codes by the sequence's tables from its field `first` on: values[k] and the
  // kinds[k] of the matched rows. The position stays in registers from code to code and two short
  // codes in a row come from one lookup of the sequence's pair tables; near the end of the data,
  // one at a time.
  void DecodeSequence(const CBitCodeSequence& sequence, int first, int count, int32_t* values, char* kinds) {
    const int period = sequence.Period();
    // No division on the way to the first lookup when first already is a phase.
    int phase = first < period ? first : first % period;
    int k = 0;
    const uint8_t* data = m_buffer != nullptr ? m_buffer->GetData() : nullptr;
    const uint64_t length = data != nullptr ? m_buffer->GetLength() : 0;
    uint64_t pos = static_cast<uint64_t>(m_bitPos);
    // Each group starts with the stream bits from pos on, at least 57 of them: four lookups of at
    // most kWidth bits leave the 16 that a longer code is matched on. A longer code takes its extra
    // bits from the data at its own position and ends the group.
    static_assert(3 * CBitCodePairTable::kWidth + 16 <= 57 && 4 * CBitCodePairTable::kWidth <= 48);
    bool stop = false;
    while (k < count && !stop) {
      // 12 bytes from here cover every group that the next 48 bits reach into.
      const uint64_t byte = m_start + pos / 8;
      if (byte + 12 > length) break;
      uint64_t raw;
      std::memcpy(&raw, data + byte, 8);
      uint64_t ahead = __builtin_bswap64(raw) << (pos & 7);
      for (int lookups = 0; lookups < 4 && k < count; ++lookups) {
        const CBitCodePairTable::Pair& pair = sequence.PairAt(phase, ahead);
        if (pair.firstBits == 0) {
          const CBitCodeTable& table = sequence.TableAt(phase);
          const uint64_t at = m_start + pos / 8;
          const uint32_t entry = table.LookupEntry(ahead);
          stop = entry == 0 || at + 12 > length;
          if (stop) break;
          std::memcpy(&raw, data + at, 8);
          const uint64_t window = __builtin_bswap64(raw) << (pos & 7);
          const CBitCodeTable::Decoder* d = table.DecoderOf(entry);
          values[k] = d->Value(static_cast<uint32_t>(((window << d->length) >> 32) >> (32 - d->extra)));
          kinds[k] = d->row->kind;
          pos += entry >> 16;
          ++k;
          if (++phase == period) phase = 0;
          break;
        }
        values[k] = pair.values[0];
        kinds[k] = pair.kinds[0];
        unsigned taken = pair.firstBits;
        if (k + 1 < count) {
          // The second code is stored in any case; when the pair held none, the next overwrites it.
          values[k + 1] = pair.values[1];
          kinds[k + 1] = pair.kinds[1];
          taken = pair.bits;
          // A branch, not arithmetic: the next table then does not wait for this lookup.
          if (pair.bits != pair.firstBits) {
            ++k;
            if (++phase == period) phase = 0;
          }
        }
        pos += taken;
        ahead <<= taken;
        ++k;
        if (++phase == period) phase = 0;
      }
    }
    if (k > 0) {
      m_buffer->m_readPos = static_cast<uint32_t>(m_start + 4 * ((pos + 31) / 32));
      m_bitPos = static_cast<int64_t>(pos);
      m_lookAheadBits = 0;
    }
    for (; k < count; ++k) {
      kinds[k] = Decode(values[k], sequence.TableAt(phase)).row->kind;
      if (++phase == period) phase = 0;
    }
  }

  // The next n bits (1 to 32) into value while 12 bytes from here lie in the data, as a code of
  // a table of n-bit values would take them; false, with nothing read, otherwise.
  bool TryReadRaw(int n, uint32_t& value) {
    const uint64_t pos = static_cast<uint64_t>(m_bitPos);
    const uint64_t byte = m_start + pos / 8;
    const uint8_t* data = m_buffer != nullptr ? m_buffer->GetData() : nullptr;
    if (data == nullptr || byte + 12 > m_buffer->GetLength()) return false;
    uint64_t raw;
    std::memcpy(&raw, data + byte, 8);
    value = static_cast<uint32_t>((__builtin_bswap64(raw) << (pos & 7)) >> (64 - n));
    const uint64_t next = pos + static_cast<uint64_t>(n);
    m_buffer->m_readPos = static_cast<uint32_t>(m_start + 4 * ((next + 31) / 32));
    m_bitPos = static_cast<int64_t>(next);
    m_lookAhead <<= n;
    m_lookAheadBits -= n;
    return true;
  }

  int GetBitPos() const { return static_cast<int>(m_bitPos); }

 private:
  // One code and its extra bits: inline while the next 8 bytes lie in the data and the groups
  // the bits reach into are there; otherwise (near the end, and for every failure) step by step.
  const CBitCodeTable::Decoder& Decode(int32_t& value, const CBitCodeTable& table) {
    const uint64_t pos = static_cast<uint64_t>(m_bitPos);
    const uint64_t byte = m_start + pos / 8;
    const uint8_t* data = m_buffer != nullptr ? m_buffer->GetData() : nullptr;
    // 12 bytes from here cover the look-ahead and every group that up to 48 bits reach into.
    if (data != nullptr && byte + 12 <= m_buffer->GetLength()) {
      uint64_t raw;
      std::memcpy(&raw, data + byte, 8);
      const uint64_t window = __builtin_bswap64(raw) << (pos & 7);
      // The code is matched on the look-ahead bits kept from the previous code, so that the
      // position chain from code to code does not wait for a memory load.
      if (m_lookAheadBits < 16) {
        m_lookAhead = window;
        m_lookAheadBits = 64 - static_cast<int64_t>(pos & 7);
      }
      // A short code with its extra bits comes whole from one lookup.
      const CBitCodeTable::Decoded& whole = table.LookupDecoded(m_lookAhead);
      if (whole.bits != 0) {
        const uint64_t next = pos + whole.bits;
        m_buffer->m_readPos = static_cast<uint32_t>(m_start + 4 * ((next + 31) / 32));
        m_bitPos = static_cast<int64_t>(next);
        m_lookAhead <<= whole.bits;
        m_lookAheadBits -= whole.bits;
        value = whole.value;
        return table.DecoderAt(whole.row);
      }
      // An empty table's lookup holds only 0, which leaves it to the step-by-step path.
      const uint32_t entry = table.LookupEntry(m_lookAhead);
      if (entry != 0) {
        const uint32_t total = entry >> 16;
        const uint64_t next = pos + total;
        const uint64_t groups = (next + 31) / 32;
        m_buffer->m_readPos = static_cast<uint32_t>(m_start + 4 * groups);  // within the 12 bytes
        m_bitPos = static_cast<int64_t>(next);
        m_lookAhead <<= total;
        m_lookAheadBits -= total;
        const CBitCodeTable::Decoder* d = table.DecoderOf(entry);
        value = d->Value(static_cast<uint32_t>(((window << d->length) >> 32) >> (32 - d->extra)));
        return *d;
      }
    }
    return DecodeSlowly(value, table);
  }
  const CBitCodeTable::Decoder& DecodeSlowly(int32_t& value, const CBitCodeTable& table);
  // 64 stream bits from bit index k on, left-aligned; bits past the buffer's data are zero.
  uint64_t Window(uint32_t k) const;
  // Consumes n (≤ 32) bits, taking a group first when they reach past the ones taken.
  void Take(int n, bool fromDecode);

  // 64-bit so that the 32-bit stores of decoded values and of the buffer's cursor cannot alias
  // them, which keeps the decoding loop's position in registers.
  // Bits of the groups taken (reading) or appended (writing) that are not yet read or written.
  int64_t Available() const { return ((m_bitPos + 31) & ~int64_t{31}) - m_bitPos; }

  CBuffer* m_buffer;
  uint64_t m_start;
  int64_t m_bitPos = 0;
  // Decoding: stream bits from bitPos on, left-aligned, and how many of them are valid (0 after
  // any other read or write).
  uint64_t m_lookAhead = 0;
  int64_t m_lookAheadBits = 0;
};
