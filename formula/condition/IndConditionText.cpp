// The captions and formula texts of a condition.
#include <fmt/format.h>

#include "core/goods/Fundamentals.h"
#include "core/streams/TextHelpers.h"
#include "core/util/Period.h"
#include "formula/condition/IndCondition.h"

namespace {

const std::string& Line(const CInd_MRTJ& c) { return c.m_strLine; }

}  // namespace

std::string CIndCondition::ComparisonFormula(const CInd_MRTJ& c) {
  const std::string& v1 = c.m_strValue1;
  const std::string& v2 = c.m_strValue2;
  switch (c.m_nCode) {
    case 0: return fmt::format("{} > {};", Line(c), v1);
    case 1: return fmt::format("{} < {};", Line(c), v1);
    case 2: return fmt::format("{} == {};", Line(c), v1);
    case 3: return fmt::format("{} >= {} && {} <= {};", Line(c), v1, Line(c), v2);
    case 4: return fmt::format("CROSS({}, {});", Line(c), v1);
    case 5: return fmt::format("CROSS({}, {});", v1, Line(c));
    case 6: return fmt::format("LONGCROSS({}, {}, {});", Line(c), v2, v1);
    case 7: return fmt::format("LONGCROSS({}, {}, {});", v2, Line(c), v1);
    default: return {};
  }
}

std::string CIndCondition::ComparisonCaption(const CInd_MRTJ& c) {
  const std::string& v1 = c.m_strValue1;
  const std::string& v2 = c.m_strValue2;
  switch (c.m_nCode) {
    case 0: return "大于" + v1;
    case 1: return "小于" + v1;
    case 2: return "等于" + v1;
    case 3: return fmt::format("介于{}与{}之间", v1, v2);
    case 4: return "上穿" + v1;
    case 5: return "下破" + v1;
    case 6: return fmt::format("维持{}周期后上穿{}", v1, v2);
    case 7: return fmt::format("保持{}周期后下破{}", v1, v2);
    default: return {};
  }
}

std::string CIndCondition::SignalFormula(const std::string& choice) {
  if (choice.find("任意") != std::string::npos) return "ENTERLONG<>0 || EXITLONG<>0;";
  if (choice.find("多头买入") != std::string::npos) return "ENTERLONG<>0;";
  if (choice.find("多头卖出") != std::string::npos) return "EXITLONG<>0;";
  return {};
}

std::string CIndCondition::GetIndText() {
  std::string text = m_ind.m_strName;
  if (m_ind.m_arrParam.empty()) return text;
  text += "(";
  for (std::size_t i = 0; i < m_ind.m_arrParam.size(); ++i) {
    if (i > 0) text += ",";
    text += NumberText(GetParamValue(static_cast<int>(i)));
  }
  return text + ")";
}

std::string CIndCondition::GetText() {
  std::string text;
  const int cls = m_ind.m_group.m_nClass;
  const bool fundamentals = m_nPeriod <= 0;
  if (fundamentals) {
    text = "财务数据:";
  } else if (m_nKind == kIndicatorKind) {
    text = cls == 3 ? m_ind.m_strName + "-" + m_ind.m_strDescribe
                    : CQRIndBase::Class2Name(cls) + ":" + m_ind.m_strName;
    if (!m_ind.m_arrParam.empty()) text += GetIndText().substr(m_ind.m_strName.size());
  }
  if (m_nKind == kIndicatorKind) {
    if (fundamentals) {
      text += Line(m_comparison) + ComparisonCaption(m_comparison);
    } else if (cls == 0) {
      text += "指标线" + Line(m_comparison) + ComparisonCaption(m_comparison);
    } else if (cls == 2) {
      text += Line(m_comparison);
    }
  }
  if (!fundamentals) {
    text += "[" + GetPeriodName(m_nPeriod, m_nMultiplier) + "]";
  } else {
    const int i = GetJbmFieldIndex(Line(m_comparison));
    if (i >= 0 && i < kJbmValueCount) text += GetJbmFieldUnit(i);
  }
  return text;
}
