#pragma once

#include <cstdint>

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
  const BitCodeEntry& DecodeCode(int32_t& value, uint8_t& bits, const CBitCodeTable& table);
  // DecodeCode, then (for rows other than 'O') base − value or base + value when base is given.
  // Returns the bits consumed.
  int DecodeInt(int32_t& value, const CBitCodeTable& table, const int32_t* base = nullptr, bool subtract = false);
  // As DecodeInt in 64-bit arithmetic; an 'O' row's value is taken as the number's raw word.
  int DecodeCompact(CompactNumber& value, const CBitCodeTable& table, const CompactNumber* base = nullptr,
                    bool subtract = false);

  int GetBitPos() const { return bitPos_; }

 private:
  // 64 stream bits from bit index k on, left-aligned; bits past the buffer's data are zero.
  uint64_t Window(uint32_t k) const;
  // Consumes n (≤ 32) bits, taking a group first when they reach past the ones taken.
  void Take(int n, bool fromDecode);

  CBuffer* buffer_;
  uint32_t start_;
  int32_t available_ = 0;
  int32_t bitPos_ = 0;
};
