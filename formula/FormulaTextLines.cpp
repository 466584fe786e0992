#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "formula/IndLibrary.h"

namespace {

constexpr int kTextLine = 30;
constexpr int kTextNumber = 31;
constexpr int kMaxDecimals = 6;
constexpr int kMaxBlankLines = 16;
constexpr int kTextColorIndex = 8;

bool HasValue(const CQRExp& line, int bar, double& value) {
  if (line.m_pValue == nullptr || bar < line.m_nFirst || bar > line.m_nLast || bar >= line.Size()) return false;
  value = line.m_pValue[bar];
  return !std::isnan(value);
}

bool IsOn(const CQRExp& line, int bar) {
  double v = 0;
  return HasValue(line, bar, v) && v > 0;
}

// The scalar truncated towards zero and limited to [lo, hi]; lo when it is not a number.
int Limited(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;
  return v >= hi ? hi : static_cast<int>(v);
}

}  // namespace

void CollectFormulaTextLines(const CQRIndBase& formula, std::vector<FormulaTextLine>& lines, int bar) {
  lines.clear();
  const auto& draw = formula.m_arrDrawExp;
  const int count = static_cast<int>(draw.size());
  for (const CQRDrawItem& item : formula.m_arrDrawItem) {
    const int l = item.m_nLine;
    if (l < 0 || l >= count) continue;
    const CQRExp& cond = draw[static_cast<std::size_t>(l)];
    if (item.m_nKind == kTextLine) {
      if (IsOn(cond, bar)) lines.emplace_back(item.m_strText, cond.GetColor(kTextColorIndex));
    } else if (item.m_nKind == kTextNumber && l + 3 < count) {
      double value = 0;
      if (!IsOn(cond, bar) || !HasValue(draw[static_cast<std::size_t>(l + 1)], bar, value)) continue;
      const int decimals = Limited(draw[static_cast<std::size_t>(l + 2)].m_dValue, 0, kMaxDecimals);
      const int blanks = Limited(draw[static_cast<std::size_t>(l + 3)].m_dValue, 0, kMaxBlankLines);
      const COLORREF colour = cond.GetColor(kTextColorIndex);
      lines.emplace_back(item.m_strText + fmt::format("{:.{}f}", value, decimals), colour);
      for (int k = 0; k < blanks; ++k) lines.emplace_back(std::string(), colour);
    }
  }
}
