#pragma once

#include <cstdint>
#include <string>

class CBuffer;

// A formula's group: its class and group name. Ordered by class, then name.
class CQRIndGroup {
 public:
  int16_t m_nClass = 0;
  std::string m_strName;

  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;
  auto operator<=>(const CQRIndGroup&) const = default;
  bool operator==(const CQRIndGroup&) const = default;
};

// A stored parameter value, keyed by class, formula name, parameter name, period and multiplier.
class CParamValue {
 public:
  int16_t m_nClass = 0;
  std::string m_strIndName;
  std::string m_strParamName;
  int16_t m_nPeriod = 0;
  int16_t m_nMultiplier = 0;
  double m_dValue = 0;

  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;
  // Compare the key only.
  bool operator==(const CParamValue& o) const { return Compare(o) == 0; }
  bool operator<(const CParamValue& o) const { return Compare(o) < 0; }
  bool operator>(const CParamValue& o) const { return Compare(o) > 0; }

 private:
  int Compare(const CParamValue& o) const;
};

// A formula's own comparison: line, comparison code and two value texts.
class CInd_MRTJ {
 public:
  std::string m_strLine;
  uint8_t m_nCode = 0;
  std::string m_strValue1;
  std::string m_strValue2;

  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;
  bool operator==(const CInd_MRTJ&) const = default;
};

// A trading system's close conditions.
class CInd_PCTJ {
 public:
  uint8_t m_bHold = 0;
  int32_t m_nHoldBars = 0;
  uint8_t m_bTakeProfit = 0;
  double m_dTakeProfit = 0;
  uint8_t m_bStopLoss = 0;
  double m_dStopLoss = 0;
  uint8_t m_bFallBack = 0;
  int32_t m_nFallBackBars = 0;
  double m_dFallBack = 0;
  uint8_t m_bSideways = 0;
  int32_t m_nSidewaysBars = 0;
  double m_dSideways = 0;

  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;
  bool operator==(const CInd_PCTJ&) const = default;
};

// An entry of the function catalogue: name, type, insertion text, description. Ordered by name.
class CFunc {
 public:
  std::string m_strName;
  std::string m_strType;
  std::string m_strInsert;
  std::string m_strDescribe;

  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;
  bool operator==(const CFunc& o) const { return m_strName == o.m_strName; }
  bool operator<(const CFunc& o) const { return m_strName < o.m_strName; }
  bool operator>(const CFunc& o) const { return m_strName > o.m_strName; }
};
