#pragma once

#include <cstdint>
#include <string>

class CBuffer;

// One formula parameter: declared range, default and step; the value a run uses.
class CQRParam {
 public:
  std::string m_strName;
  double m_dMax = 0;
  double m_dMin = 0;
  double m_dDefault = 0;
  double m_dStep = 0;
  int32_t m_nStepCount = 0;
  double m_dValue = 0;       // the value the formula computes with
  uint8_t m_bSetValue = 0;   // the owner fixed m_dValue for this formula
  double m_dBest = 0;        // best value found by an optimisation
  uint8_t m_bOptimize = 0;

  void SetValue(double value) { m_dValue = value; }
  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;
  bool operator==(const CQRParam&) const = default;
};
