#pragma once

#include <string>

#include "core/util/ParamSource.h"

class CIndCondition;
class CParamOverrideArray;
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

// The parameters of an indicator as a line description or an indicator instance sets them: the
// user's values by parameter name over the indicator's own, in the period given.
class COverriddenParamSource : public IParamSource {
 public:
  COverriddenParamSource(CStockInd& indicator, const CParamOverrideArray& overrides, int period)
      : m_indicator(indicator), m_overrides(overrides), m_nPeriod(period) {}
  bool GetParamRange(int i, double& minimum, double& maximum) const override;
  double GetParamValue(int i) override;
  std::string GetIndicatorName() const override;
  int GetPeriodCode() const override { return m_nPeriod; }

 private:
  CStockInd& m_indicator;
  const CParamOverrideArray& m_overrides;
  int m_nPeriod;
};
