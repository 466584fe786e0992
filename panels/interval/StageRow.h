#pragma once

#include <cstdint>
#include <string>

class CGoods;
struct CKLineBar;

// One stock's figures over a span of day bars, a row of the interval statistics dialog.
struct CStageRow {
  std::uint32_t id = 0;
  std::string name;
  std::int64_t shares = 0;  // circulating shares; an index's stored figure × 100
  double earnings = 0;      // per share
  double open = 0, high = 0, low = 0, close = 0;
  double volume = 0, amount = 0;
  double indexChange = 0;  // of the market's reference index over the span, a ratio
  double base = 0;         // the close before the span, or its first bar's open at the first stored bar
};

inline constexpr int kStageColumns = 14;

// The change of a reference index over [from, to]: last close / base − 1, 0 without both.
double StageReferenceChange(const CKLineBar* bars, int count, std::uint32_t from, std::uint32_t to);
// The row of a stock over the bars inside [from, to]; false when none lies there.
bool BuildStageRow(CGoods& goods, const CKLineBar* bars, int count, std::uint32_t from, std::uint32_t to,
                   double shanghaiChange, double shenzhenChange, CStageRow& row);
// The text of a row's column (0 code … 13 largest fall); empty where there is nothing to show.
std::string StageRowText(const CStageRow& row, int column);
// The list order of two rows by a column's text: columns 0 and 1 as text, the others as numbers;
// direction 1 larger values first, 3 smaller first; equal texts compare 0.
int CompareStageTexts(const std::string& a, const std::string& b, int column, int direction);
