/*
 * Turns the small records that go with formulas into untagged runs of fields on a CBuffer and
 * back. Each Read mirrors its Write field by field, with no version or length of its own, so the
 * two must change together. CParamValue also gets its ordering here, from one Compare behind its
 * three operators.
 */
#include "calc/model/Records.h"

#include "calc/model/StreamIO.h"

using calc::ReadF64;
using calc::ReadI16;
using calc::ReadI32;
using calc::WriteF64;
using calc::WriteI16;
using calc::WriteI32;

void CQRIndGroup::Write(CBuffer& b) const {
  WriteI16(b, m_nClass);
  b.WriteString(m_strName);
}
void CQRIndGroup::Read(CBuffer& b) {
  m_nClass = ReadI16(b);
  b.ReadString(m_strName);
}

// Goes through the key fields by weight and stops at the first difference, so the period counts
// only when class and both names are equal. m_dValue is left out: two records with the same key
// and the values 5 and 10 compare as equal.
int CParamValue::Compare(const CParamValue& o) const {
  if (m_nClass != o.m_nClass) return m_nClass < o.m_nClass ? -1 : 1;
  if (int c = m_strIndName.compare(o.m_strIndName); c != 0) return c < 0 ? -1 : 1;
  if (int c = m_strParamName.compare(o.m_strParamName); c != 0) return c < 0 ? -1 : 1;
  if (m_nPeriod != o.m_nPeriod) return m_nPeriod < o.m_nPeriod ? -1 : 1;
  if (m_nMultiplier != o.m_nMultiplier) return m_nMultiplier < o.m_nMultiplier ? -1 : 1;
  return 0;
}
void CParamValue::Write(CBuffer& b) const {
  WriteI16(b, m_nClass);
  b.WriteString(m_strIndName);
  b.WriteString(m_strParamName);
  WriteI16(b, m_nPeriod);
  WriteI16(b, m_nMultiplier);
  WriteF64(b, m_dValue);
}
void CParamValue::Read(CBuffer& b) {
  m_nClass = ReadI16(b);
  b.ReadString(m_strIndName);
  b.ReadString(m_strParamName);
  m_nPeriod = ReadI16(b);
  m_nMultiplier = ReadI16(b);
  m_dValue = ReadF64(b);
}

void CInd_MRTJ::Write(CBuffer& b) const {
  b.WriteString(m_strLine);
  b.WriteByte(m_nCode);
  b.WriteString(m_strValue1);
  b.WriteString(m_strValue2);
}
void CInd_MRTJ::Read(CBuffer& b) {
  b.ReadString(m_strLine);
  m_nCode = b.ReadByte();
  b.ReadString(m_strValue1);
  b.ReadString(m_strValue2);
}

// The numbers are written even when their flag is 0, so Read needs no branches and a switched-off
// condition keeps its settings.
void CInd_PCTJ::Write(CBuffer& b) const {
  b.WriteByte(m_bHold);
  WriteI32(b, m_nHoldBars);
  b.WriteByte(m_bTakeProfit);
  WriteF64(b, m_dTakeProfit);
  b.WriteByte(m_bStopLoss);
  WriteF64(b, m_dStopLoss);
  b.WriteByte(m_bFallBack);
  WriteI32(b, m_nFallBackBars);
  WriteF64(b, m_dFallBack);
  b.WriteByte(m_bSideways);
  WriteI32(b, m_nSidewaysBars);
  WriteF64(b, m_dSideways);
}
void CInd_PCTJ::Read(CBuffer& b) {
  m_bHold = b.ReadByte();
  m_nHoldBars = ReadI32(b);
  m_bTakeProfit = b.ReadByte();
  m_dTakeProfit = ReadF64(b);
  m_bStopLoss = b.ReadByte();
  m_dStopLoss = ReadF64(b);
  m_bFallBack = b.ReadByte();
  m_nFallBackBars = ReadI32(b);
  m_dFallBack = ReadF64(b);
  m_bSideways = b.ReadByte();
  m_nSidewaysBars = ReadI32(b);
  m_dSideways = ReadF64(b);
}

void CFunc::Write(CBuffer& b) const {
  b.WriteString(m_strName);
  b.WriteString(m_strType);
  // These two texts go through the long-string calls, and Read has to pair them the same way.
  b.WriteLongString(m_strInsert);
  b.WriteLongString(m_strDescribe);
}
void CFunc::Read(CBuffer& b) {
  b.ReadString(m_strName);
  b.ReadString(m_strType);
  b.ReadLongString(m_strInsert);
  b.ReadLongString(m_strDescribe);
}
