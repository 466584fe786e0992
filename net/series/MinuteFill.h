#pragma once

#include <vector>

#include "core/goods/TickRecords.h"

class CGoods;

// Today's minute trend (one record per trading minute, in time order) filled from a day's
// history minute records: minutes without a record are filled at the last price.
class CTrendFill {
 public:
  explicit CTrendFill(const CGoods& goods) : m_goods(goods) {}

  // Every record with volume, then a record at the closing time at the last price when the
  // records end before it.
  void FeedSnapshots(std::vector<CTrendRecord>& trend, const std::vector<CHistoryMinuteRecord>& records);
  void FeedSnapshot(std::vector<CTrendRecord>& trend, const CHistoryMinuteRecord& record);
  const CHistoryMinuteRecord& LastFed() const { return m_last; }

 private:
  const CGoods& m_goods;
  CHistoryMinuteRecord m_last;  // time 0: none fed
};

// Inserts in time order; a record of an equal time is not inserted.
bool InsertTrendSorted(std::vector<CTrendRecord>& trend, const CTrendRecord& record);
// Replaces the record of the same time or inserts it.
void UpsertTrend(std::vector<CTrendRecord>& trend, const CTrendRecord& record);
