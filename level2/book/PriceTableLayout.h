#pragma once

#include <cstdint>
#include <vector>

#include "level2/records/QueueRecords.h"

// The maxima of the day's price levels that size the price table's columns.
struct CPriceTableMaxima {
  std::uint32_t highestPrice = 0;
  std::uint32_t highestCount = 0;  // tenths of a trade
  std::int64_t highestVolume = 0;
  std::int64_t highestAverage = 0;  // volume × 10 / count
};
CPriceTableMaxima PriceTableMaxima(const std::vector<CPriceLevel>& levels);

// The widths measured for the columns, in pixels.
struct CPriceTableWidths {
  int title = 0;    // "分价表" + 5
  int price = 0;    // the highest price + 2
  int volume = 0;   // the highest volume in lots
  int percent = 0;  // the highest share of the day's volume + 4
  int number = 0;   // the row number of the last level + 1
};

// The columns: right edges relative to the body left, and the form.
struct CPriceTableColumns {
  bool narrow = true;
  int edges[5] = {};
};
// The full form when eight of the widest column fit into the body strictly, else the compact one.
CPriceTableColumns PriceTableColumns(const CPriceTableWidths& w, int bodyWidth);

// Trades in tenths as shown: rounded to whole trades.
inline std::int64_t TradeCountShown(std::uint32_t tenths) { return (static_cast<std::int64_t>(tenths) + 5) / 10; }
