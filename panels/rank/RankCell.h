#pragma once

#include <cstdint>
#include <string>

#include "core/boards/Board.h"

// One top-ten list of a ranking grid: a board's stocks ranked by one field in one direction, as
// the server keeps it live (locally ranked from the board until the first reply).
struct CRankCell {
  static constexpr int kMaxRows = 10;

  // Rows from the cell's local board: at most ten, each with the sort field's value.
  void FillFromBoard();
  // Sets the ranking value of the row with that stock; false when no row has it (an update
  // never adds a row).
  bool UpdateValue(std::int32_t id, std::int64_t value);

  std::string caption;
  CBoard board;  // scope, sort field and direction, size limit 10
  std::int16_t rowCount = 0;
  std::int32_t stockIds[kMaxRows] = {};
  std::int64_t values[kMaxRows] = {};
};
