#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/boards/Board.h"
#include "formula/IndLineDesc.h"
#include "panels/interval/IntervalStat.h"
#include "platform/base/Geometry.h"

class CBuffer;

// Column kinds of the quote grid.
inline constexpr std::uint16_t kColumnField = 0;
inline constexpr std::uint16_t kColumnIndicator = 1;
inline constexpr std::uint16_t kColumnInterval = 2;

// The grid's columns, rows and field ids with a meaning of their own.
inline constexpr int kMaxGridColumns = 100;
inline constexpr std::int16_t kGridNameField = -1;
inline constexpr std::int16_t kFieldComputed = -9999;
inline constexpr std::int16_t kFieldDeleteIcon = -9998;
inline constexpr std::int16_t kFieldAlarmIcon = -9997;
inline constexpr std::int16_t kFieldNoteIcon = -9995;
inline constexpr std::int16_t kFieldAddIcon = -9994;

// One column of the quote grid: a quote field, or a computed value whose list the computing
// worker fills under the value lock.
class CGridEntry {
 public:
  CGridEntry() = default;
  CGridEntry(const CGridEntry& other) { *this = other; }
  CGridEntry& operator=(const CGridEntry& other);

  bool IsComputed() const { return m_nKind == kColumnIndicator || m_nKind == kColumnInterval; }
  bool IsIcon() const;
  // The header text: empty for a quote field (the cell draws the field's name).
  std::string GetHeaderText(int index) const;
  // The header tip's description: the indicator line's text, the interval's caption or empty.
  std::string GetDescription() const;
  const std::string& IndicatorName() const { return m_indLine.m_ind.m_strName; }
  // The value computed for a stock: false when none is valid; stale when it was computed at
  // another quote time than quoteTime.
  bool FindValue(std::uint32_t stockId, double& value) const;
  bool FindValue(std::uint32_t stockId, std::uint32_t quoteTime, double& value, bool& stale) const;
  // Stores a computed record in its sorted place, replacing the stock's earlier one.
  void StoreValue(const CBoardValueItem& item);

  std::uint16_t m_nKind = kColumnField;
  std::int16_t m_nFieldId = kGridNameField;
  std::uint16_t m_nWidth = 8;
  std::int16_t m_nLeft = 0;
  std::int16_t m_nRight = 0;
  std::int32_t m_bVisible = 1;
  std::string m_strDisplayName;
  CIndLineDesc m_indLine;  // kind 1
  CIntervalStat m_interval;  // kind 2
  mutable std::mutex m_valueLock;
  std::vector<CBoardValueItem> m_values;  // ascending by stock id
  std::string m_strGroupTitle;
};

// One row of the grid on screen.
struct CGridRow {
  CRect rect;
  std::int32_t stockId = 0;
  double values[kMaxGridColumns] = {};
  std::uint8_t flags[kMaxGridColumns];  // bit 0 a value is present, bit 1 it is stale
  std::uint16_t index = 0;
  std::uint16_t number = 1;
  // What the row shows on screen: the key of its own state (0 unknown), each cell's value and the
  // bounds of what its drawing changed there, and during a repaint of changed cells, which are
  // drawn again.
  mutable std::uint64_t shownKey = 0;
  mutable std::int64_t shown[kMaxGridColumns] = {};
  mutable CRect inked[kMaxGridColumns] = {};
  mutable std::uint8_t dirty[kMaxGridColumns] = {};
  mutable bool dirtyRow = false;
  CGridRow() {
    for (std::uint8_t& f : flags) f = 2;
  }
};
