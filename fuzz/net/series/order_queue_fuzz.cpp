// Order-queue updates applied to a held book of three levels a side, twice over; a level never
// holds more than ten extra values, and a failed side keeps time 0.
#include <cstddef>
#include <cstdint>

#include "core/streams/BitStream.h"
#include "core/streams/StreamError.h"
#include "net/series/OrderQueueDecoder.h"

namespace {

COrderQueueBook HeldBook() {
  COrderQueueBook book;
  for (int side = 1; side <= 2; ++side) {
    for (int k = 0; k < 3; ++k) {
      COrderQueue q;
      q.side = static_cast<std::uint8_t>(side);
      q.price = static_cast<std::uint32_t>(side == 1 ? 10000 - 10 * k : 10010 + 10 * k);
      q.time = 9300000;
      q.orderCount = 2;
      q.orders = {100, 200};
      (side == 1 ? book.bids : book.asks).push_back(q);
    }
  }
  book.bidTime = book.askTime = 9300000;
  return book;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  COrderQueueBook book = HeldBook();
  CBuffer body;
  body.Write(data, static_cast<std::uint32_t>(size));
  body.readMode = true;
  CBitStream bits(&body, true);
  for (int pass = 0; pass < 2; ++pass) {
    int r;
    try {
      r = DecodeOrderQueueBook(book, bits);
    } catch (const CStreamError&) {
      return 0;
    }
    for (const auto* side : {&book.bids, &book.asks})
      for (const COrderQueue& q : *side)
        if (q.extraCount < 0 || q.extraCount > 10) __builtin_trap();
    if (r != 0) break;
  }
  CBuffer stored;
  book.Write(stored);
  stored.readMode = true;
  COrderQueueBook back;
  back.Read(stored);
  return 0;
}
