#pragma once

#include <cstdint>
#include <string>

#include "formula/ParamOverrideArray.h"
#include "formula/StockInd.h"

class CBuffer;
class CGoods;

// One output line of one indicator in one period with the user's parameter values, evaluated at
// the last bar of a bar array (the quote list's indicator columns).
class CIndLineDesc {
 public:
  CIndLineDesc() = default;
  virtual ~CIndLineDesc() = default;
  CIndLineDesc(const CIndLineDesc& o) { *this = o; }
  CIndLineDesc& operator=(const CIndLineDesc& o);

  // Compiles the indicator with the overrides applied; nothing for a period code of 0 or less.
  void Prepare();
  // 1 with *out set when the chosen line has a value at the last bar, else 0.
  int EvalLast(double* out, CGoods* goods, const void* bars, int count);
  std::string GetText();
  int Write(CBuffer& buffer) const;
  int Read(CBuffer& buffer);

  std::int16_t m_nPeriod = 4;
  std::int16_t m_nMultiplier = 1;
  CStockInd m_ind;
  std::int16_t m_nLine = 0;
  std::string m_strLine;
  CParamOverrideArray m_arrOverrides;
};
