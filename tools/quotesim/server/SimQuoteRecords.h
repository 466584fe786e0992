#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CGoods;
class CSimMarket;

// The market's stock records as the terminal would hold them at a time of day, made when first
// asked for and brought to the time once per second: the rankings and board statistics compute
// their fields with the terminal's own field code.
class CSimQuoteRecords {
 public:
  explicit CSimQuoteRecords(const CSimMarket& market);
  ~CSimQuoteRecords();
  CSimQuoteRecords(const CSimQuoteRecords&) = delete;
  CSimQuoteRecords& operator=(const CSimQuoteRecords&) = delete;

  // The record of the security at its place in the market's list.
  CGoods& At(std::size_t place, int hhmmss);
  // The record of a security id; null when the market has none.
  CGoods* Find(std::uint32_t id, int hhmmss);
  const CSimMarket& Market() const { return m_market; }

 private:
  const CSimMarket& m_market;
  std::vector<std::unique_ptr<CGoods>> m_records;
  std::vector<int> m_times;
};
