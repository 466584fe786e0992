// The readers of the goods data files: fundamentals, dividends, screening results and the
// order-queue book. The first byte picks the reader; a short or damaged file never crashes.
#include <cstddef>
#include <cstdint>

#include "core/goods/Dividends.h"
#include "core/goods/Fundamentals.h"
#include "core/goods/OrderQueue.h"
#include "core/streams/Buffer.h"
#include "core/util/SmallRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  CBuffer b;
  b.readMode = true;
  b.Write(data + 1, static_cast<uint32_t>(size - 1));
  switch (data[0] % 4) {
    case 0: {
      CJbmTable t;
      t.Read(b);
      CBuffer out;
      t.Write(out);
      break;
    }
    case 1: {
      CFhspTable t;
      t.Read(b);
      std::vector<FhspRecord> events;
      t.GetGoodsRecords(600000, events);
      for (const FhspRecord& r : events) (void)r.GetText();
      break;
    }
    case 2: {
      std::vector<CIdValueRecord> hits;
      ReadScreeningResults(b, hits);
      break;
    }
    default: {
      COrderQueueBook book;
      try {
        book.Read(b);
      } catch (const CStreamError&) {
      }
      break;
    }
  }
  return 0;
}
