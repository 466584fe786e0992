#pragma once

#include <cstdint>
#include <vector>

#include "core/streams/Buffer.h"

class CSimMarket;

// Request 26301 (u8 state, u32 date): with a state other than 1 the signal dates, the last five
// trading days before the trading date (u8 flags 0, i16 n, n × u32 yyyymmdd); with state 1 and one
// of those dates, the lists of that day from the day bars of the A shares, packed in parts; an
// empty body (the terminal holds its lists) is not answered. The lists: the six industries that rose most (the value: how many of their stocks rose 2 % or
// more), in each the five stocks that rose most (the value: the change in hundredths of a percent)
// and the three with the largest amount.
class CSimFocusAnswers {
 public:
  static constexpr int kDates = 5;
  static constexpr int kSectors = 6;
  static constexpr int kStocksPerSector = 5;
  static constexpr int kCapitalPerSector = 3;

  explicit CSimFocusAnswers(const CSimMarket& market) : m_market(market) {}

  std::vector<CBuffer> Answer(CBuffer& body);
  std::vector<std::uint32_t> SignalDates() const;
  // The unpacked lists of a date; empty for another date.
  CBuffer Lists(std::uint32_t date) const;

 private:
  const CSimMarket& m_market;
};
