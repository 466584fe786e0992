#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One next-day condition of the trading line that names a price and a volume.
struct CTradeHint {
  double price = 0;
  double volume = 0;  // hands of 100 shares
  std::int32_t textIndex = 0;
  std::int32_t reserved = 0;
};

// Candidates in order: higher price after, and within 0.0001 of the price a higher volume after.
class CTradeHintSet {
 public:
  int Insert(const CTradeHint& hint);
  const std::vector<CTradeHint>& Items() const { return m_items; }

 private:
  std::vector<CTradeHint> m_items;
};

// What the trade-condition text reads of the K-line chart.
struct TradeLineBar {
  double open = 0;
  double close = 0;
  double volume = 0;  // hands
};
struct TradeLineInput {
  std::vector<TradeLineBar> bars;
  std::vector<std::int8_t> states;    // the chart's state byte per bar
  const std::vector<double>* buyLine = nullptr;    // 买B
  const std::vector<double>* trendLine = nullptr;  // 红蓝
};

// Which next-day prices and volumes make the trading line signal a sale or a purchase; empty
// before bar 59.
std::string DescribeTradeConditions(const TradeLineInput& input, std::int16_t barIndex);
