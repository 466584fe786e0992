#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/streams/CompactNumber.h"

class CBuffer;
class CGoods;

// Board class names with a meaning of their own.
inline constexpr std::string_view kSystemBoardClass = "系统板块类";
inline constexpr std::string_view kConceptBoardClass = "概念板块";
inline constexpr std::string_view kIndustryBoardClass = "行业板块";
inline constexpr std::string_view kRegionBoardClass = "地区板块";
inline constexpr std::string_view kStockPoolClass = "股票池";
inline constexpr std::string_view kUserBoardClass = "自定义板块";

// The kind of a board class: 1 system, 11 concept, 12 industry, 13 region, 14 stock pool,
// 0 any other (a user class).
int GetBoardClassKind(std::string_view className);

// The path of a board's file: Group\<class>\<name>.BLK under the program folder; empty when the
// class or board name is not a plain file name (see IsSafeBoardName).
std::string GetBoardFilePath(std::string_view className, std::string_view boardName);
// The security ids of a board file; empty when the file is missing, unreadable or its length is
// not a multiple of 4.
std::vector<std::uint32_t> ReadBoardFileIds(std::string_view className, std::string_view boardName);
// The security ids of a board file at any path, on the same terms.
std::vector<std::uint32_t> ReadBoardIdsAt(const std::string& path);

// A per-stock value of a board sorted by its own value list (sort field -9999).
struct CBoardValueItem {
  std::uint32_t id = 0;
  std::uint32_t hasValue = 0;
  double value = 0;
  std::uint32_t quoteTime = 0;  // the stock's quote time when the value was computed
  std::uint32_t reserved = 0;
};

// Sorting by the board's value list instead of a field.
inline constexpr std::int16_t kSortByValueList = -9999;
// The member list's counts and indexes are 16-bit.
inline constexpr std::size_t kMaxBoardMembers = 32767;
inline constexpr int kBoardStatCount = 24;

// A day bar of the board's own index (index points in thousandths).
struct BoardIndexBar {
  std::uint32_t date = 0;
  std::uint32_t open = 0, high = 0, low = 0, close = 0;
  std::int64_t amount = 0;
  std::int64_t volume = 0;
};

struct CKLineBar;

// The day bars of one member, ascending by date, as its day series holds them.
struct BoardMemberBars {
  const CKLineBar* bars = nullptr;
  int count = 0;
};

// A named list of stocks: a system board selected by its category mask, or a file or server
// board listing its security ids; with the sort by which its members are kept.
class CBoard {
 public:
  CBoard() = default;
  CBoard(std::uint32_t id, std::string boardClass) : boardId(id), className(std::move(boardClass)) {}
  CBoard(const CBoard& other) { *this = other; }
  // Copies everything but the board type and the size limit.
  CBoard& operator=(const CBoard& other);
  virtual ~CBoard() = default;

  std::uint32_t GetId() const { return boardId; }
  const std::string& GetName() const { return boardName; }

  // The ids from the board file (not for the system class), then Fill.
  void Load();
  // Rebuilds the member list from the mask (system class) or the ids.
  void Fill();
  // Where the record now stands; an unsorted user board gives count − 1; -1 when refused.
  int InsertGoods(CGoods* goods);
  // The former index, -1 when absent.
  int RemoveGoods(CGoods* goods);
  int IndexOf(std::uint32_t id) const;
  // The following / preceding member's id, wrapping; the id itself on an empty board; 0 when
  // the id is not a member.
  std::uint32_t NextGoods(std::uint32_t id) const;
  std::uint32_t PrevGoods(std::uint32_t id) const;
  // SaveBoardGoods of the members.
  int Save() const;
  // A system board of the numbered kind: its name and mask; the name is returned.
  std::string SetSystemType(int type);
  // The members of the boards (class, name) in turn, each record once, first place kept; the
  // record takes the first pair's class and name; the names joined with '+' are returned.
  std::string LoadUnion(std::string& name, const std::vector<std::pair<std::string, std::string>>& boards);
  // Order of two members by the sort field and direction.
  int CompareGoods(const CGoods* a, const CGoods* b, int field, int direction) const;

  // Statistics.
  CompactNumber GetStat(int index) const;
  // The name as a short string, then the 24 statistics words.
  void ReadStats(CBuffer& buffer);
  void WriteStats(CBuffer& buffer) const;
  // Order of boards in the sector grids: index -1 by name (GBK byte order); a statistic by its
  // value with ties by name ascending; direction 0 → 0 for a statistic.
  std::int8_t CompareTo(const CBoard& other, int index, int direction) const;

  // Appends the board's daily index from startDate (20030101 when not a date) to endDate, base
  // value base (points): members with float shares above 0 whose day bars dayBars gives.
  void BuildIndexBars(std::vector<BoardIndexBar>& bars, std::uint32_t startDate, std::uint32_t base,
                      std::uint32_t endDate, const std::function<BoardMemberBars(const CGoods&)>& dayBars) const;

  std::uint32_t boardId = 0;
  CompactNumber stats[kBoardStatCount];
  std::int16_t boardType = -1;
  std::uint32_t categoryMask = 0;
  std::string className;
  std::string boardName;
  std::vector<std::uint32_t> stockIds;
  std::int16_t sortField = -1;       // field id; -1 none; -9999 the board's own value list
  std::uint8_t sortDirection = 0;    // 0 none, 1 ascending, 255 descending
  std::int16_t sizeLimit = 0;        // 0 no limit
  std::vector<CGoods*> members;      // display order; not owned
  std::vector<CBoardValueItem> values;  // ascending by id

 private:
  bool IsSorted() const;
  int InsertSorted(CGoods* goods);
  const CBoardValueItem* FindValue(std::uint32_t id) const;
  void FillSorted(std::vector<CGoods*>& candidates);
};

// The day-by-day chain-linked index over member bars (the work of CBoard::BuildIndexBars).
struct BoardIndexMember {
  BoardMemberBars bars;
  double weight = 0;  // float shares × 0.0001
};
void BuildBoardIndexBars(std::vector<BoardIndexBar>& out, std::uint32_t startDate, std::uint32_t base,
                         std::uint32_t endDate, const std::vector<BoardIndexMember>& members);
