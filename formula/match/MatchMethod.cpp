/*
 * Names, weighs and stores the series that a match compares. A method's items come from SetDefault
 * or Read, and NormalizeWeights turns their integer weights into the percentage shares used in
 * scoring. The shares are derived and not stored, so code that changes a weight or an enabled flag
 * has to normalize again.
 */
#include "formula/match/MatchMethod.h"

#include <array>

#include "core/streams/Buffer.h"

namespace {

struct KindTexts {
  const char* name;
  const char* text;
};

// Indexed by item kind, so the order must follow MatchItemKind 0 to 4; a kind outside that range,
// such as kMatchIndicator (10), gives an empty string from both lookups.
constexpr std::array<KindTexts, 5> kKinds = {{
    {"价格走势匹配", "价格走势匹配, 找出收盘价走势类似的形态"},
    {"成交量匹配", "成交量匹配, 找出成交量形状类似的形态"},
    {"涨跌幅匹配", "涨跌幅匹配, 找出涨跌幅形状类似的形态"},
    {"K线阴阳匹配", "K线阴阳匹配, 找出K线阴阳类似的形态"},
    {"成交量增减匹配", "成交量增减匹配, 找出成交量增减类似的形态"},
}};

}  // namespace

std::string GetMatchItemKindName(int kind) {
  return kind >= 0 && kind < static_cast<int>(kKinds.size()) ? kKinds[static_cast<std::size_t>(kind)].name : "";
}

std::string GetMatchItemKindText(int kind) {
  return kind >= 0 && kind < static_cast<int>(kKinds.size()) ? kKinds[static_cast<std::size_t>(kind)].text : "";
}

// The destination keeps the sample buffers it had, so assigned items need Prepare before they are
// matched.
CMatchItem& CMatchItem::operator=(const CMatchItem& o) {
  if (this == &o) return *this;
  m_bEnabled = o.m_bEnabled;
  m_nWeight = o.m_nWeight;
  m_nKind = o.m_nKind;
  m_indicator = o.m_indicator;
  m_dShare = o.m_dShare;
  return *this;
}

std::string CMatchItem::GetName() const {
  if (m_nKind != kMatchIndicator) return GetMatchItemKindName(m_nKind);
  std::string title;
  m_indicator.GetTitle(title);
  return title;
}

std::string CMatchItem::GetText() {
  if (m_nKind != kMatchIndicator) return GetMatchItemKindText(m_nKind);
  std::string text;
  m_indicator.GetLineText(text);
  return text;
}

void CMatchMethod::SetDefault() {
  m_arrItems.clear();
  for (std::uint8_t kind = kMatchClose; kind <= kMatchVolumeChange; ++kind) {
    CMatchItem& item = m_arrItems.emplace_back();
    item.m_nKind = kind;
    item.m_bEnabled = kind == kMatchClose ? 1 : 0;
    item.m_nWeight = kind == kMatchClose ? 200 : 100;
    // The same share NormalizeWeights would give: 200 × 100 / 200 for the close, the one enabled
    // item.
    item.m_dShare = kind == kMatchClose ? 100.0 : 0.0;
  }
}

int CMatchMethod::CountEnabled() const {
  int n = 0;
  for (const CMatchItem& item : m_arrItems) n += item.m_bEnabled != 0 ? 1 : 0;
  return n;
}

void CMatchMethod::NormalizeWeights() {
  std::uint32_t total = 0;
  for (const CMatchItem& item : m_arrItems)
    if (item.m_bEnabled != 0) total += item.m_nWeight;
  // Avoids a division by zero when no enabled item has a weight; the shares then come out as 0.
  // Enabled weights 200 and 100 give 66.7 and 33.3.
  if (m_arrItems.empty() || total == 0) total = 100;
  for (CMatchItem& item : m_arrItems)
    item.m_dShare = item.m_bEnabled != 0 ? static_cast<double>(item.m_nWeight) * 100.0 / total : 0.0;
}

int CMatchMethod::Write(CBuffer& b) const {
  b.WriteString(m_strName);
  b.WriteShort(static_cast<std::uint16_t>(m_arrItems.size()));
  for (const CMatchItem& item : m_arrItems) {
    b.WriteByte(item.m_nKind);
    b.WriteByte(item.m_bEnabled);
    b.WriteInt(item.m_nWeight);
    // Read decides from the kind byte whether indicator data follows, so the kind has to be
    // written before it.
    if (item.m_nKind == kMatchIndicator) item.m_indicator.Write(b);
  }
  return 1;
}

int CMatchMethod::Read(CBuffer& b) {
  m_arrItems.clear();
  b.ReadString(m_strName);
  for (std::uint16_t n = b.ReadShort(); n > 0; --n) {
    CMatchItem item;
    item.m_nKind = b.ReadByte();
    item.m_bEnabled = b.ReadByte();
    item.m_nWeight = b.ReadInt();
    if (item.m_nKind == kMatchIndicator) item.m_indicator.Read(b);
    m_arrItems.push_back(item);
  }
  NormalizeWeights();
  return 1;
}
