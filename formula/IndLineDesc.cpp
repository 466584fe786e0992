/*
 * Evaluates one indicator line at the last bar of a bar array, describes it as text and stores it
 * in a buffer. Prepare compiles the indicator with the overrides and has to come before EvalLast,
 * while GetText calls it itself. Both Prepare and EvalLast hold m_ind.m_csData, since they change
 * the indicator's working state.
 */
#include "formula/IndLineDesc.h"

#include <fmt/format.h>

#include <cmath>
#include <mutex>

#include "core/streams/Buffer.h"
#include "core/streams/TextHelpers.h"
#include "core/util/Period.h"

// The copy constructor goes through here too, so a member added to the class must also be added
// here or copies will keep its default.
CIndLineDesc& CIndLineDesc::operator=(const CIndLineDesc& o) {
  if (this == &o) return *this;
  m_nPeriod = o.m_nPeriod;
  m_nMultiplier = o.m_nMultiplier;
  m_ind = o.m_ind;
  m_nLine = o.m_nLine;
  m_strLine = o.m_strLine;
  m_arrOverrides = o.m_arrOverrides;
  return *this;
}

void CIndLineDesc::Prepare() {
  if (m_nPeriod <= 0) return;
  std::lock_guard guard(m_ind.m_csData);
  m_ind.Prepare(static_cast<std::uint32_t>(-1), m_nPeriod, m_nMultiplier, &m_arrOverrides);
}

int CIndLineDesc::EvalLast(double* out, CGoods* goods, const void* bars, int count) {
  if (bars == nullptr || count < 1) return 0;
  std::lock_guard guard(m_ind.m_csData);
  m_ind.BindGoods(goods);
  m_ind.m_nPeriod = m_nPeriod;
  m_ind.m_nMultiplier = m_nMultiplier;
  m_ind.m_pBars = bars;
  m_ind.m_nBarCount = count;
  m_ind.m_nFirstBar = 0;
  m_ind.m_nEndBar = count;
  m_ind.Alloc(count);
  // A line name takes precedence over the line number. An index outside m_arrExp ends in result 0.
  const int index = m_strLine.empty() ? m_nLine : m_ind.FindExp(m_strLine);
  int result = 0;
  // Only the chosen line is computed.
  if (index >= 0 && index < static_cast<int>(m_ind.m_arrExp.size()) && m_ind.Calc(count - 1, count, index) != 0) {
    const CQRExp& line = m_ind.m_arrExp[static_cast<std::size_t>(index)];
    // The engine marks a bar without a value (too few bars before it) as not a number.
    if (line.m_bValid && line.m_pValue != nullptr && !std::isnan(line.m_pValue[count - 1])) {
      *out = line.m_pValue[count - 1];
      result = 1;
    }
  }
  // Reached on success and failure alike, after the value has been copied out, so no goods pointer
  // stays bound between calls.
  m_ind.Change();
  m_ind.BindGoods(nullptr);
  return result;
}

std::string CIndLineDesc::GetText() {
  // Sets the overrides on the parameters first, so the values listed are the ones used for
  // calculation.
  Prepare();
  std::string text = "技术指标:" + m_ind.m_strName;
  if (!m_ind.m_arrParam.empty()) {
    text += "(";
    for (std::size_t i = 0; i < m_ind.m_arrParam.size(); ++i) {
      if (i > 0) text += ",";
      text += NumberText(m_ind.GetParamValue(static_cast<int>(i)));
    }
    text += ")";
  }
  // Line numbers are shown from 1: m_nLine 0 without a name reads "第1条指标线".
  text += m_strLine.empty() ? fmt::format("第{}条指标线", m_nLine + 1) : m_strLine;
  return text + "[" + GetPeriodName(m_nPeriod, m_nMultiplier) + "]";
}

// Read takes the fields in exactly this order, so the two must change together. The leading 1 is
// read back and discarded.
int CIndLineDesc::Write(CBuffer& buffer) const {
  buffer.WriteShort(1);
  buffer.WriteShort(static_cast<std::uint16_t>(m_nPeriod));
  buffer.WriteShort(static_cast<std::uint16_t>(m_nMultiplier));
  buffer.WriteInt(m_ind.m_nIndID);
  buffer.WriteString(m_ind.m_strIndText);
  m_ind.Write(buffer);
  buffer.WriteShort(static_cast<std::uint16_t>(m_nLine));
  buffer.WriteString(m_strLine);
  buffer.WriteShort(static_cast<std::uint16_t>(m_arrOverrides.GetSize()));
  for (int i = 0; i < m_arrOverrides.GetSize(); ++i) m_arrOverrides[i].Write(buffer);
  return 1;
}

int CIndLineDesc::Read(CBuffer& buffer) {
  buffer.ReadShort();
  m_nPeriod = static_cast<std::int16_t>(buffer.ReadShort());
  m_nMultiplier = static_cast<std::int16_t>(buffer.ReadShort());
  const std::uint32_t id = buffer.ReadInt();
  std::string idText;
  buffer.ReadString(idText);
  m_ind.Read(buffer);
  // Applied after m_ind.Read, so that reading the indicator cannot overwrite the id and its text.
  m_ind.SetIndID(id, idText);
  // The cast restores the sign: a line of -1 is written as 65535 and comes back as -1.
  m_nLine = static_cast<std::int16_t>(buffer.ReadShort());
  buffer.ReadString(m_strLine);
  const std::uint16_t n = buffer.ReadShort();
  for (std::uint16_t i = 0; i < n; ++i) {
    CNamedValue v;
    v.Read(buffer);
    // Sorts each override in by name; if a name occurs twice, the first one read stays.
    m_arrOverrides.InsertSorted(v);
  }
  return 1;
}
