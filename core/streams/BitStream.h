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
  // matched rows[k]. Where the next bits hold several short codes, one lookup yields them all.
  // Both arrays hold kMaxRun − 1 entries more than count: a run fills all its slots.
  void DecodeSequence(const CBitCodeSequence& sequence, int first, int count, int32_t* values,
                      const BitCodeEntry** rows) {
    const int period = sequence.Period();
    int phase = first % period;
    int k = 0;
    while (k < count) {
      const uint64_t pos = static_cast<uint64_t>(m_bitPos);
      const uint64_t byte = m_start + pos / 8;
      const uint8_t* data = m_buffer != nullptr ? m_buffer->GetData() : nullptr;
      uint32_t run = 0;
      uint64_t window = 0;
      // As for one code: 12 bytes from here hold the window and every group it reaches into.
      if (data != nullptr && byte + 12 <= m_buffer->GetLength()) {
        uint64_t raw;
        std::memcpy(&raw, data + byte, 8);
        window = __builtin_bswap64(raw) << (pos & 7);
        run = sequence.Run(phase, window);
      }
      const int n = std::min(static_cast<int>(run & 3), count - k);
      if (n == 0) {
        rows[k] = Decode(values[k], sequence.TableAt(phase)).row;
        ++k;
        if (++phase == period) phase = 0;
        continue;
      }
      // Every slot of the run is filled, without branching on its length; slots past n hold
      // whatever their empty code gives and are overwritten or unused.
      const CBitCodeTable::Decoder* const* decoders = sequence.RunDecoders(phase);
      for (int j = 0; j < CBitCodeSequence::kMaxRun; ++j) {
        const uint32_t code = run >> (2 + 8 * j) & 0xFF;
        const CBitCodeTable::Decoder& d = *decoders[j * 16 + static_cast<int>(code & 0xF)];
        const unsigned end = code >> 4;
        const uint32_t x = static_cast<uint32_t>(((window << ((end - d.extra) & 63)) >> 1) >> (63 - d.extra));
        values[k + j] = d.Value(x);
        rows[k + j] = d.row;
      }
      const unsigned end = run >> (2 + 8 * (n - 1) + 4) & 0xF;
      const uint64_t next = pos + end;
      m_buffer->m_readPos = static_cast<uint32_t>(m_start + 4 * ((next + 31) / 32));
      m_bitPos = static_cast<int64_t>(next);
      m_lookAheadBits = 0;
      k += n;
      phase += n;
      if (phase >= period) phase -= period;
    }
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
