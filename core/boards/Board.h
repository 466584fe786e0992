#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Board class names with a meaning of their own.
inline constexpr std::string_view kSystemBoardClass = "系统板块类";
inline constexpr std::string_view kConceptBoardClass = "概念板块";
inline constexpr std::string_view kIndustryBoardClass = "行业板块";
inline constexpr std::string_view kRegionBoardClass = "地区板块";
inline constexpr std::string_view kStockPoolClass = "股票池";

// The kind of a board class: 1 system, 11 concept, 12 industry, 13 region, 14 stock pool,
// 0 any other (a user class).
int GetBoardClassKind(std::string_view className);

// The path of a board's file: Group\<class>\<name>.BLK under the program folder.
std::string GetBoardFilePath(std::string_view className, std::string_view boardName);
// The security ids of a board file; empty when the file is missing, unreadable or its length is
// not a multiple of 4.
std::vector<std::uint32_t> ReadBoardFileIds(std::string_view className, std::string_view boardName);

// A named list of stocks: a system board selected by its category mask, or a file or server
// board listing its security ids; with the sort by which its members are kept.
class CBoard {
 public:
  CBoard() = default;
  CBoard(std::uint32_t id, std::string boardClass) : boardId(id), className(std::move(boardClass)) {}
  virtual ~CBoard() = default;

  std::uint32_t GetId() const { return boardId; }
  const std::string& GetName() const { return boardName; }

  std::uint32_t boardId = 0;
  std::uint32_t categoryMask = 0;
  std::string className;
  std::string boardName;
  std::vector<std::uint32_t> stockIds;
  std::int16_t sortField = -1;       // field id; -1 none; -9999 the board's own value list
  std::uint8_t sortDirection = 0;    // 0 none, 1 ascending, 255 descending
};
