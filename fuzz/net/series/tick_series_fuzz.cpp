// Replies of the windowed series (trades, part orders, snapshot ticks, orders): framing, window
// and decoder. Selector: bits 0-1 the kind, bit 2 index futures, bit 3 a second reply of the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/streams/StreamError.h"
#include "fuzz/net/series/SeriesFuzzInput.h"
#include "net/series/TickSeries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CGoods goods;
  MakeFuzzGoods(goods, size > 0 && (data[0] & 4) != 0);
  std::unique_ptr<CTickSeries> series;
  switch (size > 0 ? data[0] & 3 : 0) {
    case 0: series = std::make_unique<CTradeSeries>(); break;
    case 1: series = std::make_unique<CGoodsSeries22703>(); break;
    case 2: series = std::make_unique<CSnapshotTickSeries>(); break;
    default: series = std::make_unique<COrderSeries>(); break;
  }
  series->owner = &goods;
  series->key = 1;
  for (int pass = 0; pass < ((size > 0 && (data[0] & 8) != 0) ? 2 : 1); ++pass) {
    SeriesFuzzInput in(data, size, goods.GetId());
    try {
      series->ParseReply(in.body);
    } catch (const CStreamError& e) {
      if (!e.IsShortData()) return 0;
    }
    const CTickStore& w = series->WindowStore();
    if (w.start < 0 || w.start > w.end || w.end > CTickStore::kMaxRecords) __builtin_trap();
    if (w.writePos > w.Capacity()) __builtin_trap();
  }
  return 0;
}
