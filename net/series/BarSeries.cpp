/*
 * Holds one stock's day or minute bars at a cached base resolution and derives the display bars of
 * the chosen period from them. Base bars come from the disk cache, server replies, the live quote
 * and minute records; Rebuild turns them into display bars through an aggregator that points at
 * the base array. A request describes the base bars held before today, and ParseReply decodes the
 * answer into that same array. Minute records pass through FeedSnapshot to MergeMinuteBar, which
 * compare each one with the last, so they must arrive in time order. The free functions at the end
 * work on temporary series.
 */
#include "net/series/BarSeries.h"

#include <algorithm>
#include <cstdlib>

#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "core/streams/CompactNumber.h"
#include "core/util/Date.h"
#include "core/util/Period.h"
#include "net/series/MinuteDecoders.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "platform/sys/Profile.h"

namespace {

std::int64_t Value(std::uint32_t word) { return CompactNumber().SetWord(word).GetValue(); }
std::uint32_t Word(std::int64_t value) { return CompactNumber(value).GetWord(); }
// Packed words cannot be summed as plain integers, so the value is unpacked, changed in 64 bits
// and packed again.
std::uint32_t AddPacked(std::uint32_t word, std::int64_t delta) { return Word(Value(word) + delta); }
// The mantissa of a packed word.
std::int32_t Mantissa(std::uint32_t word) { return static_cast<std::int32_t>(word << 3) >> 3; }

int MultiMin() { return GetProfileInt("System", "MultiMin", 1); }
int MultiDay() { return GetProfileInt("System", "MultiDay", 1); }

// Every packed sum of a bar moved by (plus − minus).
void AddBarSums(CBarRecord& to, const CBarRecord& plus, const CBarRecord* minus, bool futures) {
  // Without minus the whole of plus is added, with it only the growth since minus. A minute first
  // merged with volume 100 and sent again with 130 moves the bar by 30, not by 130.
  auto delta = [minus](std::uint32_t CBarRecord::*field, const CBarRecord& b) {
    return Value(b.*field) - (minus ? Value((*minus).*field) : 0);
  };
  // For futures this field is a level and not a sum, so the newest value replaces the old one.
  if (futures) {
    to.trades = plus.trades;
  } else {
    to.trades += plus.trades - (minus ? minus->trades : 0);
  }
  to.volume = AddPacked(to.volume, delta(&CBarRecord::volume, plus));
  to.amount = AddPacked(to.amount, delta(&CBarRecord::amount, plus));
  to.innerVolume = AddPacked(to.innerVolume, delta(&CBarRecord::innerVolume, plus));
  to.plainSum1 += plus.plainSum1 - (minus ? minus->plainSum1 : 0);
  to.plainSum2 += plus.plainSum2 - (minus ? minus->plainSum2 : 0);
  for (int i = 0; i < 12; ++i) {
    to.classes[i] = AddPacked(to.classes[i], Value(plus.classes[i]) - (minus ? Value(minus->classes[i]) : 0));
  }
}

// A zero open or low means not yet set, and the first merged minute supplies it; a plain minimum
// would keep low at 0 for good. The close is taken from m each time, so minutes have to be merged
// in time order.
void WidenBar(CBarRecord& to, const CBarRecord& m) {
  if (to.open == 0) to.open = m.open;
  to.high = std::max(to.high, m.high);
  to.low = to.low == 0 ? m.low : std::min(to.low, m.low);
  to.close = m.close;
}


}  // namespace

CBarSeries::CBarSeries() {
  requestType = kRequestType;
  firstWanted = 0;
}

// Period −1 stands for the user's own minute count, where a setting of 0 or less is taken as 1.
int CBarSeries::RequestedMinutes() const {
  if (kind != 3 || period != -1) return period;
  const int n = MultiMin();
  return n > 0 ? n : 1;
}

int CBarSeries::BaseMinutes() const {
  switch (GetCacheFile()) {
    case BarCacheFile::kMin30:
      return 30;
    case BarCacheFile::kMin5:
      return 5;
    default:
      return 1;
  }
}

