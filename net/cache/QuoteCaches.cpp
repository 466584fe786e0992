/*
 * Loads cached bars into a series, looks after the set of cache files and keeps a log of bar
 * stores. A request's kind and minutes choose a bar file, and the file gives the cache and the
 * number of newest bars to take; LoadBarsFromCache then filters, rounds and orders them. SetFolder
 * must come before OpenAll, since it sets the paths that are opened. The log sits behind its own
 * mutex and lets a reader ask which stocks got new bars since the number it last saw.
 */
#include "net/cache/QuoteCaches.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

#include "core/goods/Folders.h"
#include "core/streams/CompactNumber.h"
#include "platform/base/Path.h"

namespace {

std::atomic<CQuoteCaches*> g_caches{nullptr};

// The latest stores of fetched bars, oldest first, with the newest store's number.
struct FetchedBarStores {
  static constexpr std::size_t kKept = 256;
  std::mutex mutex;
  std::uint64_t last = 0;
  // The back belongs to store number last and the front to last - ids.size() + 1;
  // FetchedBarsStoredSince relies on this.
  std::deque<SecurityId> ids;
};

FetchedBarStores& Stores() {
  static FetchedBarStores stores;
  return stores;
}

}  // namespace

BarCacheFile ChooseBarCacheFile(int kind, int minutes) {
  if (kind == 4) return BarCacheFile::kDay;
  if (kind != 3) return BarCacheFile::kNone;
  // 30 is tested before 5 because its multiples are multiples of 5 too: 60 goes to kMin30, 15 to
  // kMin5, 7 and 0 to kMin1.
  if (minutes != 0 && minutes % 30 == 0) return BarCacheFile::kMin30;
  if (minutes != 0 && minutes % 5 == 0) return BarCacheFile::kMin5;
  return BarCacheFile::kMin1;
}

std::uint32_t BarCacheWindow(BarCacheFile file, int minutesPerDay) {
  const auto perDay = static_cast<std::uint32_t>(std::max(minutesPerDay, 0));
  switch (file) {
    case BarCacheFile::kMin30:
      // The division comes first: a day of 240 minutes gives 8 * 299 = 2392 bars, and one under 30
      // minutes gives 0, which LoadBarsFromCache takes as no cut.
      return perDay / 30 * 299;
    case BarCacheFile::kMin5:
      return perDay / 5 * 24;
    case BarCacheFile::kMin1:
      return perDay * 9;
    default:
      return 0;
  }
}

bool IsFundWithoutVolume(SecurityId id) {
  return (id >= 1160000 && id <= 1169999) || (id >= 519000 && id <= 519999);
}

void CQuoteCaches::SetFolder(const std::string& folder) {
  auto path = [&](const char* name) {
    const std::string relative = std::string("L2Data\\") + name;
    return folder.empty() ? SharedFile(relative) : JoinPath(folder, relative);
  };
  day.SetPath(path("Day.dat"));
  min1.SetPath(path("Min1.dat"));
  min5.SetPath(path("Min5.dat"));
  min30.SetPath(path("Min30.dat"));
  order.SetPath(path("Order.dat"));
  trade.SetPath(path("Trade.dat"));
  bargain.SetPath(path("Bargain.dat"));
  partOrder.SetPath(path("PartOrder.dat"));
  minute3.SetPath(path("Minute3.dat"));
}

int CQuoteCaches::OpenAll() {
  int failed = 0;
  for (CDiskCache* cache : std::initializer_list<CDiskCache*>{&day, &min1, &min5, &min30, &order, &trade, &bargain,
                                                              &partOrder, &minute3}) {
    std::lock_guard guard(cache->GetLock());
    EnsureParentFolder(cache->GetPath());
    // A failure is counted and the loop goes on, so the remaining caches still get their turn.
    if (cache->Open() != 0) ++failed;
  }
  return failed;
}

void CQuoteCaches::ClearIntraday() {
  for (CDiskCache* cache : std::initializer_list<CDiskCache*>{&order, &trade, &bargain, &partOrder, &minute3}) {
    cache->Clear();
  }
}

