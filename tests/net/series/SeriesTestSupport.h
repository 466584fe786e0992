#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/ChangedGoods.h"
#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "core/util/Date.h"
#include "tools/quotesim/codec/SeriesEncoder.h"

namespace seriestest {

// Counts the change notices and keeps the listed records.
class RecordingPoster : public CStocksChangedPoster {
 public:
  RecordingPoster() {
    TakeChangedGoods();
    SetStocksChangedPoster(this);
  }
  ~RecordingPoster() override { SetStocksChangedPoster(nullptr); }
  void PostStocksChanged() override { ++posts; }
  // The records listed since the last call.
  std::vector<CGoods*> Take() { return TakeChangedGoods(); }

  int posts = 0;
};

// Shanghai 600000: two-decimal prices, price scale 10.
inline void MakeShare(CGoods& goods, std::uint32_t code = 600000) {
  goods.market = kMarketShanghai;
  goods.code = code;
}

// n trades three seconds apart from 09:30:00, price 10.00, 100 shares each.
inline std::vector<CTradeRecord> SampleTrades(int n, std::uint32_t firstNumber = 1) {
  std::vector<CTradeRecord> v;
  for (int i = 0; i < n; ++i) {
    CTradeRecord r{};
    r.time = AddSecondsToTime(93000, 3 * i);
    r.price = 10000 + 10 * static_cast<std::uint32_t>(i % 7);
    r.volume = 100 * static_cast<std::uint32_t>(1 + i % 5);
    r.tradeNumber = firstNumber + static_cast<std::uint32_t>(i);
    r.sequence = 1;
    r.side = static_cast<std::int8_t>(i % 2);
    v.push_back(r);
  }
  return v;
}

// A trade reply body: the id, the window and the records.
inline void TradeReply(CBuffer& body, std::uint32_t id, const SeriesEncode::Window& w,
                       const std::vector<CTradeRecord>& records, std::uint32_t scale = 10) {
  body.WriteInt(id);
  {
    CBitStream bits(&body, false);
    SeriesEncode::WindowHead(bits, w, false);
    if (!records.empty()) SeriesEncode::Trades(bits, records, scale);
  }
  body.readMode = true;
}

}  // namespace seriestest
