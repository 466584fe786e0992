#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/boards/Board.h"
#include "core/boards/BoardList.h"

// The application's side of the board list: L2Data/Group2.dat of the program folder (u16
// version, u32 count, per board u32 id and its statistics) and the lookups by pseudo-stock.

inline constexpr std::uint16_t kBoardStatsVersion = 3;

// Reads Group2.dat into the board list (boards found or added); a short file keeps what was read.
void LoadBoardStats();
// Writes every board of the list, atomically.
void SaveBoardStats();
// A snapshot of the board pointers (the list keeps them).
void CopyBoardList(std::vector<CBoard*>& boards);

// The board indices of L2Data/NewPK.txt ("kind code name" per line; kind 2 行业板块, 3 地区板块,
// else 概念板块): each board is loaded and its daily index built from 20030101, base 1000, up to
// endDate from the members' day bars; done gets each board and its bars. The number of boards.
int BuildBoardIndexes(std::uint32_t endDate, const std::function<BoardMemberBars(const CGoods&)>& dayBars,
                      const std::function<void(const CBoard&, const std::vector<BoardIndexBar>&)>& done);

std::string BoardStatsPath();
