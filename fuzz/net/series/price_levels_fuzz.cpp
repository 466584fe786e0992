// Price-level replies: the day's price table stays in strictly falling price order.
#include <cstddef>
#include <cstdint>

#include "core/streams/StreamError.h"
#include "fuzz/net/series/SeriesFuzzInput.h"
#include "net/series/TickSeries.h"

// Parses one reply into a fresh series and traps on a price equal to or above the one before it.
// Levels left by a reply that ended short are checked too; other stream errors end the input
// first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CGoods goods;
  MakeFuzzGoods(goods, size > 0 && (data[0] & 1) != 0);
  CPriceLevelSeries series;
  series.owner = &goods;
  series.key = 1;
  SeriesFuzzInput in(data, size, goods.GetId());
  try {
    series.ParseReply(in.body);
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) return 0;
  }
  for (std::size_t i = 1; i < series.levels.size(); ++i)
    if (series.levels[i - 1].price <= series.levels[i].price) __builtin_trap();
  return 0;
}
