// The series kinds that keep their data in the quote caches between runs: today's minutes and
// the day's ticks, trades, orders and part orders.
#include <cstring>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/MinuteSeries.h"
#include "net/series/TickDecoders.h"
#include "net/series/TickSeries.h"

namespace {

// Maps a tick kind to its cache file. A null answer, for another kind or when there are no caches,
// makes both the load and the save return early.
CDiskCache* TickCacheOf(std::uint16_t kind) {
  CQuoteCaches* caches = GetQuoteCaches();
  if (caches == nullptr) return nullptr;
  switch (kind) {
    case 11:
      return &caches->trade;
    case 12:
      return &caches->partOrder;
    case 13:
      return &caches->bargain;
    case 14:
      return &caches->order;
    default:
      return nullptr;
  }
}

}  // namespace

// Clears first, so the series stays empty when the goods record, the cache or the stored run is
// absent.
void CTickSeries::LoadCache() {
  Clear();
  CDiskCache* cache = TickCacheOf(kind);
  if (owner == nullptr || cache == nullptr) return;
  std::vector<std::uint8_t> bytes;
  std::uint32_t first = 0;
  if (cache->LoadBytes(owner->GetId(), bytes, first) != 0) return;
  CTickStore& w = WindowStore();
  const std::int64_t n = static_cast<std::int64_t>(bytes.size() / w.RecordSize());
  // A stored start that no day reaches is damage: nothing is sized by it.
  if (first + n > CTickStore::kMaxRecords || !w.Reserve(first + n)) return;
  {
    // A run of 10 records stored from position 200 gives start 200 and sets end, total and
    // writePos to 210. The copy and the four fields change under one write lock, so that a reader
    // holding the lock sees them agree.
    w.lock.LockWrite();
    if (n > 0) std::memcpy(w.At(first), bytes.data(), bytes.size());
    w.start = static_cast<std::int32_t>(first);
    w.end = w.total = w.writePos = static_cast<std::int32_t>(first + n);
    w.lock.UnlockWrite();
  }
  // Part orders are also merged into a second store, each at its day position first + i. Copying
  // the bytes into r avoids reading a record through a pointer that may not be aligned for it.
  if (auto* parts = dynamic_cast<CGoodsSeries22703*>(this)) {
    for (std::int64_t i = 0; i < n; ++i) {
      CPartOrderRecord r;
      std::memcpy(&r, bytes.data() + i * static_cast<std::int64_t>(sizeof r), sizeof r);
      MergePartOrder(parts->store, r, first + i);
    }
  }
}

void CTickSeries::SaveCache() {
  CDiskCache* cache = TickCacheOf(kind);
  const CTickStore& w = WindowStore();
  if (changed == 0 || owner == nullptr || cache == nullptr || w.Capacity() == 0 || w.end < w.start) return;
  const std::uint8_t* records = w.At(w.start);
  // A null address is refused only when there are records to write; an empty window goes on as a
  // run of length zero.
  if (records == nullptr && w.end > w.start) return;
  cache->WriteRun(owner->GetId(), records, static_cast<std::uint32_t>(w.end - w.start),
                  static_cast<std::uint32_t>(w.start), false);
}

void CMinuteSeries::LoadCache() {
  Clear();
  if (owner == nullptr) {
    count = GetMinutesPerDay(0, 0);
    fullSeen = 1;
    return;
  }
  if (CQuoteCaches* caches = GetQuoteCaches()) {
    std::uint32_t user = 0;
    caches->minute3.Load(owner->GetId(), records, user);
  }
  // The date and the count come from the market clock and the goods id, so they are set whether or
  // not the cache held minutes.
  date = GetMarketClock().valueDate.load();
  count = GetMinutesPerDay(owner->GetId(), 0);
  fullSeen = 1;
}

void CMinuteSeries::SaveCache() {
  CQuoteCaches* caches = GetQuoteCaches();
  if (changed == 0 || owner == nullptr || caches == nullptr) return;
  caches->minute3.WriteRun(owner->GetId(), records.data(), records.size(), 0, false);
}
