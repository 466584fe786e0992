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
  m_last = CHistoryMinuteRecord{};
  for (const CHistoryMinuteRecord& r : records) {
    if ((static_cast<std::int32_t>(r.volume << 3) >> 3) > 0) FeedSnapshot(trend, r);
  }
  const int close = GetCloseTime(m_goods.GetId());
  if (m_last.time != 0 && m_last.time < close) {
    CHistoryMinuteRecord flat;
    flat.time = static_cast<std::uint16_t>(close);
    flat.open = flat.high = flat.low = flat.close = m_last.close;
    if (m_goods.IsFutures()) flat.trades = m_last.trades;
    FeedSnapshot(trend, flat);
  }
}

void CTrendFill::FeedSnapshot(std::vector<CTrendRecord>& trend, const CHistoryMinuteRecord& s) {
  if (s.time == 0) return;
  const unsigned market = m_goods.market;
  const int m = TimeToMinute(s.time, market);
  const bool fed = m_last.time != 0;
  const std::uint32_t lastPrice = fed ? m_last.close : m_goods.GetRefPrice();
  for (int i = fed ? TimeToMinute(m_last.time, market) + 1 : 0; i < m; ++i) {
    CTrendRecord r;
    r.time = static_cast<std::uint16_t>(MinuteToTime(i, market));
    r.price = lastPrice;
    r.averagePrice = m_last.averagePrice;
    r.secondPrice = m_last.secondPrice;
    r.thirdPrice = m_last.thirdPrice;
    r.packed1[0] = m_last.packed1[0];
    r.packed1[1] = m_last.packed1[1];
    r.value = m_last.value;
    r.counts[0] = m_last.counts[0];
    r.counts[1] = m_last.counts[1];
    if (m_goods.IsFutures()) r.trades = m_last.trades;
    UpsertTrend(trend, r);
  }
  CTrendRecord r;
  r.time = static_cast<std::uint16_t>(MinuteToTime(m, market));
  r.price = s.close;
  r.volume = s.volume;
  r.amount = s.amount;
  r.trades = s.trades;
  r.averagePrice = s.averagePrice;
  r.secondPrice = s.secondPrice != 0 ? s.secondPrice : m_last.secondPrice != 0 ? m_last.secondPrice : lastPrice;
  r.thirdPrice = s.thirdPrice != 0 ? s.thirdPrice : m_last.thirdPrice != 0 ? m_last.thirdPrice : lastPrice;
  r.packed1[0] = s.packed1[0];
  r.packed1[1] = s.packed1[1];
  r.sizeStats[0] = s.sizeStats[0];
  r.sizeStats[1] = s.sizeStats[1];
  for (int i = 0; i < 4; ++i) r.packed2[i] = s.packed2[i];
  r.value = s.value;
  r.counts[0] = s.counts[0];
  r.counts[1] = s.counts[1];
  UpsertTrend(trend, r);
  m_last = s;
}
