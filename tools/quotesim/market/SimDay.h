#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/goods/QuoteSnapshot.h"
#include "tools/quotesim/market/SimClock.h"
#include "tools/quotesim/market/SimSecurity.h"

// The parts of a quote beyond its head (prices, volumes, trades, flags): the ladder with its
// totals and averages, and the size statistics.
enum SimQuoteParts : unsigned { kSimQuoteHead = 0, kSimLadder = 1, kSimSizeStats = 2, kSimWholeQuote = 3 };

// One security's trading day: a price walk by minute within the price limits, the minute's
// range and volume, and inside each minute twenty steps that reach the minute's high, low and
// close. Built once from the seed; quotes are read from it at any step.
class CSimDay {
 public:
  using Steps = std::array<std::uint32_t, 20>;
  // What a reader keeps of the minute it read last: the minute's steps, so that the next read in
  // the same minute takes them from here.
  struct MinuteCache {
    int minute = -1;
    Steps prices{}, weights{}, earlier{};
  };

  CSimDay(const CSimSecurity& security, const CSimClock& clock, std::uint32_t seed);

  // The quote at a position of the clock, filled as the terminal's decoders leave it. The parts
  // not asked for stay empty; every other word is as in the whole quote. A cache, when given,
  // serves the steps of its minute.
  void Fill(CQuoteSnapshot& q, const CSimClock& clock, CSimClock::Position at, MinuteCache* cache = nullptr,
            unsigned parts = kSimWholeQuote) const;

 private:
  struct Minute {
    std::uint32_t close;
    std::uint32_t dayHigh;  // through this minute
    std::uint32_t dayLow;
    std::uint32_t volume;   // day's volume at the minute's end
    std::int64_t amount;    // day's amount at the minute's end
  };
  std::uint32_t RoundToTick(double price) const;
  std::uint32_t MinuteOpen(int minute) const;
  void MinuteRange(int minute, std::uint32_t open, std::uint32_t close, std::uint32_t& high, std::uint32_t& low) const;
  // The steps at which the minute's high and low trade.
  void Extremes(int minute, std::uint32_t& atHigh, std::uint32_t& atLow) const;
  // Bit j set when step j of the minute trades: about one step in its expected trades, and always
  // the steps of the minute's high, low and close.
  std::uint32_t TradedSteps(int minute) const;
  // Prices after each step of the minute.
  void MinuteSteps(int minute, Steps& prices) const;
  // Cumulative step weights of the minute; the last is the total.
  void StepWeights(int minute, Steps& weights) const;
  void FillLadder(CQuoteSnapshot& q, std::uint32_t last, int flag, int minute, int step) const;
  void FillSizeStats(CQuoteSnapshot& q) const;

  const CSimSecurity& m_security;
  std::uint64_t m_key;  // seed and id
  std::uint32_t m_tick;
  std::uint32_t m_up, m_down;  // wire units; the walk's band where there is no limit
  bool m_limited;
  std::uint32_t m_open;
  double m_sigma;       // per minute, relative
  std::int64_t m_quantum;  // volume step: a lot, a bond lot or a contract
  std::int64_t m_tradeSize;
  std::uint32_t m_innerPermille;
  std::int64_t m_levelVolume;
  double m_amountPerUnit;  // amount of one volume unit at one wire price unit
  double m_oiRate;
  std::array<double, 24> m_statShares;  // the size statistics' shares of the day, by cell
  std::vector<Minute> m_minutes;
};
