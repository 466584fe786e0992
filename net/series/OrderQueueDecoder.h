#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/OrderQueue.h"

class CBitStream;

// Applies one order-queue update to the book. Results: 0; −3 when the update was made against
// another state of a side (its base time differs) or inserts a level without its queue; −5 when
// a side's check byte differs; −2 when the stream ran short. A side that fails keeps time 0, so
// that only a full update (base 0) applies to it until one arrives.
int DecodeOrderQueueBook(COrderQueueBook& book, CBitStream& bits);

// The extra values of level 0's detail block as an update carried them (more than the ten held
// values may come).
struct COrderQueueDetailRead {
  int extraCount = 0;
  std::int32_t extra[15] = {};
};

// The 8-bit check of one side after an update: its time, then each level's price, time, order
// count, number and volumes of its orders (with the detail bit, up to the first level without
// detail), and level 0's detail block, whose extra values are taken from `read` when the update carried them (else
// null: the held ones).
std::uint8_t OrderQueueSideChecksum(std::uint32_t time, const std::vector<COrderQueue>& levels, bool detail,
                                    const COrderQueueDetailRead* read);
