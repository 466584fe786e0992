#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/goods/BarRecords.h"
#include "core/goods/SecurityId.h"
#include "core/goods/TickRecords.h"
#include "net/series/BarArray.h"
#include "net/cache/DiskCache.h"

// The trend record lies in the file field by field (254 bytes).
template <>
struct CacheRecordLayout<CTrendRecord> {
  static constexpr std::uint16_t kSize = CTrendRecord::kStoredSize;
  static constexpr bool kAsInMemory = false;
  static void Store(const CTrendRecord& r, std::uint8_t* out) { r.Store(out); }
  static void Load(const std::uint8_t* in, CTrendRecord& r) { r.Load(in); }
};

// The bar files, by the resolution a bar series asks the server for.
enum class BarCacheFile { kNone, kDay, kMin1, kMin5, kMin30 };

// Kind 4: Day.dat; kind 3 by the minutes per base bar requested: a non-zero multiple of 30
// Min30.dat, of 5 Min5.dat, anything else Min1.dat.
BarCacheFile ChooseBarCacheFile(int kind, int minutes);
// How many of the newest cached bars a series takes (0: all): 299, 24 and 9 trading days of
// 30-, 5- and 1-minute bars.
std::uint32_t BarCacheWindow(BarCacheFile file, int minutesPerDay);
// Funds that trade without volume: their cached bars need none.
bool IsFundWithoutVolume(SecurityId id);

// The nine quote caches, in the order they are opened. The application owns one set and
// installs it; a process without one caches nothing.
class CQuoteCaches {
 public:
  CRecordCache<CBarRecord> day, min1, min5, min30;
  CRecordCache<COrderRecord> order;
  CRecordCache<CTradeRecord> trade;
  CRecordCache<CSnapshotTickRecord> bargain;
  CRecordCache<CPartOrderRecord> partOrder;
  CRecordCache<CTrendRecord> minute3;

  // Paths under L2Data of the folder (the shared folder when empty).
  void SetFolder(const std::string& folder = {});
  // Opens each file under its own lock; the number that failed.
  int OpenAll();
  // The start of a new trading day: the five intraday files are emptied.
  void ClearIntraday();
  CRecordCache<CBarRecord>* Bars(BarCacheFile file);
};

void SetQuoteCaches(CQuoteCaches* caches);
CQuoteCaches* GetQuoteCaches();

// Bars a series fetched from the server and stored for a stock: each store takes the next
// number, and the latest stores are kept with their stocks, so that what computes from stored
// bars (the quote list's computed columns) can tell whether any of its stocks got new ones.
void NoteFetchedBarsStored(SecurityId id);
// The newest store's number (0 before the first).
std::uint64_t LastFetchedBarsStored();
// The stocks of the stores after since, and since := the newest number; all is set when not
// every store after since is kept any longer.
std::vector<SecurityId> FetchedBarsStoredSince(std::uint64_t& since, bool& all);

// A bar series' bars from the cache: the newest window bars (0: all) that are dated not after
// limit, have a close and (but for funds without volume) a volume; two-decimal prices (price
// scale 10) rounded to whole hundredths. Inserted in time order, held times kept. 0, or −1.
int LoadBarsFromCache(CRecordCache<CBarRecord>& cache, SecurityId id, std::uint32_t window, std::uint32_t limit,
                      std::uint32_t priceScale, CBarArray& bars);

// Positions a tick run may reach in a day's sequence, per file; a stored start beyond it is damage.
template <class Record>
constexpr std::uint32_t kMaxTickPosition = 4000000;
template <>
inline constexpr std::uint32_t kMaxTickPosition<CSnapshotTickRecord> = 200000;

// A tick series' run: records at their positions start .. end − 1 of a buffer of end records.
// The stored start and count are checked against the cap first: 0, or −1 with all empty.
template <class Record>
int LoadTickRun(CRecordCache<Record>& cache, SecurityId id, std::vector<Record>& buffer, std::int32_t& start,
                std::int32_t& end) {
  buffer.clear();
  start = end = 0;
  std::vector<Record> run;
  std::uint32_t first = 0;
  if (cache.Load(id, run, first) != 0) return -1;
  if (std::uint64_t{first} + run.size() > kMaxTickPosition<Record>) return -1;
  buffer.resize(first + run.size());
  std::copy(run.begin(), run.end(), buffer.begin() + first);
  start = static_cast<std::int32_t>(first);
  end = static_cast<std::int32_t>(buffer.size());
  return 0;
}
