#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/goods/TickSizeStat.h"

class CBuffer;

// One price level of one side of the order book with its queue of orders.
struct COrderQueue {
  struct Mark {
    std::int32_t volume = 0;
    std::uint32_t code = 0;  // 3 bits
  };

  std::uint32_t time = 0;  // HHMMSS × 100 + hundredths
  std::uint32_t price = 0;
  std::uint8_t side = 0;  // 1 bid, 2 ask
  std::int32_t orderCount = 0;
  std::vector<std::uint32_t> orders;  // volumes in queue order
  std::uint8_t hasDetail = 0;
  std::int32_t detailA = 0, detailB = 0, detailC = 0;
  std::int32_t extraCount = 0;
  std::int32_t extra[10] = {};
  std::vector<Mark> marks;
};

// The order queues of one stock, best price first on both sides (bids falling, asks rising),
// and its order-size statistics.
class COrderQueueBook {
 public:
  std::int32_t updateCounter = 0;
  std::vector<COrderQueue> bids;
  std::uint32_t bidTime = 0;
  std::vector<COrderQueue> asks;
  std::uint32_t askTime = 0;
  CTickSizeStat sizeStats[2];
  CSizeDistRecord sizeDists[2];

  void Clear();
  // Looks in the bids, then in the asks.
  bool FindQueue(std::uint32_t price, COrderQueue& out) const;
  // Inserts the level in its side's order; a level whose price is present is dropped.
  bool InsertLevel(COrderQueue level);

  void Write(CBuffer& buffer) const;
  // Replaces the contents; a short buffer throws the stream's error with what was read kept.
  void Read(CBuffer& buffer);
};