BarPeriod CBarSeries::Period() const {
  BarPeriod p;
  p.kind = kind;
  p.period = period;
  p.market = owner != nullptr ? owner->market : 1;
  p.futures = owner != nullptr && owner->IsFutures();
  p.multiMin = MultiMin();
  p.multiDay = MultiDay();
  return p;
}

std::uint32_t CBarSeries::TodayTime() const {
  const std::uint32_t date = CurrentMarketDate();
  // For minute bars 20240315 becomes 2403150000, which sorts after the bars of earlier days of the
  // century and not after any minute of the day itself.
  return kind == 4 ? date : date % 1000000 * 10000;
}

// Today's bars are left out because they still change, and the checksum would change with them.
// When nothing but today's bars is held, held, last and checksum stay 0 while first still carries
// the time of the first bar. The checksum is a sum that wraps at 256.
void CBarSeries::GetHeldRange(std::uint32_t& held, std::uint32_t& first, std::uint32_t& last,
                              std::uint8_t& checksum) const {
  held = first = last = 0;
  checksum = 0;
  const auto& bars = m_base.Bars();
  if (bars.empty()) return;
  first = bars.front().time;
  const std::uint32_t today = TodayTime();
  std::size_t n = bars.size();
  while (n > 0 && bars[n - 1].time >= today) --n;
  held = static_cast<std::uint32_t>(n);
  if (n == 0) return;
  last = bars[n - 1].time;
  for (std::size_t i = 0; i < n; ++i) checksum = static_cast<std::uint8_t>(checksum + BarRecordChecksum(bars[i]));
}

// The order and widths of the writes are the message format. The period is written with −1 already
// resolved for minute bars, and the held range lets the request state what is there already.
bool CBarSeries::WriteRequest(CBuffer& body) {
  if (!MayWriteRequest()) return false;
  const std::uint16_t written = static_cast<std::uint16_t>(kind == 3 ? RequestedMinutes() : period);
  std::uint16_t multiple = 1;
  // 0xFFFF is period −1, a multiple of days: the number of days goes into its own field by
  // absolute value, so −3 is sent as 3 and 0 as 1.
  if (written == 0xFFFF) {
    const int n = std::abs(MultiDay());
    multiple = static_cast<std::uint16_t>(n == 0 ? 1 : n);
  }
  std::uint32_t held = 0, first = 0, last = 0;
  std::uint8_t checksum = 0;
  GetHeldRange(held, first, last, checksum);
  body.WriteInt(owner->GetId());
  body.WriteShort(kind);
  body.WriteShort(written);
  body.WriteShort(multiple);
  body.WriteInt(static_cast<std::uint32_t>(firstWanted));
  body.WriteInt(held);
  body.WriteInt(first);
  body.WriteInt(last);
  body.WriteByte(checksum);
  if (kind == 3) {
    const int m = static_cast<std::int16_t>(written);
    // Multiples of 30 are tested first because they are multiples of 5 as well: 60 gives 4, 15
    // gives 3 and 1 gives 2.
    m_baseCode = m != 0 && m % 30 == 0 ? 4 : m != 0 && m % 5 == 0 ? 3 : 2;
  }
  return true;
}

// The aggregator and the adjustment factors go back to their start together with the bars; factors
// 1 and 0 leave a price as it is.
void CBarSeries::Clear() {
  m_base.clear();
  m_rights.clear();
  m_display.clear();
  count = 0;
  firstWanted = 0;
  if (m_aggregator) m_aggregator->Reset();
  m_a = 1;
  m_b = 0;
}

void CBarSeries::LoadFromDiskCache() {
  CQuoteCaches* caches = GetQuoteCaches();
  if (owner == nullptr || caches == nullptr) return;
  const BarCacheFile file = GetCacheFile();
  CRecordCache<CBarRecord>* cache = caches->Bars(file);
  if (cache == nullptr) return;
  const SecurityId id = owner->GetId();
  const std::uint32_t date = CurrentMarketDate();
  // The limit lies past the last minute of today: 20240315 gives 2403152400 for minute bars, and
  // the date itself for day bars.
  const std::uint32_t limit = kind == 4 ? date : date % 1000000 * 10000 + 2400;
  LoadBarsFromCache(*cache, id, BarCacheWindow(file, GetMinutesPerDay(id, 0)), limit, owner->GetPriceScale(), m_base);
}

