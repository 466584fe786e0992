#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CGoods;
class CSimMarket;
class CSimQuoteRecords;

// The industry boards as the rankings of boards see them (request 25101 over the industry boards'
// category mask): a record per board, named as the board, whose index of 1000 points moves with its
// members' mean change, and a field's value over its members: amounts (-165, -166) summed, other
// fields averaged.
class CSimIndustryQuotes {
 public:
  CSimIndustryQuotes(const CSimMarket& market, CSimQuoteRecords& records);
  ~CSimIndustryQuotes();

  std::vector<std::uint32_t> Ids() const;
  // The board's record at the time; null for an id that is no industry board.
  const CGoods* Record(std::uint32_t id, int hhmmss);
  std::int64_t FieldValue(std::uint32_t id, int field, int hhmmss);

 private:
  const CSimMarket& m_market;
  CSimQuoteRecords& m_records;
  std::map<std::uint32_t, std::unique_ptr<CGoods>> m_boards;
};
