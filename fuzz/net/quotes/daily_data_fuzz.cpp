// Daily-data messages: the flags byte picks the form and the skip flag.
#include "fuzz/net/quotes/QuoteFuzzInput.h"
#include "net/series/DailyDataDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuoteFuzzInput in(data, size);
  CGoods goods;
  goods.lastClose = 10000;
  CBitStream bits(&in.message, true);
  int r;
  switch (((in.flags >> 1) & 3) % 3) {
    case 0: r = DecodeDailyDataShort(bits, &goods); break;
    case 1: r = DecodeDailyData(bits, &goods, (in.flags & 0x10) != 0); break;
    default: r = DecodeFuturesDailyData(bits, &goods); break;
  }
  if (r != 0 && r != -2 && r != -5) __builtin_trap();
  return 0;
}
