#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/ParamOverrideArray.h"
#include "formula/StockInd.h"

class CBuffer;
class CGoods;
class CGoodsSeries;

// One drawn line of one indicator in a period with the user's parameter values, bound to a
// stock: the unit of pattern matching and of the indicator-line picker.
class CIndInstance {
 public:
  CIndInstance() = default;
  virtual ~CIndInstance() = default;
  CIndInstance(const CIndInstance&) = delete;
  // Copies all but the stock key.
  CIndInstance& operator=(const CIndInstance& o);

  void ApplyParams();
  void GetTitle(std::string& out) const;
  void GetParamText(std::string& out);
  void GetLineText(std::string& out);
  void Write(CBuffer& buffer) const;
  void Read(CBuffer& buffer);
  // The chosen line's value at one bar of a K-line series.
  bool CalcValue(CGoodsSeries* series, int bar, double extra, double& out);
  bool CalcSeries(CGoods* goods, const void* bars, int count, int from, int to, std::vector<double>& out,
                  int& firstValid);
  bool CalcAll(CGoods* goods, const void* bars, int count, std::vector<double>& out);

  std::int32_t m_nStockKey = 0;
  std::int16_t m_nPeriod = 0;
  std::int16_t m_nSubPeriod = 0;
  CStockInd m_ind;
  std::int32_t m_nLine = 0;
  std::string m_strTitle;
  CParamOverrideArray m_arrOverrides;

 private:
  // The output line counted among the drawn ones, or null.
  const CQRExp* ChosenLine() const;
  std::string ParamList() const;
};
