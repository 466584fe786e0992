/*
 * Describes the statistics columns of a board and reads, writes and compares their values. One
 * index selects both the entry in kBoardFields and the one in CBoard's stats, so the two orders
 * must stay the same. ReadStats and WriteStats share one layout, the name followed by the
 * statistics in index order, and must change together.
 */
#include "core/boards/BoardStats.h"

#include <array>

#include "core/boards/Board.h"
#include "core/streams/Buffer.h"
#include "platform/base/Encoding.h"

namespace {

struct BoardField {
  const char* name;
  int displayClass;
};

constexpr std::array<BoardField, kBoardStatCount> kBoardFields = {{
    {"总市值", 22},   {"流通市值", 22}, {"成交量", 2},    {"成交额", 3},    {"平均股本", 2},  {"平均流通", 2},
    {"市盈率", 15},   {"每股收益", 21}, {"每股公积", 21}, {"每股净资", 21}, {"涨跌幅", 6},    {"5日涨跌", 6},
    {"换手率", 16},   {"5日换手", 16},  {"强弱", 5},      {"股票数量", 14}, {"上涨家数", 12}, {"下跌家数", 13},
    {"当日强势", 19}, {"5日强势", 19},  {"当日弱势", 19}, {"5日弱势", 19},  {"主力净买", 33}, {"5日净买", 33},
}};

bool InRange(int index) { return index >= 0 && index < kBoardStatCount; }

int CompareNames(const std::string& a, const std::string& b) {
  // Names are ordered by their GBK bytes, which puts the common Chinese characters in pinyin
  // order; UTF-8 bytes would not.
  const int c = Utf8ToGbk(a).compare(Utf8ToGbk(b));
  return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

}  // namespace

std::string GetBoardFieldName(int index) { return InRange(index) ? kBoardFields[index].name : "名称"; }

int GetBoardFieldDisplayClass(int index) { return InRange(index) ? kBoardFields[index].displayClass : 0; }

int GetBoardFieldWidth(int) { return 8; }

CompactNumber CBoard::GetStat(int index) const { return InRange(index) ? stats[index] : CompactNumber(); }

void CBoard::ReadStats(CBuffer& buffer) {
  buffer.ReadString(boardName);
  for (CompactNumber& s : stats) s = buffer.ReadCompact();
}

void CBoard::WriteStats(CBuffer& buffer) const {
  buffer.WriteString(boardName);
  for (const CompactNumber& s : stats) buffer.WriteInt(s.GetWord());
}

std::int8_t CBoard::CompareTo(const CBoard& other, int index, int direction) const {
  // Sorting by name through index -1 ignores the direction, so it has to come before the test for
  // direction 0.
  if (index == -1) return static_cast<std::int8_t>(CompareNames(boardName, other.boardName));
  if (direction == 0) return 0;
  if (InRange(index)) {
    const std::int64_t a = stats[index].GetValue();
    const std::int64_t b = other.stats[index].GetValue();
    if (a > b) return static_cast<std::int8_t>(direction);
    if (a < b) return static_cast<std::int8_t>(-direction);
    // Equal values fall back to the name in ascending order, whichever way the column is sorted.
    return static_cast<std::int8_t>(CompareNames(boardName, other.boardName));
  }
  return static_cast<std::int8_t>(CompareNames(boardName, other.boardName) * (direction > 0 ? 1 : -1));
}
