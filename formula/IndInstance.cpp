#include "formula/IndInstance.h"

#include <fmt/format.h>

#include <mutex>

#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"
#include "core/streams/TextHelpers.h"
#include "core/util/Period.h"
#include "net/series/BarSeries.h"

CIndInstance& CIndInstance::operator=(const CIndInstance& o) {
  if (this == &o) return *this;
  m_nPeriod = o.m_nPeriod;
  m_nSubPeriod = o.m_nSubPeriod;
  m_ind = o.m_ind;
  m_nLine = o.m_nLine;
  m_strTitle = o.m_strTitle;
  m_arrOverrides = o.m_arrOverrides;
  return *this;
}

const CQRExp* CIndInstance::ChosenLine() const {
  int n = 0;
  for (const CQRExp& exp : m_ind.m_arrExp) {
    if (exp.m_nDrawStyle <= 0) continue;
    if (n++ == m_nLine) return &exp;
  }
  return nullptr;
}

void CIndInstance::ApplyParams() {
  m_ind.Prepare(static_cast<std::uint32_t>(m_nStockKey), m_nPeriod, m_nSubPeriod, &m_arrOverrides);
}

void CIndInstance::GetTitle(std::string& out) const {
  out = m_strTitle.empty() ? fmt::format("指标:{}.Line{}", m_ind.m_strName, m_nLine) : "指标:" + m_strTitle;
}

std::string CIndInstance::ParamList() const {
  if (m_ind.m_arrParam.empty()) return {};
  std::string text = "(";
  for (std::size_t i = 0; i < m_ind.m_arrParam.size(); ++i) {
    if (i > 0) text += ",";
    text += NumberText(const_cast<CStockInd&>(m_ind).GetParamValue(static_cast<int>(i)));
  }
  return text + ")";
}

void CIndInstance::GetParamText(std::string& out) {
  ApplyParams();
  out = m_ind.m_strName + ParamList();
  if (const CQRExp* line = ChosenLine()) out += "." + line->m_strName;
}

void CIndInstance::GetLineText(std::string& out) {
  ApplyParams();
  out = fmt::format("{}:{}", CQRIndBase::Class2Name(m_ind.m_group.m_nClass), m_ind.m_strName) + ParamList();
  if (const CQRExp* line = ChosenLine()) out += line->m_strName;
  const std::string period = GetPeriodName(m_nPeriod, m_nSubPeriod);
  if (!period.empty()) out += "[" + period + "]";
}

void CIndInstance::Write(CBuffer& buffer) const {
  buffer.WriteShort(static_cast<std::uint16_t>(m_nPeriod));
  buffer.WriteShort(static_cast<std::uint16_t>(m_nSubPeriod));
  buffer.WriteInt(m_ind.m_nIndID);
  buffer.WriteString(m_ind.m_strIndText);
  m_ind.Write(buffer);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nLine));
  buffer.WriteString(m_strTitle);
  buffer.WriteShort(static_cast<std::uint16_t>(m_arrOverrides.GetSize()));
  for (int i = 0; i < m_arrOverrides.GetSize(); ++i) m_arrOverrides[i].Write(buffer);
}

void CIndInstance::Read(CBuffer& buffer) {
  m_nPeriod = static_cast<std::int16_t>(buffer.ReadShort());
  m_nSubPeriod = static_cast<std::int16_t>(buffer.ReadShort());
  const std::uint32_t id = buffer.ReadInt();
  std::string idText;
  buffer.ReadString(idText);
  m_ind.Read(buffer);
  m_ind.SetIndID(id, idText);
  m_nLine = static_cast<std::int32_t>(buffer.ReadInt());
  buffer.ReadString(m_strTitle);
  const std::uint16_t n = buffer.ReadShort();
  for (std::uint16_t i = 0; i < n; ++i) {
    CNamedValue v;
    v.Read(buffer);
    m_arrOverrides.InsertSorted(v);
  }
}

bool CIndInstance::CalcValue(CGoodsSeries* series, int bar, double extra, double& out) {
  auto* bars = dynamic_cast<CBarSeries*>(series);
  if (bars == nullptr || bars->owner == nullptr) return false;
  std::lock_guard guard(bars->owner->lock);
  const auto& display = bars->Display();
  const int count = static_cast<int>(display.size());
  bool result = false;
  if (count > 0 && bar >= 0 && bar < count) {
    m_ind.BindGoods(bars->owner);
    m_ind.m_pBars = display.data();
    m_ind.m_nMultiplier = m_nSubPeriod;
    m_ind.m_nPeriod = m_nPeriod;
    m_ind.m_nBarCount = count;
    m_ind.m_nFirstBar = 0;
    m_ind.m_nEndBar = count;
    m_ind.m_dExtra = extra;
    m_ind.Alloc(count);
    m_ind.Calc(bar, bar + 1);
    const CQRExp* line = ChosenLine();
    if (line != nullptr && line->m_bValid && line->m_pValue != nullptr && line->m_nFirst <= bar) {
      out = line->m_pValue[bar];
      result = true;
    }
  }
  m_ind.BindGoods(nullptr);
  return result;
}

bool CIndInstance::CalcSeries(CGoods* goods, const void* bars, int count, int from, int to, std::vector<double>& out,
                              int& firstValid) {
  if (bars == nullptr || count <= 0) return false;
  m_ind.BindGoods(goods);
  m_ind.m_pBars = bars;
  m_ind.m_nPeriod = m_nPeriod;
  m_ind.m_nMultiplier = m_nSubPeriod;
  m_ind.m_nBarCount = count;
  m_ind.m_nFirstBar = 0;
  m_ind.m_nEndBar = count;
  m_ind.Alloc(count);
  m_ind.Calc(from, to);
  const CQRExp* line = ChosenLine();
  if (line == nullptr || !line->m_bValid || line->m_pValue == nullptr) return false;
  out.assign(line->m_pValue, line->m_pValue + count);
  firstValid = line->m_nFirst;
  return true;
}

bool CIndInstance::CalcAll(CGoods* goods, const void* bars, int count, std::vector<double>& out) {
  int first = 0;
  return CalcSeries(goods, bars, count, 0, count, out, first);
}
