/*
 * Stores one parameter as an untagged run of fields: Read must take them in exactly the order and
 * widths that Write puts them, because one field out of step shifts everything after it.
 */
#include "calc/model/QRParam.h"

#include "calc/model/StreamIO.h"

using calc::ReadF64;
using calc::ReadI32;
using calc::WriteF64;
using calc::WriteI32;

void CQRParam::Write(CBuffer& b) const {
  b.WriteString(m_strName);
  WriteF64(b, m_dMax);
  WriteF64(b, m_dMin);
  WriteF64(b, m_dDefault);
  WriteF64(b, m_dStep);
  WriteI32(b, m_nStepCount);
  WriteF64(b, m_dValue);
  b.WriteByte(m_bSetValue);
  WriteF64(b, m_dBest);
  b.WriteByte(m_bOptimize);
}
void CQRParam::Read(CBuffer& b) {
  b.ReadString(m_strName);
  m_dMax = ReadF64(b);
  m_dMin = ReadF64(b);
  m_dDefault = ReadF64(b);
  m_dStep = ReadF64(b);
  m_nStepCount = ReadI32(b);
  m_dValue = ReadF64(b);
  m_bSetValue = b.ReadByte();
  m_dBest = ReadF64(b);
  m_bOptimize = b.ReadByte();
}
