#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "calc/model/QRParam.h"
#include "calc/model/Records.h"
#include "formula/condition/IndCondition.h"
#include "formula/condition/IndConditionGroup.h"
#include "systest/report/TextRuns.h"
#include "systest/test/SysTestRecords.h"
#include "systest/trade/SysTestTrade.h"

class CListCtrl;
class CRichEditCtrl;

// One trading-system test: the buy condition (the inherited condition, or a combined condition
// of the library by name), money management and exit rules, the stocks, the parameters to
// optimise and, after a run, its transactions, stock results and optimisation runs.
class CSysTest : public CIndCondition {
 public:
  static constexpr const char* kTag20 = "qdx systest v2.0";
  // 32-bit counts, stock indexes and sell bars.
  static constexpr const char* kTag21 = "qdx systest v2.1";
  static constexpr std::uint32_t kMaxRuns = 10000;
  // The bars the series cache of one test may hold: a gigabyte of day or minute bars.
  static constexpr std::size_t kSeriesCacheBars = (std::size_t{1} << 30) / sizeof(CKLineBar);

  CSysTest();
  CSysTest(const CSysTest& o) : CIndCondition() { *this = o; }
  // Copies the condition, the settings, the stocks, the parameters, the results, the runs and
  // the test days; not the run count, the combined condition or the listing filter.
  CSysTest& operator=(const CSysTest& o);

  void Save(const std::string& path) const;
  void Load(const std::string& path);
  // The file's content, and back; a read stops quietly where the content ends.
  void WriteTest(CBuffer& buffer) const;
  void ReadTest(CBuffer& buffer);

  void CalcTestDays();
  bool AddStockId(std::uint32_t id);
  void DropStockId(std::uint32_t id);
  bool IsReady() const;
  int FindResult(std::uint32_t stockId) const;

  // The trades of the test's own buy condition on one stock, its bar range kept in the cache
  // while the cache has room.
  void RunStock(CSysTestTradeArray& trades, CSysTestStockResult& result, CGoods* goods, std::uint32_t fromDate,
                std::uint32_t toDate, const CInd_PCTJ& closeConditions, int stockIndex);

  // The account over trades sorted by buy time and stock index.
  void RunPortfolio(const CSysTestTradeArray& trades);
  // Sells every open position dated not after date (0: all).
  void SettlePositions(std::vector<CSysTestTransaction>& positions, double& cash, std::uint32_t date);
  // The averages of every stock result and the summary row at index 0.
  void Summarize();

  // The settings text (full: with the stocks and the optimisation), the summary and the report of
  // the listed row (the summary row for filter 0), as coloured runs and into a rich edit.
  CColoredText SysTestSettingsText(bool full) const;
  CColoredText SysTestSummaryText() const;
  CColoredText SysTestReportText() const;
  void WriteSysTestSettings(CRichEditCtrl& edit, bool full) const;
  void WriteSysTestSummary(CRichEditCtrl& edit) const;
  void WriteSysTestReport(CRichEditCtrl& edit) const;
  // One row per stock result (the listing filter back to 0); the transactions of the listed stock.
  void FillResultList(CListCtrl& list);
  void FillTransactionList(CListCtrl& list) const;

  // The step counts of the parameters and their product: never wrapping, held above kMaxRuns
  // once past it.
  static std::uint32_t CountRuns(std::vector<CQRParam>& params);

  std::string m_strGroupName;
  std::uint32_t m_nStartDate = 20000101;
  std::uint32_t m_nEndDate = 0;
  std::uint8_t m_bNoForcedClose = 1;
  std::uint16_t m_nMoneyMode = 0;
  double m_dMoneyValue = 30.0;
  std::uint16_t m_nRepeatMode = 0;
  double m_dRepeatValue = 50.0;
  std::uint8_t m_bIgnore = 0;
  std::uint32_t m_nIgnoreBars = 10;
  CInd_PCTJ m_closeConditions;
  std::uint16_t m_bWholeMarket = 0;
  std::uint32_t m_nMaxHoldings = 30;
  std::uint16_t m_bPerBuyLimit = 0;
  std::uint32_t m_nMaxPerBuy = 10;
  std::uint32_t m_nInitialCapital = 1000000;
  std::vector<std::uint32_t> m_arrStockIds;
  std::vector<CQRParam> m_arrOptParams;
  std::uint32_t m_nRunCount = 1;
  CIndConditionGroup m_group;
  std::uint32_t m_nListingFilter = 0;
  std::uint32_t m_nTestDays = 0;
  CSysTestTransactionArray m_arrTransactions;
  std::vector<CSysTestStockResult> m_arrResults;
  std::vector<CSysTestRun> m_arrRuns;
  // The bars the series cache may still take; a series beyond them is read for its stock alone.
  // Not copied.
  std::size_t m_nCacheRoom = kSeriesCacheBars;

 private:
  // Result indexes by stock id while a portfolio runs (empty otherwise).
  std::unordered_map<std::uint32_t, int> m_resultOf;
  void HoldingPiece(CSysTestTransaction& position, CSysTestStockResult& result, int toBar) const;
  // The result of the stock in the portfolio under way, or null.
  CSysTestStockResult* PortfolioResult(std::uint32_t stockId);
  bool FitsNarrowFile() const;
};