CRecordCache<CBarRecord>* CQuoteCaches::Bars(BarCacheFile file) {
  switch (file) {
    case BarCacheFile::kDay:
      return &day;
    case BarCacheFile::kMin1:
      return &min1;
    case BarCacheFile::kMin5:
      return &min5;
    case BarCacheFile::kMin30:
      return &min30;
    default:
      return nullptr;
  }
}

void SetQuoteCaches(CQuoteCaches* caches) { g_caches.store(caches); }
CQuoteCaches* GetQuoteCaches() { return g_caches.load(); }

void NoteFetchedBarsStored(SecurityId id) {
  FetchedBarStores& s = Stores();
  std::lock_guard guard(s.mutex);
  ++s.last;
  s.ids.push_back(id);
  if (s.ids.size() > FetchedBarStores::kKept) s.ids.pop_front();
}

std::uint64_t LastFetchedBarsStored() {
  FetchedBarStores& s = Stores();
  std::lock_guard guard(s.mutex);
  return s.last;
}

std::vector<SecurityId> FetchedBarsStoredSince(std::uint64_t& since, bool& all) {
  FetchedBarStores& s = Stores();
  std::lock_guard guard(s.mutex);
  const std::uint64_t wanted = s.last > since ? s.last - since : 0;
  // With last 300 and since 40, wanted is 260 but 256 ids are kept, so all is set and those 256
  // are returned. An id stored twice appears twice.
  all = wanted > s.ids.size();
  since = s.last;
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, s.ids.size()));
  return {s.ids.end() - static_cast<std::ptrdiff_t>(n), s.ids.end()};
}

int LoadBarsFromCache(CRecordCache<CBarRecord>& cache, SecurityId id, std::uint32_t window, std::uint32_t limit,
                      std::uint32_t priceScale, CBarArray& bars) {
  // Into an empty array the run is read in place and thinned there; bars already held keep
  // their times, so a run for them goes through a copy.
  std::vector<CBarRecord> copy;
  const bool inPlace = bars.empty();
  std::vector<CBarRecord>& run = inPlace ? bars.Bars() : copy;
  std::uint32_t user = 0;
  if (cache.Load(id, run, user) != 0) return -1;
  // The cut is made before the filters, so fewer than window bars may remain; 3000 bars with a
  // window of 2392 skip the first 608.
  const std::size_t skip = window != 0 && run.size() > window ? run.size() - window : 0;
  // The volume test below drops the top three bits and extends the sign from bit 28, so 0x20000005
  // counts as 5.
  const bool needsVolume = !IsFundWithoutVolume(id);
  // To the nearest ten, halves up: 1234 becomes 1230 and 1235 becomes 1240.
  auto round = [](std::uint32_t v) { return (v + 5) / 10 * 10; };
  std::size_t kept = 0;
  bool ascending = true;
  for (std::size_t i = skip; i < run.size(); ++i) {
    CBarRecord& bar = run[i];
    if (bar.time > limit || bar.close == 0) continue;
    // The mantissa of the packed volume.
    if (needsVolume && (static_cast<std::int32_t>(bar.volume << 3) >> 3) <= 0) continue;
    if (priceScale == 10) {
      bar.open = round(bar.open);
      bar.high = round(bar.high);
      bar.low = round(bar.low);
      bar.close = round(bar.close);
    }
    // Compared with the last kept bar, not the last one read. Equal times clear the flag too, so
    // duplicates reach the sort and unique below.
    ascending = ascending && (kept == 0 || run[kept - 1].time < bar.time);
    // Kept bars move down only past the ones left out.
    if (kept != i) run[kept] = bar;
    ++kept;
  }
  run.resize(kept);
  if (!inPlace) {
    for (const CBarRecord& bar : run) bars.InsertSorted(bar);
  } else if (!ascending) {
    // Out of order in the file: in time order, the first bar of a time kept.
    std::stable_sort(run.begin(), run.end(), [](const CBarRecord& a, const CBarRecord& b) { return a.time < b.time; });
    run.erase(std::unique(run.begin(), run.end(),
                          [](const CBarRecord& a, const CBarRecord& b) { return a.time == b.time; }),
              run.end());
  }
  return 0;
}