// The order matters: the ex-rights records and base bars must be in place before Rebuild, which
// reads both. For day bars, today's bar from the quote is put over a cached one of the same date
// before the display is derived.
void CBarSeries::LoadCache() {
  Clear();
  if (owner == nullptr) return;
  FhspTable().GetGoodsRecords(owner->GetId(), m_rights);
  LoadFromDiskCache();
  if (kind == 4) {
    CBarRecord today;
    if (owner->MakeTodayBar(today) == 1) m_base.Upsert(today);
  }
  Rebuild();
  count = static_cast<std::int32_t>(m_display.size());
}

// The result 0 also covers having nothing to write or no cache to write to. The changed mark is
// cleared only after a successful write, so a failed one is tried again by the next call.
int CBarSeries::Save() {
  CQuoteCaches* caches = GetQuoteCaches();
  if (changed == 0 || owner == nullptr || caches == nullptr) return 0;
  CRecordCache<CBarRecord>* cache = caches->Bars(GetCacheFile());
  if (cache == nullptr) return 0;
  if (cache->WriteRun(owner->GetId(), m_base.Bars().data(), m_base.size(), 0, false) != 0) return -1;
  changed = 0;
  return 0;
}

void CBarSeries::Rebuild() {
  const BarPeriod p = Period();
  // A new aggregator is made on each call because the period settings it was built with may have
  // changed. It keeps the address of the base array, so it must not outlive this series.
  m_aggregator = std::make_unique<CBarAggregator>(p, &m_base.Bars());
  if (owner == nullptr) {
    m_display.clear();
    m_a = 1;
    m_b = 0;
    return;
  }
  BuildDisplayBars(m_base.Bars(), p, subKey, m_rights, owner->GetPriceDivisor(), *m_aggregator, m_display, m_a, m_b);
  // The count is only raised here, since the server may have announced more bars than are held so
  // far.
  count = std::max(count, static_cast<std::int32_t>(m_display.size()));
}

void CBarSeries::AddDisplayBar(const CKLineBar& bar) {
  if (owner == nullptr) return;
  if (!m_aggregator) m_aggregator = std::make_unique<CBarAggregator>(Period(), &m_base.Bars());
  m_aggregator->Add(bar, m_display);
}

// Decodes into the base bars and, when there was a header or at least one bar, rebuilds, saves and
// notifies in that order, so that views and readers of the cache find finished data. A reply with
// neither leaves the display alone and still returns true; false means there is no owner.
bool CBarSeries::ParseReply(CBuffer& body) {
  if (owner == nullptr) return false;
  CBitStream bits(&body, true);
  const bool header = QuoteBits::Bit(bits);
  if (header) {
    // This bit is not used, but it has to be read to keep the following fields in place.
    QuoteBits::Bit(bits);
    count = QuoteBits::Int(bits, QuoteCode::SmallCount);
    const std::uint32_t cut = QuoteBits::Raw(bits, 32);
    if (cut != 0) {
      auto& bars = m_base.Bars();
      // Bars before the cut time are dropped: with a cut of 20240301, a bar of 20240229 goes and
      // one of 20240301 stays. If no bar reaches the cut, the whole array is emptied.
      auto end = std::find_if(bars.begin(), bars.end(), [cut](const CBarRecord& b) { return b.time >= cut; });
      bars.erase(bars.begin(), end);
    }
    headerFlag = QuoteBits::Raw(bits, 1);
    static const std::int64_t kEpoch = DateToDayNumber(19800101);
    headerDate = DayNumberToDate(kEpoch + QuoteBits::IntOn(bits, QuoteCode::DayNumber, 0));
    fullSeen = 1;
  }
  const int decoded = DecodeBars(bits, owner, m_base.Bars(), m_baseCode);
  if (header || decoded > 0) {
    ++updateCount;
    changed = 1;
    Rebuild();
    // Stored at once, not only when the last view lets the series go: whatever reads the
    // stock's bars from the cache meanwhile (the quote list's computed columns, the interval
    // statistics, the exports) sees what was fetched.
    if (Save() == 0) NoteFetchedBarsStored(owner->GetId());
    NotifyViews();
  }
  return true;
}

