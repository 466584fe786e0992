/*
 * Adapters that present an indicator, an indicator condition or an indicator with overrides
 * through the one IParamSource interface. They hold references only, so the objects behind them
 * must outlive them. A failed range query leaves minimum and maximum unchanged.
 */
#include "formula/ParamSources.h"

#include "formula/ParamOverrideArray.h"
#include "formula/StockInd.h"
#include "formula/condition/IndCondition.h"

bool CStockIndParamSource::GetParamRange(int i, double& minimum, double& maximum) const {
  if (i < 0 || i >= static_cast<int>(m_indicator.m_arrParam.size())) return false;
  const CQRParam param = m_indicator.m_arrParam[static_cast<std::size_t>(i)];
  minimum = param.m_dMin;
  maximum = param.m_dMax;
  return true;
}

double CStockIndParamSource::GetParamValue(int i) { return m_indicator.GetParamValue(i); }

std::string CStockIndParamSource::GetIndicatorName() const { return m_indicator.m_strName; }

int CStockIndParamSource::GetPeriodCode() const { return m_indicator.m_nPeriod; }

bool CIndConditionParamSource::GetParamRange(int i, double& minimum, double& maximum) const {
  CQRParam param;
  // The upper bound is checked before the cast to 16 bits; otherwise index 65536 would wrap to 0
  // and return the first parameter's range.
  if (i < 0 || i > 0x7FFF || !m_condition.GetParam(static_cast<std::int16_t>(i), param)) return false;
  minimum = param.m_dMin;
  maximum = param.m_dMax;
  return true;
}

double CIndConditionParamSource::GetParamValue(int i) { return m_condition.GetParamValue(i); }

std::string CIndConditionParamSource::GetIndicatorName() const { return m_condition.m_ind.m_strName; }

int CIndConditionParamSource::GetPeriodCode() const { return m_condition.m_nPeriod; }

bool COverriddenParamSource::GetParamRange(int i, double& minimum, double& maximum) const {
  return CStockIndParamSource(m_indicator).GetParamRange(i, minimum, maximum);
}

// Looks the override up by the parameter's name at each call, so a changed override shows without
// preparing the indicator again. With an override of 10 over an own value of 5 the answer is 10;
// an index outside the parameters gives 0.
double COverriddenParamSource::GetParamValue(int i) {
  if (i < 0 || i >= static_cast<int>(m_indicator.m_arrParam.size())) return 0.0;
  const int at = m_overrides.Find(m_indicator.m_arrParam[static_cast<std::size_t>(i)].m_strName);
  return at >= 0 ? m_overrides[at].value : m_indicator.GetParamValue(i);
}

std::string COverriddenParamSource::GetIndicatorName() const { return m_indicator.m_strName; }
