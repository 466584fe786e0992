#include "net/maintenance/LocalHistory.h"

#include <algorithm>

#include "core/goods/ChangedGoods.h"
#include "core/goods/Goods.h"
#include "core/streams/CompactNumber.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/BarSeries.h"

namespace {

BarCacheFile FileOf(LocalBars which) { return which == LocalBars::kDay ? BarCacheFile::kDay : BarCacheFile::kMin5; }

CRecordCache<CBarRecord>* CacheOf(LocalBars which) {
  CQuoteCaches* caches = GetQuoteCaches();
  return caches == nullptr ? nullptr : caches->Bars(FileOf(which));
}

std::vector<CBarRecord> LoadRun(CRecordCache<CBarRecord>& cache, std::uint32_t id) {
  std::vector<CBarRecord> bars;
  std::uint32_t user = 0;
  cache.Load(id, bars, user);
  std::stable_sort(bars.begin(), bars.end(), [](const CBarRecord& a, const CBarRecord& b) { return a.time < b.time; });
  return bars;
}

CLocalBarRecord ToLocal(const CBarRecord& b) {
  CLocalBarRecord r{};
  r.date = b.time;
  r.open = b.open;
  r.high = b.high;
  r.low = b.low;
  r.close = b.close;
  r.volume = CompactNumber().SetWord(b.volume).GetValue();
  r.amount = CompactNumber().SetWord(b.amount).GetValue();
  r.trades = b.trades;
  return r;
}

void Assign(CBarRecord& b, const CLocalBarRecord& r) {
  b.time = r.date;
  b.open = r.open;
  b.high = r.high;
  b.low = r.low;
  b.close = r.close;
  b.volume = CompactNumber(r.volume).GetWord();
  b.amount = CompactNumber(r.amount).GetWord();
  b.trades = r.trades;
}

// Bars an open series holds from the server and has not saved yet go to the cache first.
void SaveHeldSeries(CGoods& goods, LocalBars which) {
  std::lock_guard guard(goods.lock);
  for (std::size_t i = 0; i < goods.GetSeriesCount(); ++i) {
    auto* bars = dynamic_cast<CBarSeries*>(goods.GetCachedSeries(i));
    if (bars != nullptr && bars->changed != 0 && bars->GetCacheFile() == FileOf(which)) bars->Save();
  }
}

// The stock's open bar series over the file take the changed bars.
void ReloadSeries(CGoods& goods, LocalBars which) {
  {
    std::lock_guard guard(goods.lock);
    for (std::size_t i = 0; i < goods.GetSeriesCount(); ++i) {
      auto* bars = dynamic_cast<CBarSeries*>(goods.GetCachedSeries(i));
      if (bars == nullptr || bars->GetCacheFile() != FileOf(which)) continue;
      bars->LoadCache();
      bars->changed = 0;
      ++bars->updateCount;
    }
  }
  AppendChangedGoods(&goods);
}

}  // namespace

std::vector<CLocalBarRecord> CopyLocalBars(CGoods& goods, LocalBars which, std::uint32_t from, std::uint32_t to) {
  std::vector<CLocalBarRecord> out;
  CRecordCache<CBarRecord>* cache = CacheOf(which);
  if (cache == nullptr) return out;
  SaveHeldSeries(goods, which);
  for (const CBarRecord& b : LoadRun(*cache, goods.GetId()))
    if (b.time >= from && b.time <= to) out.push_back(ToLocal(b));
  return out;
}

int MergeLocalBars(CGoods& goods, LocalBars which, const CLocalBarRecord* records, std::size_t count) {
  CRecordCache<CBarRecord>* cache = CacheOf(which);
  if (cache == nullptr || records == nullptr || count == 0) return 0;
  SaveHeldSeries(goods, which);
  std::vector<CBarRecord> bars = LoadRun(*cache, goods.GetId());
  for (std::size_t i = 0; i < count; ++i) {
    const CLocalBarRecord& r = records[i];
    auto at = std::lower_bound(bars.begin(), bars.end(), r.date,
                               [](const CBarRecord& b, std::uint32_t t) { return b.time < t; });
    if (at == bars.end() || at->time != r.date) at = bars.insert(at, CBarRecord{});
    Assign(*at, r);
  }
  if (cache->WriteRun(goods.GetId(), bars.data(), bars.size(), 0, false) != 0) return 0;
  ReloadSeries(goods, which);
  return static_cast<int>(count);
}

int DeleteLocalBars(CGoods& goods, LocalBars which, std::uint32_t from, std::uint32_t to) {
  CRecordCache<CBarRecord>* cache = CacheOf(which);
  if (cache == nullptr) return 0;
  SaveHeldSeries(goods, which);
  std::vector<CBarRecord> bars = LoadRun(*cache, goods.GetId());
  const auto before = bars.size();
  std::erase_if(bars, [&](const CBarRecord& b) { return b.time >= from && b.time <= to; });
  const int dropped = static_cast<int>(before - bars.size());
  if (dropped == 0) return 0;
  if (cache->WriteRun(goods.GetId(), bars.data(), bars.size(), 0, false) != 0) return 0;
  ReloadSeries(goods, which);
  return dropped;
}
