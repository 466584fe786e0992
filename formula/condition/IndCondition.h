#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/model/Records.h"
#include "core/util/IdValueArray.h"
#include "formula/ParamOverrideArray.h"
#include "formula/StockInd.h"
#include "formula/match/MatchPattern.h"

class CBarSeries;
class CBuffer;
class CGoods;

// Position events and states of a trading system's signals.
enum SignalEvent : std::uint8_t {
  kSignalNone = 0,
  kLongEntry = 11,
  kLongExit = 12,
  kShortEntry = 21,
  kShortExit = 22,
};

// A bar series of one stock and date range kept for the runs of a system test.
struct CCachedSeries {
  std::unique_ptr<CBarSeries> series;
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  int first = 0;
  int last = 0;
};

// One condition on a stock: an indicator line compared with values, a screening or colour-K-line
// formula's signal, a trading system's signals, a fundamentals field compared with values, or a
// pattern match. Its comparison is compiled into its own copy of the formula as the line
// "__Temp__"; the bars where the signal line is non-zero are its hits. A condition is used by
// one thread at a time: workers run on their own copies.
class CIndCondition {
 public:
  static constexpr std::uint8_t kIndicatorKind = 0;
  static constexpr std::uint8_t kPatternKind = 1;

  CIndCondition();
  CIndCondition(const CIndCondition& o);
  virtual ~CIndCondition();
  // Copies the definition and the tree item; not the series cache and not the line indexes.
  CIndCondition& operator=(const CIndCondition& o);

  int Write(CBuffer& buffer) const;
  // A short buffer (or a pattern record that does not fit) throws the short-read error.
  int Read(CBuffer& buffer);

  std::string GetText();
  std::string GetIndText();
  std::string GetParamText();
  double GetParamValue(int i);
  bool GetParam(std::int16_t i, CQRParam& out) const;
  bool SetParamValue(std::int16_t i, double value);

  void PrepareIndicator();
  void BuildConditionFormula(bool keepSignals);
  void ResetExpressions();
  // Inserts the hits over the date range (yyyymmdd, 0 open) into hits; 1 when there is one.
  int Evaluate(CIdValueArray& hits, CGoods* goods, std::uint32_t from, std::uint32_t to);
  // The same over bars first..last of the stock's bars of the condition's period that the caller
  // got for the date range (GetBarRange), as a combined condition shares its base series.
  int EvaluateBars(CIdValueArray& hits, CGoods& goods, const std::vector<CKLineBar>& bars, int first, int last);
  // Of hits at those bars, keeps only the ones where this indicator condition holds too; 1 when
  // some remain (what the hits' intersection with Evaluate's would leave).
  int KeepHolding(CIdValueArray& hits, CGoods& goods, const std::vector<CKLineBar>& bars, int first, int last);
  // The next signal event after the position state, with its bars inserted into hits.
  std::uint8_t EvaluateSignal(CIdValueArray& hits, CGoods* goods, std::uint32_t from, std::uint32_t to,
                              std::uint8_t state);

  // The times of bars first..last whose signal line (into buyTimes) or exit line (into
  // sellTimes) is not 0, ascending; each line from its first computed bar on.
  void CalcSignals(std::vector<std::uint32_t>& buyTimes, std::vector<std::uint32_t>& sellTimes, CBarSeries* series,
                   int first, int last);

  // The bars of first..last where the computed line is set: not 0, from its first value on.
  std::vector<int> SetBars(int line, int first, int last) const;
  bool IsSetAt(int line, int i) const;

  CBarSeries* FindCachedSeries(const CGoods* goods, std::uint32_t from, std::uint32_t to, int& first, int& last) const;
  void ClearSeriesCache();

  // The one-line formula text of the comparison; empty for a code above 7.
  static std::string ComparisonFormula(const CInd_MRTJ& comparison);
  // The caption of the comparison ("上穿DEA"); empty for a code above 7.
  static std::string ComparisonCaption(const CInd_MRTJ& comparison);
  // A trading system's signal text chosen by the signal caption.
  static std::string SignalFormula(const std::string& choice);

  std::uint32_t m_nStockKey = 0;
  std::int16_t m_nPeriod = 4;
  std::int16_t m_nMultiplier = 1;
  std::uint8_t m_nKind = kIndicatorKind;
  CStockInd m_ind;
  CMatchPattern m_pattern;
  CInd_MRTJ m_comparison;
  CParamOverrideArray m_arrOverrides;
  std::vector<CCachedSeries> m_arrSeriesCache;
  std::uintptr_t m_hTreeItem = 0;  // the condition's item in the tree of the dialog that lists it
  int m_nSignalLine = -1;
  int m_nExitLine = -1;

 private:
  int EvaluateFundamentals(CGoods& goods) const;
  // Inserts a hit for every non-zero bar of the line from the later of first and its first value.
  int CollectHits(CIdValueArray& hits, const CGoods& goods, const CKLineBar* bars, int line, int first, int last) const;
  // Calls fn(i) for every bar i of first..last, from the line's first value on, whose value is
  // not 0; the number of calls (0 for a line that is not usable).
  template <class Fn>
  int ForEachSetBar(int line, int first, int last, Fn fn) const;
  void ApplyPatternParams();
};
