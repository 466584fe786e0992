// One quote message through DecodeFuturesQuote, full or against a previous quote from the input.
#include "fuzz/net/quotes/QuoteFuzzInput.h"
#include "net/series/QuoteDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuoteFuzzInput in(data, size);
  CGoods goods;
  goods.market = kMarketFutures;
  goods.code = 1001;
  goods.lastClose = 10000u * (in.flags >> 4);
  CBitStream bits(&in.message, true);
  CQuoteSnapshot out;
  const int r = DecodeFuturesQuote(bits, &goods, &out, in.hasPrevious ? &in.previous : nullptr);
  if (!IsQuoteResult(r)) __builtin_trap();
  return 0;
}
