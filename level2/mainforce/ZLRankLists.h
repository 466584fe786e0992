#pragma once

#include <cstdint>
#include <vector>

// One stock of the main-force rankings: its ranking value, its industry (the board 2002000 +
// industry) and whether it takes part in the sector analysis (flag 1). In the sector analysis the
// value is the number of ranked stocks of the stock's industry.
struct ZLRankEntry {
  std::uint32_t id = 0;
  std::int32_t value = 0;
  std::int8_t industry = 0;
  std::uint8_t flag = 0;
};

// Every list is in ranking order, largest first: by value, then industry, then id, each entry
// once.

// The sector analysis of the two rankings: the distinct stocks of both (the first entry of an id
// kept), tallied by industry; industries with fewer than three stocks drop out, and each stock of
// flag 1 of the others comes with its industry's count, in ranking order.
std::vector<ZLRankEntry> BuildSectorAnalysis(const std::vector<ZLRankEntry>& increase,
                                             const std::vector<ZLRankEntry>& strong);

// The unpacked reply of request 27001: u16 (not used), u32 n1 and n1 entries of the position-
// increase ranking, u32 n2 and n2 of the strong-buy ranking, each u32 id, i32 value, i8 industry,
// u8 flag; entries of industry 0 or below are dropped. False when the bytes run short (the lists
// are then not touched).
bool ParseZLRankLists(const std::uint8_t* data, std::size_t size, std::vector<ZLRankEntry>& increase,
                      std::vector<ZLRankEntry>& strong);

// The board record of an industry number.
inline std::uint32_t IndustryBoardId(std::int8_t industry) { return 2002000u + static_cast<std::uint32_t>(industry); }
