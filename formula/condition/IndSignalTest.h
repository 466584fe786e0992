#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/condition/IndCondition.h"
#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

class CGoods;
struct CKLineBar;

// One signal of a signal test, its bars by index. An indicator signal asks whether the price
// moved far enough within the target period; a trading-system signal is a position from its entry
// to its exit signal. The mark positions are written when the marks are drawn (-1 when not shown).
struct CSignalTrade {
  static constexpr std::uint8_t kUnfinished = 0;
  static constexpr std::uint8_t kSuccess = 1;
  static constexpr std::uint8_t kFailure = 0xFF;

  std::uint32_t entryTime = 0;
  double entryPrice = 0;  // trading systems
  std::int32_t entry = -1;
  std::uint8_t isLong = 1;
  std::uint8_t endedByData = 0;  // closed because the tested bars ended, not by its exit signal
  std::uint32_t exitTime = 0;
  double exitPrice = 0;
  std::int32_t exit = -1;
  std::uint8_t status = kUnfinished;
  double best = 0;   // best move in percent
  double final = 0;  // move at the end of the window or position, in percent
  std::int32_t entryX = -1;
  std::int32_t entryY = -1;
  std::int32_t exitX = -1;
  std::int32_t exitY = -1;
};

// Signals in ascending entry time; a signal whose entry time is present is not inserted.
class CSignalTradeArray : public std::vector<CSignalTrade> {
 public:
  // Where it went, or -1.
  int InsertSorted(const CSignalTrade& signal);
  int Find(std::uint32_t entryTime) const;
};

// One stock's signal-test result. Copies leave out the line colours.
class CSignalTestResult {
 public:
  CSignalTestResult() = default;
  CSignalTestResult(const CSignalTestResult& o) { *this = o; }
  CSignalTestResult& operator=(const CSignalTestResult& o);

  std::int32_t m_nStockId = 0;
  std::string m_strName;
  std::int32_t m_nTargetPeriod = 20;
  std::int32_t m_nTargetProfit = 10;
  CSignalTradeArray m_arrSignals;
  // Counted by the signal-test dialog.
  std::int32_t m_nSuccesses = 0;
  std::int32_t m_nFailures = 0;
  std::int32_t m_nUnfinished = 0;
  double m_dSuccessRate = 0;
  double m_dLargestBest = 0;
  double m_dAverageBest = 0;
  double m_dAverageFinal = 0;
  // A trading system's entry and exit lines' own colours.
  std::int32_t m_bEntryColor = 0;
  COLORREF m_crEntry = 0;
  std::int32_t m_bExitColor = 0;
  COLORREF m_crExit = 0;
};

// The signal tests of a condition over bars first..last of a stock's bar array, appending to
// result. The condition was built beforehand: without its signals kept for the indicator test
// (its signal line holds the signals), with them for the trading-system test (long: entry
// ENTERLONG, exit EXITLONG; short: entry EXITSHORT, exit ENTERSHORT).
void TestIndicator(CIndCondition& condition, CSignalTestResult& result, CGoods* goods, const CKLineBar* bars,
                   int count, int first, int last, bool isLong);
void TestTradingSystem(CIndCondition& condition, CSignalTestResult& result, CGoods* goods, const CKLineBar* bars,
                       int count, int first, int last, bool isLong);
// The same over the condition's bars of one stock from one date to another (0 open).
void RunIndSignalTest(CSignalTestResult& result, CGoods* goods, std::uint32_t from, std::uint32_t to, bool isLong,
                      CIndCondition& condition);
void RunSysSignalTest(CSignalTestResult& result, CGoods* goods, std::uint32_t from, std::uint32_t to, bool isLong,
                      CIndCondition& condition);

// A condition followed by its signal test: the condition, its formula's class and name and
// captions, its result and the rectangle of its title icon on a chart.
class CIndSignalTest {
 public:
  // Formula classes.
  static constexpr std::int16_t kIndicator = 0;
  static constexpr std::int16_t kScreening = 1;
  static constexpr std::int16_t kTradingSystem = 2;
  static constexpr std::int16_t kColorCandles = 3;

  // The test over all bars of the array (a chart's): the trading-system test for a trading
  // system, the indicator test otherwise; the compiled lines are removed afterwards.
  void Run(std::int16_t period, std::int16_t multiplier, CGoods* goods, const CKLineBar* bars, int count, bool isLong,
           int targetPeriod);

  // The class, name and captions of the condition's formula, prepared with its parameters.
  void Describe();

  CIndCondition m_condition;
  std::int16_t m_nClass = kIndicator;
  std::string m_strName;     // the formula's name
  std::string m_strText;     // the condition's caption
  std::string m_strIndText;  // the caption of the condition's indicator
  CSignalTestResult m_result;
  CRect m_rcIcon;
};
