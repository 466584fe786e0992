// The replies of the Level-2 statistics and lists that come in one packet: the first byte picks
// the reader — 0 the size classes (22901), 1 and 2 the largest and the cumulative cancellations
// (22501), 3 a stock's big trades (11033, raw), 4 the market's (11035, raw) — the rest is the
// reply body. The size classes' and the stock's big trades' panels show the stock the body names;
// a short, foreign or damaged body never crashes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "fuzz/support/OffscreenApp.h"
#include "level2/bigorder/BlockBigTrades.h"
#include "level2/cancel/BlockCancel.h"
#include "level2/stats/BlockTickSizeStat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  StartOffscreenApplication();
  CBuffer body;
  body.readMode = true;
  body.Write(data + 1, static_cast<uint32_t>(size - 1));
  std::uint32_t named = 0;
  if (size >= 5) std::memcpy(&named, data + 1, 4);
  try {
    switch (data[0] % 5) {
      case 0: {
        // One of a few stocks, the one the body names, so that the parse goes on past the id.
        const std::uint32_t id = 600000 + named % 64;
        if (size >= 5) std::memcpy(body.GetData(), &id, 4);
        GoodsFindOrAdd(id);
        CBlockTickSizeStat panel(nullptr);
        panel.m_nStockId = static_cast<std::int32_t>(id);
        panel.OnReply(body);
        break;
      }
      case 1:
      case 2: {
        CBlockCancel largest(nullptr);
        CBlockCancelTotal total(nullptr);
        (data[0] % 5 == 1 ? static_cast<CBlockCancel&>(largest) : total).OnReply(body);
        break;
      }
      case 3: {
        CBlockBigStock panel(nullptr);
        panel.SetStock(static_cast<int>(__builtin_bswap32(named)), nullptr);
        panel.OnReply(body);
        break;
      }
      default: {
        CBlockBigOrder panel(nullptr);
        panel.OnReply(body);
        break;
      }
    }
  } catch (const CStreamError&) {
  }
  return 0;
}
