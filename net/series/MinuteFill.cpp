#include "net/series/MinuteFill.h"

#include <algorithm>

#include "core/goods/Goods.h"

namespace {

std::vector<CTrendRecord>::iterator LowerBound(std::vector<CTrendRecord>& trend, std::uint16_t time) {
  return std::lower_bound(trend.begin(), trend.end(), time,
                          [](const CTrendRecord& r, std::uint16_t t) { return r.time < t; });
}

}  // namespace

bool InsertTrendSorted(std::vector<CTrendRecord>& trend, const CTrendRecord& record) {
  auto it = LowerBound(trend, record.time);
  if (it != trend.end() && it->time == record.time) return false;
  trend.insert(it, record);
  return true;
}

void UpsertTrend(std::vector<CTrendRecord>& trend, const CTrendRecord& record) {
  auto it = LowerBound(trend, record.time);
  if (it != trend.end() && it->time == record.time) {
    *it = record;
  } else {
    trend.insert(it, record);
  }
}

void CTrendFill::FeedSnapshots(std::vector<CTrendRecord>& trend, const std::vector<CHistoryMinuteRecord>& records) {
  if (records.empty()) return;
  last_ = CHistoryMinuteRecord{};
  for (const CHistoryMinuteRecord& r : records) {
    if ((static_cast<std::int32_t>(r.volume << 3) >> 3) > 0) FeedSnapshot(trend, r);
  }
  const int close = GetCloseTime(goods_.GetId());
  if (last_.time != 0 && last_.time < close) {
    CHistoryMinuteRecord flat;
    flat.time = static_cast<std::uint16_t>(close);
    flat.open = flat.high = flat.low = flat.close = last_.close;
    if (goods_.IsFutures()) flat.trades = last_.trades;
    FeedSnapshot(trend, flat);
  }
}

void CTrendFill::FeedSnapshot(std::vector<CTrendRecord>& trend, const CHistoryMinuteRecord& s) {
  if (s.time == 0) return;
  const unsigned market = goods_.market;
  const int m = TimeToMinute(s.time, market);
  const bool fed = last_.time != 0;
  const std::uint32_t lastPrice = fed ? last_.close : goods_.GetRefPrice();
  for (int i = fed ? TimeToMinute(last_.time, market) + 1 : 0; i < m; ++i) {
    CTrendRecord r;
    r.time = static_cast<std::uint16_t>(MinuteToTime(i, market));
    r.price = lastPrice;
    r.averagePrice = last_.averagePrice;
    r.secondPrice = last_.secondPrice;
    r.thirdPrice = last_.thirdPrice;
    r.packed1[0] = last_.packed1[0];
    r.packed1[1] = last_.packed1[1];
    r.value = last_.value;
    r.counts[0] = last_.counts[0];
    r.counts[1] = last_.counts[1];
    if (goods_.IsFutures()) r.trades = last_.trades;
    UpsertTrend(trend, r);
  }
  CTrendRecord r;
  r.time = static_cast<std::uint16_t>(MinuteToTime(m, market));
  r.price = s.close;
  r.volume = s.volume;
  r.amount = s.amount;
  r.trades = s.trades;
  r.averagePrice = s.averagePrice;
  r.secondPrice = s.secondPrice != 0 ? s.secondPrice : last_.secondPrice != 0 ? last_.secondPrice : lastPrice;
  r.thirdPrice = s.thirdPrice != 0 ? s.thirdPrice : last_.thirdPrice != 0 ? last_.thirdPrice : lastPrice;
  r.packed1[0] = s.packed1[0];
  r.packed1[1] = s.packed1[1];
  r.sizeStats[0] = s.sizeStats[0];
  r.sizeStats[1] = s.sizeStats[1];
  for (int i = 0; i < 4; ++i) r.packed2[i] = s.packed2[i];
  r.value = s.value;
  r.counts[0] = s.counts[0];
  r.counts[1] = s.counts[1];
  UpsertTrend(trend, r);
  last_ = s;
}
