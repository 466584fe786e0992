// The stored form of a formula: a 16-bit version (2 or 3, by the form) and every field; the long
// texts carry 32-bit counts.
#include "calc/model/QRIndBase.h"
#include "calc/model/StreamIO.h"

namespace {

constexpr uint16_t kVersion2 = 2;
constexpr uint16_t kVersion3 = 3;
// The longest list the stream may hold; writer and reader both apply it.
constexpr uint16_t kMaxItems = 4096;

template <typename T>
void WriteList(CBuffer& b, const std::vector<T>& items) {
  // Clips before counting: 5000 items are stored as 4096, a count that fits 16 bits and that
  // ReadList accepts.
  const auto n = static_cast<uint16_t>(std::min<std::size_t>(items.size(), kMaxItems));
  b.WriteShort(n);
  for (uint16_t i = 0; i < n; ++i) items[i].Write(b);
}

template <typename T>
bool ReadList(CBuffer& b, std::vector<T>& items) {
  const uint16_t n = b.ReadShort();
  // A count over the limit fails before anything is allocated and leaves items as they were.
  if (n > kMaxItems) return false;
  items.assign(n, T{});
  for (T& item : items) item.Read(b);
  return true;
}

}  // namespace

// Writes all that follows the version number, alike for both versions. Its order is binding for
// ReadBody, which takes the fields up to m_pctj, and for ReadTail, which takes the three lists
// after them.
void CQRIndBase::WriteBody(CBuffer& b) const {
  m_group.Write(b);
  b.WriteString(m_strName);
  b.WriteString(m_strKeyName);
  b.WriteString(m_strDescribe);
  b.WriteLongString(m_strParam);
  b.WriteString(m_strAxe);
  b.WriteLongString(m_strExp);
  b.WriteLongString(m_strParamHelp);
  b.WriteLongString(m_strComment);
  b.WriteInt(m_nIndID);
  b.WriteString(m_strPassword);
  b.WriteByte(m_bMainChart);
  b.WriteByte(m_bShowDecimals);
  calc::WriteI16(b, m_nPeriod);
  calc::WriteI16(b, m_nMultiplier);
  calc::WriteI32(b, m_bAltParam);
  m_mrtj.Write(b);
  m_pctj.Write(b);
  WriteList(b, m_arrParam);
  WriteList(b, m_arrExp);
  const auto axes = static_cast<uint16_t>(std::min<std::size_t>(m_arrAxe.size(), kMaxItems));
  b.WriteShort(axes);
  for (uint16_t i = 0; i < axes; ++i) calc::WriteF64(b, m_arrAxe[i]);
}

void CQRIndBase::ReadBody(CBuffer& b) {
  m_group.Read(b);
  b.ReadString(m_strName);
  b.ReadString(m_strKeyName);
  b.ReadString(m_strDescribe);
  b.ReadLongString(m_strParam);
  b.ReadString(m_strAxe);
  b.ReadLongString(m_strExp);
  b.ReadLongString(m_strParamHelp);
  b.ReadLongString(m_strComment);
  m_nIndID = b.ReadInt();
  b.ReadString(m_strPassword);
  m_bMainChart = b.ReadByte();
  m_bShowDecimals = b.ReadByte();
  m_nPeriod = calc::ReadI16(b);
  m_nMultiplier = calc::ReadI16(b);
  m_bAltParam = calc::ReadI32(b);
  m_mrtj.Read(b);
  m_pctj.Read(b);
}

int CQRIndBase::Write(CBuffer& b) const {
  b.WriteShort(kVersion2);
  WriteBody(b);
  return 1;
}

int CQRIndBase::WriteV3(CBuffer& b) const {
  b.WriteShort(kVersion3);
  WriteBody(b);
  return 1;
}

int CQRIndBase::Read(CBuffer& b) {
  // A wrong version returns 0 with the number consumed and the fields untouched. A failure in
  // ReadTail comes after ReadBody has replaced its fields, so a result of 0 does not mean that the
  // object is unchanged.
  if (b.ReadShort() != kVersion2) return 0;
  ReadBody(b);
  return ReadTail(b);
}

int CQRIndBase::ReadV3(CBuffer& b) {
  // Takes version 3 alone: a stream from Write is refused here, although the rest of its layout is
  // the same.
  if (b.ReadShort() != kVersion3) return 0;
  ReadBody(b);
  return ReadTail(b);
}

// Parameters, lines and axes; the compiled program is dropped, Str2Param and Str2Exp rebuild it.
int CQRIndBase::ReadTail(CBuffer& b) {
  // Dropped before the first list is read, so a program compiled from the former texts does not
  // outlive them even when a count is refused.
  m_program.reset();
  if (!ReadList(b, m_arrParam) || !ReadList(b, m_arrExp)) return 0;
  const uint16_t axes = b.ReadShort();
  if (axes > kMaxItems) return 0;
  m_arrAxe.assign(axes, 0.0);
  for (double& v : m_arrAxe) v = calc::ReadF64(b);
  return 1;
}
