#include "tools/quotesim/server/SimSnapshotParts.h"

#include "core/goods/Goods.h"
#include "core/goods/SecurityId.h"
#include "core/streams/BitStream.h"
#include "tools/quotesim/codec/DailyDataEncoder.h"
#include "tools/quotesim/market/SimClock.h"
#include "tools/quotesim/market/SimHash.h"
#include "tools/quotesim/market/SimMarket.h"

namespace {

// The opening auction takes the quarter of an hour before the first trade.
constexpr int kAuctionSeconds = 15 * 60;

enum SimPhase : std::int8_t { kBeforeOpen = 0, kOpeningAuction = 1, kContinuous = 2, kClosed = 7 };

std::int8_t PhaseAt(const CSimClock& clock, int hhmmss) {
  if (clock.Locate(hhmmss).minute < 0)
    return HhmmssToSeconds(clock.StepTime(0, 0)) - HhmmssToSeconds(hhmmss) <= kAuctionSeconds ? kOpeningAuction
                                                                                               : kBeforeOpen;
  return clock.NextChange(hhmmss) < 0 && !clock.IsTrading(hhmmss) ? kClosed : kContinuous;
}

// The fund kind letter: ETFs, listed open-ended funds, closed-end funds.
char FundLetter(std::uint32_t code) {
  if (code / 10000 == 51 || code / 1000 == 159) return 'E';
  if (code / 10000 == 16) return 'L';
  return 'C';
}

}  // namespace

CSimStatus SimStatusAt(const CSimMarket& market, const CSimSecurity& s, int hhmmss) {
  CSimStatus status;
  // One share in four may be bought on margin and sold short.
  if (s.simClass == SimClass::kShare && simhash::Below(simhash::Hash(market.Seed(), s.id, 0x5354), 4) == 0)
    status.letters[1] = 'A';
  if (s.simClass == SimClass::kFund) status.letters[3] = FundLetter(s.code);
  status.phase = PhaseAt(market.ClockOf(s.market), hhmmss);
  return status;
}

void AppendSimDailyData(CBuffer& out, const CSimMarket& market, const CSimSecurity& s) {
  CGoods goods;
  market.FillGoods(goods, s.id);
  out.Write(goods.name, sizeof goods.name);
  out.WriteString(goods.englishName);
  out.WriteInt(goods.lastClose);
  out.WriteInt(goods.reserved1);
  CBitStream bits(&out, false);
  if (s.market == kMarketFutures) {
    EncodeFuturesDailyData(bits, goods, s.priceScale);
  } else {
    EncodeDailyDataShort(bits, goods, s.priceScale);
  }
}

void AppendSimStatus(CBuffer& out, const CSimStatus& status) {
  out.Write(status.letters.data(), 4);
  out.WriteByte(static_cast<std::uint8_t>(status.phase));
}
