/*
 * Moves the statistics of the global board list to and from a binary file, and builds daily
 * indices from a separate text list of boards. Loading and saving go through a CBuffer and share
 * one layout, so the two loops must change together. The index builder works on temporary boards
 * and passes its results to a callback.
 */
#include "app/stores/BoardStats.h"

#include <cstdio>
#include <fstream>

#include "core/boards/BoardList.h"
#include "app/stores/StoreFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

std::string BoardStatsPath() { return NativePath(JoinPath(GetProgramFolder(), "L2Data/Group2.dat")); }

void LoadBoardStats() {
  CBuffer buffer;
  LoadStoreFile(buffer, BoardStatsPath());
  // A missing or empty file leaves the board list as it is.
  if (buffer.GetSize() == 0) return;
  try {
    buffer.ReadShort();  // the version does not change the layout
    const std::uint32_t count = buffer.ReadInt();
    for (std::uint32_t i = 0; i < count; ++i) {
      // The id comes before the statistics because the board must be found before it can parse its
      // own part of the stream.
      CBoard* board = BoardList().BlockFindOrAdd(buffer.ReadInt());
      board->ReadStats(buffer);
    }
  } catch (const CStreamError&) {
    // A short file keeps the boards read so far.
  }
}

void SaveBoardStats() {
  CBuffer buffer;
  buffer.Reserve(4096);
  buffer.WriteShort(kBoardStatsVersion);
  buffer.WriteInt(static_cast<std::uint32_t>(BoardList().GetCount()));
  BoardList().ForEach([&](const CBoard& board) {
    buffer.WriteInt(board.GetId());
    board.WriteStats(buffer);
  });
  CreateFolder(JoinPath(GetProgramFolder(), "L2Data"));
  buffer.SaveFile(BoardStatsPath());
}

void CopyBoardList(std::vector<CBoard*>& boards) {
  boards.clear();
  BoardList().ForEach([&](const CBoard& board) { boards.push_back(const_cast<CBoard*>(&board)); });
}

int BuildBoardIndexes(std::uint32_t endDate, const std::function<BoardMemberBars(const CGoods&)>& dayBars,
                      const std::function<void(const CBoard&, const std::vector<BoardIndexBar>&)>& done) {
  std::ifstream in(NativePath(JoinPath(GetProgramFolder(), "L2Data/NewPK.txt")), std::ios::binary);
  int built = 0;
  for (std::string line; std::getline(in, line);) {
    // The stream is binary, so a CRLF line still ends in '\r' here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    long kind = 0, code = 0;
    char name[256] = {};
    // A line that lacks one of the three fields is skipped and not counted. %255s leaves room for
    // the terminator in name[256] and stops at white space.
    if (std::sscanf(line.c_str(), "%ld %ld %255s", &kind, &code, name) != 3) continue;
    const char* className = kind == 2 ? "行业板块" : kind == 3 ? "地区板块" : "概念板块";
    CBoard board(static_cast<std::uint32_t>(code), className);
    board.boardName = GbkToUtf8(name);
    board.Load();
    std::vector<BoardIndexBar> bars;
    board.BuildIndexBars(bars, 20030101, 1000, endDate, dayBars);
    // board and bars last for one pass of the loop, so done must copy what it wants to keep.
    if (done) done(board, bars);
    ++built;
  }
  return built;
}
