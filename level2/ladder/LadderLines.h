#pragma once

#include <cstdint>
#include <vector>

#include "level2/records/QueueRecords.h"

class CGoods;

// The price ladders of the two matrices: one block of lines per price step between the ends of
// the prices of interest, top price first.
namespace ladder {

// The price step: 1 (0.001 yuan, a tenth of a point for index futures) for a price format other
// than 0, else 10 (0.01 yuan).
int PriceStep(int priceFormat);
// An average bid or ask price as the ladder marks it: on the 0.01 yuan grid when the price
// format is 0.
std::uint32_t RoundToStep(std::uint32_t price, int priceFormat);

// The ends of the prices of interest before they are snapped to the grid of ten steps. A price of
// 0 counts as unknown (the day's high and low before the first trade, a side without orders):
// each end is the highest or lowest of the known candidates, and the previous close when none is
// known.
struct CLadderEnds {
  std::uint32_t high = 0;
  std::uint32_t low = 0;
};
// The queue matrix: the day's high and low, the average ask and bid, the tenth ask and bid and
// both ends of the book's queues on each side.
CLadderEnds QueueLadderEnds(const CGoods& goods, const COrderQueueBook* book);
// The order-book matrix: the day's high and low and the average ask and bid.
CLadderEnds DepthLadderEnds(const CGoods& goods);

// The queue of a price in the book (bids first, then asks), or null.
const COrderQueue* FindQueue(const COrderQueueBook& book, std::uint32_t price);

// One display line of the queue matrix: offset -1 a single line without orders, n >= 0 the
// queue line that starts at queue cell n.
struct CLadderLine {
  std::uint32_t price = 0;
  std::int16_t offset = -1;
};
// The lines of one price step.
struct CLadderRow {
  std::uint32_t price = 0;
  std::int32_t firstLine = 0;
  std::int32_t endLine = 0;
};

// The lines of the queue matrix from the top price down.
struct CQueueLadder {
  std::uint32_t top = 0;
  std::uint32_t bottom = 0;
  std::vector<CLadderRow> rows;
  std::vector<CLadderLine> lines;

  // Top and bottom on the grid of ten steps (the lines are emptied).
  void SetRange(const CGoods& goods, const COrderQueueBook& book);
  // oneLinePerPrice: only the first line of each queue; singleWithoutContent: a queue sent
  // without its orders takes one empty line.
  void Build(const CGoods& goods, const COrderQueueBook& book, int cellsPerLine, bool oneLinePerPrice,
             bool singleWithoutContent);
  void Clear();
  // The first line of the price, or -1.
  int FindLine(std::uint32_t price) const;
  // The price step of the price, or null.
  const CLadderRow* FindRow(std::uint32_t price) const;
};

// The top and bottom of the order-book matrix in price steps: row r shows (top - r) × step.
struct CDepthRange {
  std::int32_t top = 0;
  std::int32_t bottom = 0;
};
CDepthRange DepthLadderRange(const CGoods& goods);

// The highest volume among the levels and the highest of the stock's twenty ladder volumes.
std::int64_t HighestLevelVolume(const std::vector<CPriceLevel>& levels);
std::int64_t HighestLadderVolume(const CGoods& goods);

}  // namespace ladder
