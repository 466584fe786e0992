#pragma once

#include <string>

#include "core/util/ParamSource.h"

class CIndCondition;
class CStockInd;

// The parameters of an indicator bound to a stock.
class CStockIndParamSource : public IParamSource {
 public:
  explicit CStockIndParamSource(CStockInd& indicator) : m_indicator(indicator) {}
  bool GetParamRange(int i, double& minimum, double& maximum) const override;
  double GetParamValue(int i) override;
  std::string GetIndicatorName() const override;
  int GetPeriodCode() const override;

 private:
  CStockInd& m_indicator;
};

// The parameters of an indicator condition: its own values over the indicator's.
class CIndConditionParamSource : public IParamSource {
 public:
  explicit CIndConditionParamSource(CIndCondition& condition) : m_condition(condition) {}
  bool GetParamRange(int i, double& minimum, double& maximum) const override;
  double GetParamValue(int i) override;
  std::string GetIndicatorName() const override;
  int GetPeriodCode() const override;

 private:
  CIndCondition& m_condition;
};
