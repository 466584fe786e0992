/*
 * Holds the style and per-bar values of an output line, and the small record of a drawing
 * function. A line's numbers live in its own vector, and m_pValue is a raw view of it that copying
 * and resizing must renew. A run fills the values from outside, and the range scan reads them only
 * while m_bValid is set. The stored form carries the style and the scalar value, so a line read
 * back has no valid bars until the next run.
 */
#include "calc/model/QRExp.h"

#include <algorithm>

#include "calc/engine/Kernels.h"
#include "calc/model/StreamIO.h"

COLORREF* CQRExp::m_pColor = nullptr;

CQRExp::CQRExp(const CQRExp& o) { *this = o; }

// Written out by hand because m_pValue points into the line's own vector: a memberwise copy would
// leave it aimed at the storage of o.
CQRExp& CQRExp::operator=(const CQRExp& o) {
  if (this == &o) return *this;
  m_strName = o.m_strName;
  m_strText = o.m_strText;
  m_nID = o.m_nID;
  m_nDrawStyle = o.m_nDrawStyle;
  m_nLayer = o.m_nLayer;
  m_nDecimals = o.m_nDecimals;
  m_bHasColor = o.m_bHasColor;
  m_crColor = o.m_crColor;
  m_bHasThick = o.m_bHasThick;
  m_nThick = o.m_nThick;
  m_bUserColor = o.m_bUserColor;
  m_crUserColor = o.m_crUserColor;
  m_bUserThick = o.m_bUserThick;
  m_nUserThick = o.m_nUserThick;
  m_bValid = o.m_bValid;
  m_nFirst = o.m_nFirst;
  m_nLast = o.m_nLast;
  m_dValue = o.m_dValue;
  m_values = o.m_values;
  m_dirtyLo = o.m_dirtyLo;
  m_dirtyHi = o.m_dirtyHi;
  m_pValue = m_values.empty() ? nullptr : m_values.data();
  return *this;
}

COLORREF CQRExp::GetColor(int index) const {
  if (m_bUserColor) return m_crUserColor;
  if (m_bHasColor) return m_crColor;
  // An unset table or an index outside 0..63 falls through to white.
  if (m_pColor != nullptr && index >= 0 && index < 64) return m_pColor[index];
  return RGB(255, 255, 255);
}

int CQRExp::GetThick() const {
  if (m_bUserThick) return m_nUserThick;
  if (m_bHasThick) return m_nThick;
  return 1;
}

bool CQRExp::GetMaxMin(int first, int last, double& max, double& min) const {
  bool start = true;
  return GetMaxMin(first, last, max, min, start);
}

// max and min change only when a valid value is found. Example: a first line with values 5 to 8
// gives 8 and 5 and clears start; a second with 2 to 6 then only lowers min to 2.
bool CQRExp::GetMaxMin(int first, int last, double& max, double& min, bool& start) const {
  if (m_pValue == nullptr || !m_bValid) return false;
  if (first < m_nFirst) first = m_nFirst;
  // m_nLast is inclusive and last exclusive, hence the + 1.
  if (last > m_nLast + 1) last = m_nLast + 1;
  if (last > Size()) last = Size();
  bool any = false;
  for (int i = first; i < last; ++i) {
    const double v = m_pValue[i];
    if (!calc::IsValid(v)) continue;
    if (start) {
      max = min = v;
      start = false;
    } else {
      if (v > max) max = v;
      if (v < min) min = v;
    }
    any = true;
  }
  return any;
}

// Keeps the storage: stocks of a list differ by a few bars, and a run clears only what an
// earlier run filled.
void CQRExp::Resize(int count) {
  if (count < Size()) {
    m_values.resize(static_cast<std::size_t>(count));
    // The upper bound is cut first so that the lower can follow it: dirty bars [90, 100) cut to 50
    // bars become the empty range [50, 50).
    m_dirtyHi = std::min(m_dirtyHi, count);
    m_dirtyLo = std::min(m_dirtyLo, m_dirtyHi);
  } else if (count > Size()) {
    m_values.resize(static_cast<std::size_t>(count), calc::kInvalid);
  }
  m_pValue = m_values.empty() ? nullptr : m_values.data();
}

void CQRExp::Write(CBuffer& b) const {
  b.WriteString(m_strName);
  b.WriteLongString(m_strText);
  calc::WriteI16(b, m_nID);
  calc::WriteI16(b, m_nDrawStyle);
  calc::WriteI16(b, m_nLayer);
  calc::WriteI16(b, m_nDecimals);
  b.WriteByte(m_bHasColor);
  b.WriteInt(m_crColor);
  b.WriteByte(m_bHasThick);
  calc::WriteI16(b, m_nThick);
  b.WriteByte(m_bUserColor);
  b.WriteInt(m_crUserColor);
  b.WriteByte(m_bUserThick);
  calc::WriteI16(b, m_nUserThick);
  calc::WriteF64(b, m_dValue);
}

// Takes the fields in exactly the order and widths that Write puts them.
void CQRExp::Read(CBuffer& b) {
  b.ReadString(m_strName);
  b.ReadLongString(m_strText);
  m_nID = calc::ReadI16(b);
  m_nDrawStyle = calc::ReadI16(b);
  m_nLayer = calc::ReadI16(b);
  m_nDecimals = calc::ReadI16(b);
  m_bHasColor = b.ReadByte();
  m_crColor = b.ReadInt();
  m_bHasThick = b.ReadByte();
  m_nThick = calc::ReadI16(b);
  m_bUserColor = b.ReadByte();
  m_crUserColor = b.ReadInt();
  m_bUserThick = b.ReadByte();
  m_nUserThick = calc::ReadI16(b);
  m_dValue = calc::ReadF64(b);
  // Values still held from before do not belong to the style just read.
  m_bValid = 0;
}

// Types without a case, 6 among them, give 0.
int CQRDrawFunc::ExpWant() const {
  switch (m_nType) {
    case 0: return 3;
    case 1: return 5;
    case 2: return 2;
    case 3: return 2;
    case 4: return 5;
    case 5: return 2;
    case 7: return 2;
    default: return 0;
  }
}

void CQRDrawFunc::Write(CBuffer& b) const {
  calc::WriteI32(b, m_nType);
  calc::WriteI32(b, m_nFirst);
  calc::WriteI32(b, m_nEnd);
  b.WriteString(m_strText);
}

void CQRDrawFunc::Read(CBuffer& b) {
  m_nType = calc::ReadI32(b);
  m_nFirst = calc::ReadI32(b);
  m_nEnd = calc::ReadI32(b);
  b.ReadString(m_strText);
}
