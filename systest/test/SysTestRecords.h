#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "systest/trade/SysTestTrade.h"

class CBuffer;

// A buy or sell line of the transaction list; while a stock is held, its open position.
struct CSysTestTransaction {
  std::int32_t stockIndex = 0;
  std::uint32_t stockId = 0;
  std::string name;
  std::uint8_t kind = 0;  // 0 buy, else the exit reason of the latest merged trade
  std::uint32_t date = 0;
  std::int32_t sellBar = 0;
  double price = 0;
  std::uint32_t shares = 0;
  double cost = 0;
  double profit = 0;
  // Open positions only.
  double cashSnapshot = 0;
  std::int32_t firstBuyBar = 0;
  std::int32_t lastUpdateBar = 0;
  std::uint32_t lastBuyTime = 0;

  // The stored fields; wide writes the stock index and the sell bar in 32 bits.
  void Write(CBuffer& buffer, bool wide) const;
  void Read(CBuffer& buffer, bool wide);
};

// Transactions ordered by date, then stock index; a record equal on both is not inserted.
class CSysTestTransactionArray {
 public:
  int InsertSorted(const CSysTestTransaction& t);

  std::vector<CSysTestTransaction> items;
};

// The statistics of one stock, or of the whole test in the summary row.
struct CSysTestStockResult {
  std::uint32_t stockId = 0;
  std::string name;
  double initialCapital = 0;
  double turnover = 0;
  double fees = 0;
  double netProfit = 0;
  double grossProfit = 0;
  double grossLoss = 0;  // positive
  double largestWin = 0;
  double largestLoss = 0;
  double largestFloatingProfit = 0;
  double largestFloatingLoss = 0;
  std::int32_t signalCount = 0;
  std::int32_t winningTrades = 0;
  std::int32_t losingTrades = 0;
  std::int32_t longestWinningRun = 0;
  std::int32_t longestLosingRun = 0;
  std::int32_t testedBars = 0;
  std::int32_t reserved = 0;
  std::int32_t winningHoldingBars = 0;
  std::int32_t losingHoldingBars = 0;
  double shareBars = 0;
  double averageHolding = 0;
  double largestHolding = 0;
  double exposureBars = 0;
  double averageExposure = 0;
  double largestExposure = 0;
  std::int32_t targetHits = 0;
  std::int32_t successCounts[4] = {};
  std::int32_t currentWinningRun = 0;
  std::int32_t currentLosingRun = 0;
  double buyAndHold = 0;
  // Working values, not stored.
  double sharesHeld = 0;
  double lastBuyAmount = 0;
  CBarCopy bars;

  void Write(CBuffer& buffer) const;
  void Read(CBuffer& buffer);
};

// One optimisation run: its parameter values, transactions and stock results.
struct CSysTestRun {
  std::vector<double> values;
  CSysTestTransactionArray transactions;
  std::vector<CSysTestStockResult> results;
};