// The base array takes the bar unadjusted. A new time needs a full Rebuild, while a repeat of the
// last time only passes through the aggregator again, which spares deriving all display bars on
// each quote.
void CBarSeries::MergeBar(const CBarRecord& bar) {
  const bool newTime = !m_aggregator || bar.time != m_aggregator->LastInput().time;
  m_base.Upsert(bar);
  changed = 1;
  if (newTime) {
    Rebuild();
  } else if (owner != nullptr) {
    CKLineBar k = ToKLineBar(bar, owner->IsFutures(), owner->GetPriceDivisor());
    // The aggregator expects bars already adjusted, so the factors of the last Rebuild are applied
    // here. With factors 2 and 1, a price of 10 becomes 21 and a volume of 1000 becomes 500.
    if (subKey == 1) {
      k.open = k.open * m_a + m_b;
      k.high = k.high * m_a + m_b;
      k.low = k.low * m_a + m_b;
      k.close = k.close * m_a + m_b;
      k.volume /= m_a;
      for (int i = 0; i < 6; ++i) k.classValues[i] /= m_a;
      k.volume2 /= m_a;
    }
    AddDisplayBar(k);
  }
  NotifyViews();
}

// Replays the whole day: today's base bars and the feeding state are dropped first, so records
// must hold the day from its start and not just the newest minutes. Only base bars change here;
// the display bars follow with the next Rebuild.
void CBarSeries::MergeMinuteUpdate(const std::vector<CHistoryMinuteRecord>& records) {
  if (owner == nullptr) return;
  m_base.EraseFrom(CurrentMarketDate() % 1000000 * 10000);
  m_fedRecord = false;
  m_lastRecord = CHistoryMinuteRecord{};
  m_lastMinuteBar = CBarRecord{};
  for (const CHistoryMinuteRecord& r : records) {
    // Minutes without volume are skipped, and FeedSnapshot fills the gaps they leave with flat
    // bars.
    if (Mantissa(r.volume) > 0) FeedSnapshot(r);
  }
  const SecurityId id = owner->GetId();
  // A day whose last record lies before the close gets a flat record at the closing time, and
  // feeding it also fills the minutes in between. Nothing is added when no record was fed.
  if (m_fedRecord && m_lastRecord.time < GetCloseTime(id)) {
    CHistoryMinuteRecord flat;
    flat.time = static_cast<std::uint16_t>(GetCloseTime(id));
    flat.open = flat.high = flat.low = flat.close = m_lastRecord.close;
    if (owner->IsFutures()) flat.trades = m_lastRecord.trades;
    FeedSnapshot(flat);
  }
  changed = 1;
}

// Adds the record's minute after filling each trading minute since the previous record with a flat
// bar. If the previous record had minute index 3 and this one has 7, indexes 4, 5 and 6 are
// filled. A record for the same minute again fills nothing and updates the bar.
void CBarSeries::FeedSnapshot(const CHistoryMinuteRecord& s) {
  if (owner == nullptr || s.time == 0) return;
  const unsigned market = owner->market;
  const bool futures = owner->IsFutures();
  const std::uint32_t day = CurrentMarketDate() % 1000000 * 10000;
  const int m = TimeToMinute(s.time, market);
  // Before the first record there is no close to carry on, so the reference price is used and the
  // fill starts at the first minute of the session.
  std::uint32_t price = m_fedRecord ? m_lastRecord.close : owner->GetRefPrice();
  for (int i = m_fedRecord ? TimeToMinute(m_lastRecord.time, market) + 1 : 0; i < m; ++i) {
    CBarRecord flat;
    flat.time = day + static_cast<std::uint32_t>(MinuteToTime(i, market));
    flat.open = flat.high = flat.low = flat.close = price;
    if (futures && m_fedRecord) flat.trades = m_lastRecord.trades;
    MergeMinuteBar(flat);
  }
  MergeMinuteBar(MinuteBar(s));
  m_lastRecord = s;
  m_fedRecord = true;
}

