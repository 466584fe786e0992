#pragma once

#include <cstdint>

class CBuffer;

// The sort record the list panels store: two 32-bit values and a 16-bit value, after a 16-bit
// version.
struct CListSortRecord {
  std::uint32_t values[2] = {};
  std::uint16_t extra = 0;
};

// Writes version 1 and the three fields.
void WriteSortSpec(CBuffer& buffer, const CListSortRecord& record);
// Reads the version (any value) and the three fields; a short buffer throws.
void ReadSortSpec(CBuffer& buffer, CListSortRecord& record);
