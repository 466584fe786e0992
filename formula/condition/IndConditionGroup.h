#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/condition/IndCondition.h"
#include "formula/condition/IndSignalTest.h"

// A combined condition: a named list of conditions that must all hold (AND) or of which one
// must hold (OR). Hits of conditions of different periods are brought to the finest period.
class CIndConditionGroup {
 public:
  int Write(CBuffer& buffer) const;
  // Appends the conditions read; a short buffer throws out of it.
  int Read(CBuffer& buffer);
  std::string GetText();

  void PrepareIndicators();
  void BuildConditionFormulas(bool keepSignals);
  void ResetExpressions();
  void ClearSeriesCache();
  // Empties hits and fills them with the bars of the finest period among the conditions where
  // the combined condition holds over the date range; 1 when there is one.
  int Evaluate(CIdValueArray& hits, CGoods* goods, std::uint32_t from, std::uint32_t to);

  // The indicator signal test of the conditions with a period, the first into result; each later
  // one keeps (AND) or adds (OR) the signals by their signal time.
  void RunSignalTest(CSignalTestResult& result, CGoods* goods, std::uint32_t from, std::uint32_t to, bool isLong);

  std::string m_strName;
  int m_bAllMustHold = 1;
  std::vector<CIndCondition> m_arrConditions;
};