// Converts share volumes to lots and divides amounts by the stock's amount unit, the scale in
// which base bars are kept. The owner must be set, as it is used unchecked.
CBarRecord CBarSeries::MinuteBar(const CHistoryMinuteRecord& s) const {
  const SecurityId id = owner->GetId();
  const std::int64_t unit = owner->GetAmountUnit();
  CBarRecord bar;
  bar.time = CurrentMarketDate() % 1000000 * 10000 + s.time;
  bar.open = s.open;
  bar.high = s.high;
  bar.low = s.low;
  bar.close = s.close;
  bar.trades = s.trades;
  bar.volume = Word(SharesToLots(Value(s.volume), id));
  bar.amount = Word(Value(s.amount) / unit);
  const CTickSizeStat& first = s.sizeStats[0];
  for (int i = 0; i < 4; ++i) {
    bar.plainSum1 += first.plain[static_cast<std::size_t>(i)];
    bar.plainSum2 += first.plain[static_cast<std::size_t>(4 + i)];
  }
  for (int group = 0; group < 4; ++group) {
    for (int k = 1; k <= 3; ++k) {
      const std::int64_t v = first.Get(group, k);
      // Groups 0 and 1 are volumes, groups 2 and 3 amounts. Each group fills three slots, so group
      // 2 with k 3 lands in slot 8; the entry for k 0 is not stored here.
      bar.classes[group * 3 + k - 1] = Word(group < 2 ? SharesToLots(v, id) : v / unit);
    }
  }
  std::int64_t third = 0;
  for (int k = 0; k < 4; ++k) third += s.sizeStats[1].Get(1, k);
  bar.innerVolume = Word(SharesToLots(third, id));
  return bar;
}

// Works on a scratch series with copies of the base bars and rights, so this series, its cache and
// its views are not touched.
std::vector<CKLineBar> CBarSeries::DisplayWithToday(const std::vector<CHistoryMinuteRecord>& minutes) const {
  if (owner == nullptr) return m_display;
  CBarSeries scratch;
  scratch.owner = owner;
  scratch.kind = kind;
  scratch.period = period;
  scratch.subKey = subKey;
  scratch.m_rights = m_rights;
  scratch.m_base = m_base;
  scratch.m_base.EraseFrom(TodayTime());
  if (kind == 4) {
    // Today's day bar: the minutes' range and sums.
    CBarRecord day;
    for (const CHistoryMinuteRecord& r : minutes) {
      if (Mantissa(r.volume) <= 0) continue;
      const CBarRecord m = MinuteBar(r);
      // The first minute with volume is copied whole and gets the date as its time; later ones
      // widen the range and add their sums.
      if (day.time == 0) {
        day = m;
        day.time = CurrentMarketDate();
      } else {
        WidenBar(day, m);
        AddBarSums(day, m, nullptr, owner->IsFutures());
      }
    }
    if (day.time != 0) scratch.m_base.Upsert(day);
  } else {
    for (const CHistoryMinuteRecord& r : minutes)
      if (Mantissa(r.volume) > 0) scratch.FeedSnapshot(r);
  }
  scratch.Rebuild();
  return scratch.m_display;
}

