#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/goods/BarRecords.h"
#include "core/goods/Dividends.h"
#include "core/goods/TickRecords.h"
#include "net/series/BarArray.h"
#include "net/series/BarBuild.h"
#include "net/series/SeriesRequest.h"
#include "net/cache/QuoteCaches.h"

class CGoods;

// Day bars (kind 4: day, week, month, quarter, half-year, year, N days) and minute bars (kind 3:
// 1, 5, 15, 30, 60, N minutes) of one stock. Base bars at a fixed resolution (days, or 1, 5 or 30
// minutes) come from the cache and the server; the display bars of the period are derived from
// them, adjusted for ex-rights events by the sub-key (0 none, 1 backward, 2 forward).
class CBarSeries : public CRequestSeries {
 public:
  static constexpr std::int16_t kRequestType = 26801;

  CBarSeries();

  bool WriteRequest(CBuffer& body) override;
  // The bit stream of a header (the server's count, a cut time, flag and date) and bars.
  bool ParseReply(CBuffer& body) override;
  void Clear() override;
  void LoadCache() override;
  void SaveCache() override { Save(); }
  int GetHeldCount() override { return std::min<int>(count, static_cast<int>(m_display.size())); }

  // The write of SaveCache: 0 when unchanged or written, −1 when the write failed.
  int Save();
  // Fills the base bars from the cache file of the requested resolution.
  void LoadFromDiskCache();
  void Rebuild();
  void AddDisplayBar(const CKLineBar& bar);
  // Held base bars before today: their number, first and last times, and checksum sum.
  void GetHeldRange(std::uint32_t& held, std::uint32_t& first, std::uint32_t& last, std::uint8_t& checksum) const;
  // Today's day bar from the quote.
  void MergeBar(const CBarRecord& bar);
  // Minute bars from a day's history minute records (today's, by the market date).
  void MergeMinuteUpdate(const std::vector<CHistoryMinuteRecord>& records);
  void FeedSnapshot(const CHistoryMinuteRecord& record);
  void MergeMinuteBar(const CBarRecord& bar);
  // The display bar of the time: 1 with out set, or 0.
  int GetDisplayBar(std::uint32_t time, CKLineBar& out) const;
  // The display bars with today's built from the given minutes of today alone (a replay's, up to
  // its clock): the held bars before today, then today's day bar or minute bars from them.
  std::vector<CKLineBar> DisplayWithToday(const std::vector<CHistoryMinuteRecord>& minutes) const;

  // Minutes of the base bars asked for (kind 3): the period, or the user's N minutes for −1.
  int RequestedMinutes() const;
  // Minutes of one base bar: 30, 5 or 1 (kind 3).
  int BaseMinutes() const;
  BarCacheFile GetCacheFile() const { return ChooseBarCacheFile(kind, RequestedMinutes()); }

  CBarArray& Base() { return m_base; }
  const CBarArray& Base() const { return m_base; }
  const std::vector<CKLineBar>& Display() const { return m_display; }
  std::vector<FhspRecord>& Rights() { return m_rights; }
  std::uint16_t GetBaseCode() const { return m_baseCode; }
  double GetFactorA() const { return m_a; }
  double GetFactorB() const { return m_b; }
  std::uint32_t headerFlag = 1;
  std::uint32_t headerDate = 1;

 private:
  BarPeriod Period() const;
  // A history minute record of today as a base bar of one minute.
  CBarRecord MinuteBar(const CHistoryMinuteRecord& s) const;
  // "Today" of the held range: the market date, or its first minute time for minute bars.
  std::uint32_t TodayTime() const;

  CBarArray m_base;
  std::vector<FhspRecord> m_rights;
  std::vector<CKLineBar> m_display;
  std::unique_ptr<CBarAggregator> m_aggregator;
  double m_a = 1, m_b = 0;
  std::uint16_t m_baseCode = 1;
  CHistoryMinuteRecord m_lastRecord;
  bool m_fedRecord = false;
  CBarRecord m_lastMinuteBar;
};

// Bars of the range (yyyymmdd, 0 = open end) of a temporary bar series of the stock (code 3 or
// 4 with the multiplier, forward-adjusted): 1 with the series and the display indexes, or 0.
int GetBarRange(CGoods& goods, int code, int multiplier, std::uint32_t from, std::uint32_t to,
                std::unique_ptr<CBarSeries>& series, int& first, int& last);

// Source bars first .. last − 1 merged into the target period; without source bars of the target
// code, the bars of a temporary forward-adjusted series of the target period.
std::vector<CKLineBar> GetMergedBars(CGoods& goods, const CKLineBar* bars, int count, int sourceCode, int first,
                                     int last, int targetCode, int targetMultiplier);

// A temporary bar series of the stock, with its cache loaded; null for other kinds.
std::unique_ptr<CBarSeries> CreateTempBarSeries(CGoods& goods, std::uint16_t kind, std::int16_t period,
                                                std::uint8_t subKey);
