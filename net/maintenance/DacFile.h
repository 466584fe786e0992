#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "net/series/LocalSeries.h"

// The data-maintenance file (*.DAC): a 16-byte tag (u16 count 14 and "qdx data v1.00"), a data
// flag byte (1 day, 0 five-minute bars), then blocks of u32 security id, u32 count n and n
// 40-byte records, to the end of the file.
inline constexpr char kDacTag[] = "qdx data v1.00";

// The bytes of a file being written.
class CDacWriter {
 public:
  explicit CDacWriter(bool day);
  // A block only for at least one record.
  void AddBlock(std::uint32_t id, const CLocalBarRecord* records, std::size_t count);
  const std::string& Bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
};

enum class DacReadResult { kOk, kOtherTag };

// Hands every whole block of the bytes to block(id, records, n) in file order; a block whose
// count runs past the end is not handed on and ends the reading. day gets the data flag.
DacReadResult ReadDac(const std::uint8_t* data, std::size_t size, bool& day,
                      const std::function<void(std::uint32_t, const CLocalBarRecord*, std::uint32_t)>& block);