// Folds a one-minute bar into the last base bar or starts a new one. Bars must come in time order,
// since only the last base bar is considered for merging.
void CBarSeries::MergeMinuteBar(const CBarRecord& m) {
  if (owner == nullptr) return;
  const unsigned market = owner->market;
  const bool futures = owner->IsFutures();
  // Base bars are kept at the resolution of their file, whatever period is shown from them.
  const int minutes = BaseMinutes();
  CBarRecord copy = m;
  copy.time = AlignToBarEnd(m.time, minutes, market);
  auto& bars = m_base.Bars();
  const bool sameDay = m_lastMinuteBar.time != 0 && m_lastMinuteBar.time / 10000 == m.time / 10000;
  if (bars.empty() || !sameDay) {
    m_base.InsertSorted(copy);
  } else if (m.time == m_lastMinuteBar.time) {
    CBarRecord& last = bars.back();
    // When a base bar spans several minutes, a repeated minute may add only its growth, or the
    // earlier version would be counted twice. A one-minute bar, or one still without volume, is
    // simply replaced.
    if (minutes != 1 && Mantissa(last.volume) != 0) {
      WidenBar(last, m);
      AddBarSums(last, m, &m_lastMinuteBar, futures);
    } else {
      last = copy;
    }
  } else if (!IsSamePeriod(m_lastMinuteBar.time, m.time, 3, minutes, market)) {
    m_base.InsertSorted(copy);
  } else if (Mantissa(bars.back().volume) == 0) {
    // A bar without volume holds only a carried price, so the new minute replaces it and that
    // price does not enter the high or low.
    bars.back() = copy;
  } else {
    WidenBar(bars.back(), m);
    AddBarSums(bars.back(), m, nullptr, futures);
  }
  // The minute is kept with its own time, not the aligned one, because the next call uses it to
  // recognise a repeat and to work out the growth.
  m_lastMinuteBar = m;
}

int CBarSeries::GetDisplayBar(std::uint32_t time, CKLineBar& out) const {
  auto it = std::lower_bound(m_display.begin(), m_display.end(), time,
                             [](const CKLineBar& b, std::uint32_t t) { return b.time < t; });
  if (it == m_display.end() || it->time != time) return 0;
  out = *it;
  return 1;
}

std::unique_ptr<CBarSeries> CreateTempBarSeries(CGoods& goods, std::uint16_t kind, std::int16_t period,
                                                std::uint8_t subKey) {
  if (kind != 3 && kind != 4) return nullptr;
  CGoodsSeries* series = goods.CreateTempSeries(kind, period, subKey);
  auto* bars = dynamic_cast<CBarSeries*>(series);
  if (bars == nullptr) {
    // The new series belongs to the caller, so one of another type must be deleted before
    // returning null.
    delete series;
    return nullptr;
  }
  return std::unique_ptr<CBarSeries>(bars);
}

int GetBarRange(CGoods& goods, int code, int multiplier, std::uint32_t from, std::uint32_t to,
                std::unique_ptr<CBarSeries>& series, int& first, int& last) {
  first = last = 0;
  series.reset();
  if (code != 3 && code != 4) return 0;
  // An open end needs the stock to have a last price; without one the call fails before a series
  // is made.
  if ((from == 0 || to == 0) && !goods.HasLastPrice()) return 0;
  series = CreateTempBarSeries(goods, static_cast<std::uint16_t>(code), static_cast<std::int16_t>(multiplier), 2);
  if (series == nullptr) return 0;
  const auto& bars = series->Display();
  // The indexes refer to the display bars of the returned series, so they are meaningful only as
  // long as the caller keeps it.
  return GetBarRange(bars.data(), static_cast<int>(bars.size()), code, from, to, first, last);
}

std::vector<CKLineBar> GetMergedBars(CGoods& goods, const CKLineBar* bars, int count, int sourceCode, int first,
                                     int last, int targetCode, int targetMultiplier) {
  if (bars == nullptr || count <= 0 || sourceCode != targetCode) {
    auto series = CreateTempBarSeries(goods, static_cast<std::uint16_t>(targetCode),
                                      static_cast<std::int16_t>(targetMultiplier), 2);
    return series != nullptr ? series->Display() : std::vector<CKLineBar>{};
  }
  // The range is clamped to the source bars, with last exclusive: for 100 bars, −5 and 200 become
  // 0 and 100.
  return MergeKLineBars(bars, std::max(first, 0), std::min(last, count), targetCode, targetMultiplier, goods.market);
}
