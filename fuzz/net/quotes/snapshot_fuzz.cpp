// Quote messages of one record in a row through DecodeSnapshot, each followed by detail values,
// as a snapshot reply carries them. The flags byte picks the market.
#include "fuzz/net/quotes/QuoteFuzzInput.h"
#include "net/series/SnapshotDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuoteFuzzInput in(data, size);
  CGoods goods;
  goods.market = static_cast<std::uint8_t>(((in.flags >> 1) & 7) % 6);
  goods.code = goods.market == kMarketShanghai ? 600000 : 1;
  goods.lastClose = 10000;
  goods.levelFlag = (in.flags & 0x10) != 0 ? 2 : 1;
  if (in.hasPrevious) goods.lastSnapshot = in.previous;
  for (int i = 0; i < 4 && in.message.GetSize() > 0; ++i) {
    CBitStream bits(&in.message, true);
    if (!IsQuoteResult(DecodeSnapshot(goods, bits, (in.flags & 0x20) != 0))) __builtin_trap();
    try {
      ReadQuoteDetail(goods, in.message);
    } catch (const CStreamError&) {
      break;
    }
    if (goods.detail != nullptr && goods.detail->valueCount > 10) __builtin_trap();
  }
  return 0;
}
