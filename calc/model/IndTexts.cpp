// Identity, captions and rebuilt texts of a formula.
#include <array>

#include "calc/lang/Attributes.h"
#include "calc/model/QRIndBase.h"

namespace {

constexpr std::array<const char*, 6> kClassNames = {"技术指标", "条件选股", "交易系统", "五彩K线", "组合条件", "形态匹配"};

}  // namespace

void CQRIndBase::SetIndID(uint32_t id, const std::string& text) {
  m_nIndID = id;
  m_strIndText = text;
}

// The key name: the name without surrounding blanks, ASCII letters upper-cased.
void CQRIndBase::SetIndName() {
  std::size_t a = 0, b = m_strName.size();
  while (a < b && (m_strName[a] == ' ' || m_strName[a] == '\t')) ++a;
  while (b > a && (m_strName[b - 1] == ' ' || m_strName[b - 1] == '\t')) --b;
  m_strKeyName = m_strName.substr(a, b - a);
  for (char& c : m_strKeyName)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::string CQRIndBase::Class2Name(int cls) {
  return cls >= 0 && cls < static_cast<int>(kClassNames.size()) ? kClassNames[static_cast<std::size_t>(cls)] : "";
}

int CQRIndBase::Name2Class(const std::string& name) {
  for (std::size_t i = 0; i < kClassNames.size(); ++i)
    if (name == kClassNames[i]) return static_cast<int>(i);
  return -1;
}

// Formula images follow the program's own tree images: 12 + class.
int CQRIndBase::GetImage() const { return 12 + (m_group.m_nClass >= 0 && m_group.m_nClass < 6 ? m_group.m_nClass : 0); }

std::string CQRIndBase::GetText() const {
  const std::string& name = m_strKeyName.empty() ? m_strName : m_strKeyName;
  if (m_group.m_nClass == 3 && !m_strDescribe.empty()) return name + "\r\n-\n\r" + m_strDescribe;
  return name;
}

// Tree item data: library (1 system, 2 other) × 10000 + class × 100 + 2.
int CQRIndBase::Ind2Param() const { return (m_nIndID == 1 ? 1 : 2) * 10000 + m_group.m_nClass * 100 + 2; }

// The formula text with each output line's attribute list rewritten from the line's own style.
std::string CQRIndBase::Exp2Str() const {
  if (!m_program || m_program->source != m_strExp) return m_strExp;
  std::string text;
  int at = 0;
  const std::size_t lines = std::min(m_arrExp.size(), m_program->outputs.size());
  for (std::size_t k = 0; k < lines; ++k) {
    calc::OutputLine style = m_program->outputs[k];
    const CQRExp& exp = m_arrExp[k];
    style.drawStyle = exp.m_nDrawStyle;
    style.layer = exp.m_nLayer;
    style.hasColor = exp.m_bHasColor != 0;
    style.color = exp.m_crColor;
    style.hasThick = exp.m_bHasThick != 0;
    style.thick = exp.m_nThick;
    text.append(m_strExp, static_cast<std::size_t>(at), static_cast<std::size_t>(style.attrStart - at));
    text += calc::AttributeText(style);
    at = style.attrEnd;
  }
  text.append(m_strExp, static_cast<std::size_t>(at), std::string::npos);
  return text;
}
