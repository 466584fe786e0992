// Quote snapshots and day bars applied to the goods record.
#include <algorithm>
#include <mutex>

#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"

namespace {

using S = CQuoteSnapshot;

CompactNumber Packed(std::uint32_t word) { return CompactNumber().SetWord(word); }

}  // namespace

void CGoods::ApplySnapshot(const CQuoteSnapshot& s, bool full) {
  std::lock_guard guard(lock);
  ClearQuote(full);
  const std::uint32_t scale = GetPriceScale();
  quoteTime = s[S::kTime];
  open = scale * s[S::kOpen];
  high = scale * s[S::kHigh];
  low = scale * s[S::kLow];
  last = scale * s[S::kLast];
  volume = Packed(s[S::kVolume]);
  amount = Packed(s[S::kAmount]);
  trades = s[S::kTrades];
  openInterest = Packed(s[S::kOpenInterest]);
  if (!IsBoard() && !IsIndex() && full) {
    if (s.IsAuction()) {
      ladderPrices[AskIndex(1)] = ladderPrices[BidIndex(1)] = scale * s[S::kAskPrice1];
      ladderVolumes[AskIndex(1)] = ladderVolumes[BidIndex(1)] = Packed(s[S::kAskVolume1]);
      if (!Packed(s[S::kAskVolume1 + 1]).IsPositive()) {
        ladderVolumes[BidIndex(2)] = Packed(s[S::kBidVolume1 - 1]);
      } else {
        ladderVolumes[AskIndex(2)] = Packed(s[S::kAskVolume1 + 1]);
      }
    } else if (IsHongKong()) {
      nominalPrice = scale * s[S::kNominalPrice];
      ladderPrices[AskIndex(1)] = scale * s[S::kAskPrice1];
      ladderPrices[BidIndex(1)] = scale * s[S::kBidPrice1];
    } else {
      const int n = !IsFutures() && levelFlag == 2 ? 10 : 5;
      for (int k = 1; k <= n; ++k) {
        const std::uint32_t price = s[S::kBidPrice1 + 1 - k];
        const CompactNumber v = Packed(s[S::kBidVolume1 + 1 - k]);
        if (price == 0 || !v.IsPositive()) break;
        ladderPrices[BidIndex(k)] = scale * price;
        ladderVolumes[BidIndex(k)] = v;
      }
      for (int k = 1; k <= n; ++k) {
        const std::uint32_t price = s[S::kAskPrice1 - 1 + k];
        const CompactNumber v = Packed(s[S::kAskVolume1 - 1 + k]);
        if (price == 0 || !v.IsPositive()) break;
        ladderPrices[AskIndex(k)] = scale * price;
        ladderVolumes[AskIndex(k)] = v;
      }
    }
  }
  innerVolume = Packed(s[S::kInnerVolume]);
  currentVolume = Packed(s[S::kCurrentVolume]);
  quoteFlag = s.QuoteFlag();
  openInterestChange = Packed(s[S::kOpenInterestChange]);
  earlierPrice = s[S::kEarlierPrice] != 0 ? scale * s[S::kEarlierPrice] : lastClose;
  if (IsHongKong() || IsFutures()) return;
  if (levelFlag == 2 || IsBoard() || IsIndex()) {
    avgBidPrice = s[S::kAverageBid];
    totalBidVolume = Packed(s[S::kTotalBid]);
    avgAskPrice = s[S::kAverageAsk];
    totalAskVolume = Packed(s[S::kTotalAsk]);
  }
  strength = static_cast<std::int32_t>(s[S::kStrength]);
  for (int b = 0; b < 2; ++b) {
    const int first = b == 0 ? S::kSizeStats1 : S::kSizeStats2;
    CTickSizeStat& stat = book.sizeStats[b];
    for (int i = 0; i < 8; ++i) stat.plain[static_cast<std::size_t>(i)] = s[first + i];
    for (int i = 0; i < 16; ++i) stat.classes[static_cast<std::size_t>(i)] = s[first + 8 + i];
  }
}

int CGoods::MakeTodayBar(CBarRecord& bar) const {
  bar = CBarRecord{};
  if (last == 0) return 0;
  const SecurityId id = GetId();
  const std::int64_t unit = GetAmountUnit();
  bar.time = CurrentMarketDate();
  bar.open = open != 0 ? open : last;
  bar.close = last;
  bar.high = std::max(high != 0 ? high : last, bar.close);
  bar.low = std::min(low != 0 ? low : last, bar.close);
  bar.trades = IsFutures() ? static_cast<std::uint32_t>(openInterest.GetValue()) : trades;
  bar.volume = CompactNumber(SharesToLots(volume.GetValue(), id)).GetWord();
  bar.amount = CompactNumber(amount.GetValue() / unit).GetWord();
  bar.innerVolume = CompactNumber(SharesToLots(innerVolume.GetValue(), id)).GetWord();
  const CTickSizeStat& stat = book.sizeStats[0];
  for (int i = 0; i < 4; ++i) {
    bar.plainSum1 += stat.plain[static_cast<std::size_t>(i)];
    bar.plainSum2 += stat.plain[static_cast<std::size_t>(4 + i)];
  }
  for (int group = 0; group < 4; ++group) {
    for (int k = 1; k <= 3; ++k) {
      const std::int64_t v = stat.Get(group, k);
      bar.classes[group * 3 + k - 1] = CompactNumber(group < 2 ? SharesToLots(v, id) : v / unit).GetWord();
    }
  }
  return 1;
}

void CGoods::ApplyDayBar(const CBarRecord& bar) {
  const SecurityId id = GetId();
  const std::int64_t shares = LotsToShares(Packed(bar.volume).GetValue(), id);
  {
    std::lock_guard guard(lock);
    if (shares <= volume.GetValue()) return;
    const std::int64_t unit = GetAmountUnit();
    open = bar.open;
    last = bar.close;
    high = bar.high;
    low = bar.low;
    if (IsFutures()) {
      openInterest = CompactNumber(bar.trades);
    } else {
      trades = bar.trades;
    }
    volume = CompactNumber(shares);
    amount = CompactNumber(Packed(bar.amount).GetValue() * unit);
    innerVolume = CompactNumber(LotsToShares(Packed(bar.innerVolume).GetValue(), id));
    CTickSizeStat& stat = book.sizeStats[0];
    stat = CTickSizeStat{};
    stat.plain[0] = bar.plainSum1;
    stat.plain[4] = bar.plainSum2;
    for (int group = 0; group < 4; ++group) {
      std::int64_t rest = group < 2 ? volume.GetValue() : amount.GetValue();
      for (int k = 1; k <= 3; ++k) {
        const std::int64_t v = Packed(bar.classes[group * 3 + k - 1]).GetValue();
        const std::int64_t value = group < 2 ? LotsToShares(v, id) : v * unit;
        stat.Set(group, k, value);
        rest -= value;
      }
      stat.Set(group, 0, rest);
    }
    changedFlag = 1;
  }
  AppendChangedGoods(this);
}

void CGoods::ApplyDailyRecords(const CDayRecord40* records, int count) {
  if (records == nullptr) return;
  const std::uint32_t today = CurrentMarketDate();
  for (int i = 0; i < count; ++i) {
    if (records[i].date != today) continue;
    {
      std::lock_guard guard(lock);
      quoteDate = records[i].date;
      quoteTime = GlobalClock().time.load();
      changedFlag = 1;
    }
    AppendChangedGoods(this);
  }
}
