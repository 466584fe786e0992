/*
 * Passes live quotes and minute records on to the cached series of a stock, and to the disk cache
 * where no such series is loaded. Cached series are changed under the stock's lock; for the rest a
 * temporary series is loaded, changed and saved, and then dropped.
 */
#include "net/series/Feeders.h"

#include <mutex>

#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "net/series/BarSeries.h"
#include "net/series/MinuteFill.h"
#include "net/series/MinuteSeries.h"

// Today's bar goes to every cached day series. The lock is released before a temporary series is
// created.
void UpdateDayBars(CGoods& goods, bool createIfNone) {
  bool taken = false;
  {
    std::lock_guard guard(goods.lock);
    CBarRecord today;
    if (goods.MakeTodayBar(today) == 1) {
      for (std::size_t i = 0; i < goods.GetSeriesCount(); ++i) {
        auto* series = dynamic_cast<CBarSeries*>(goods.GetCachedSeries(i));
        if (series == nullptr || series->kind != 4) continue;
        series->MergeBar(today);
        ++series->updateCount;
        taken = true;
      }
    }
  }
  if (!createIfNone || taken) return;
  // Loading a day series takes today's bar from the quote; saving stores it.
  if (auto temp = CreateTempBarSeries(goods, 4, 1, 0)) {
    // Save does nothing on an unmarked series, so the mark has to be set although no bar was
    // changed here.
    temp->changed = 1;
    temp->Save();
  }
}

void OnQuoteApplied(CGoods& goods) {
  UpdateDayBars(goods, false);
  // The flag keeps a stock from being appended again while it is still marked as changed.
  if (goods.changedFlag != 0) return;
  goods.changedFlag = 1;
  AppendChangedGoods(&goods);
}

int AddBars(CGoods& goods, int type, const std::vector<CBarRecord>& bars, bool noLoad) {
  // Types 1, 2 and 3 are bars of 1, 5 and 30 minutes; any other type is taken as day bars.
  const std::uint16_t kind = type >= 1 && type <= 3 ? 3 : 4;
  const std::int16_t period = type == 2 ? 5 : type == 3 ? 30 : 1;
  auto series = CreateTempBarSeries(goods, kind, period, 0);
  if (series == nullptr) return 0;
  // Creating the series has loaded its cached bars; with noLoad they are dropped, so only the
  // given bars are passed to the save.
  if (noLoad) series->Base().clear();
  const std::uint32_t today = CurrentMarketDate();
  for (const CBarRecord& bar : bars) {
    series->Base().Upsert(bar);
    // A day bar of today also updates the stock's own quote values.
    if (kind == 4 && bar.time == today) goods.ApplyDayBar(bar);
  }
  series->changed = 1;
  series->Save();
  return 0;
}

// Feeds the records to a loaded series where one is found and updates the other resolutions
// through temporary series. The wanted flags follow the order of the multipliers below, 30, 5 and
// 1.
void FeedSeries(CGoods& goods, const std::vector<CHistoryMinuteRecord>& records) {
  bool wanted[3] = {true, true, true};  // 30, 5 and 1 minutes
  bool trend = false;
  {
    std::lock_guard guard(goods.lock);
    for (std::size_t i = 0; i < goods.GetSeriesCount(); ++i) {
      CGoodsSeries* s = goods.GetCachedSeries(i);
      if (auto* minutes = dynamic_cast<CMinuteSeries*>(s)) {
        CTrendFill(goods).FeedSnapshots(minutes->records, records);
        minutes->changed = 1;
        trend = true;
        break;
      }
      auto* series = dynamic_cast<CBarSeries*>(s);
      if (series == nullptr || series->kind != 3) continue;
      series->MergeMinuteUpdate(records);
      const int m = series->BaseMinutes();
      // This resolution is already held by a loaded series, so the loop below must not build it a
      // second time.
      wanted[m == 30 ? 0 : m == 5 ? 1 : 2] = false;
      break;
    }
  }
  // Without a loaded minute series the records are filled into a temporary one and stored; an
  // empty list is not written.
  if (!trend && !records.empty()) {
    CMinuteSeries temp;
    temp.owner = &goods;
    temp.kind = 2;
    CTrendFill(goods).FeedSnapshots(temp.records, records);
    temp.changed = 1;
    temp.SaveCache();
  }
  const std::int16_t multipliers[3] = {30, 5, 1};
  for (int i = 0; i < 3; ++i) {
    if (!wanted[i]) continue;
    if (auto temp = CreateTempBarSeries(goods, 3, multipliers[i], 0)) {
      temp->MergeMinuteUpdate(records);
      temp->Save();
    }
  }
}

std::size_t CopyTicks(CGoods& goods, CLocalBarRecord* dst, std::size_t capacity, std::uint32_t from, std::uint32_t to) {
  CGoodsSeries* series = goods.GetSeries(101, 0, 0, 0);
  if (series == nullptr) return 0;
  std::size_t n = 0;
  if (auto* local = dynamic_cast<CGoodsSeriesLocal*>(series)) n = CopyLocalRecords(local->records, dst, capacity, from, to);
  // The records belong to the series, so they are copied out before it is released.
  series->Release();
  return n;
}
