/*
 * Computes one statistic of a stock over a span of day bars and turns it into text. Compute finds
 * the span's first and last bar, folds high, low, volume and amount over them, then picks the
 * formula by m_nKind. FormatValue branches on the same kind, so a new kind needs a name, a formula
 * and a format that agree.
 */
#include "panels/interval/IntervalStat.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "calc/BarRecords.h"
#include "core/format/ValueFormat.h"
#include "core/goods/BarRecords.h"
#include "core/goods/Goods.h"

namespace {

constexpr const char* kNames[] = {"阶段换手",   "阶段涨幅", "阶段振幅",     "阶段成交量",
                                  "阶段成交额", "阶段均价", "阶段最大涨幅", "阶段最大跌幅"};

}  // namespace

std::string CIntervalStat::GetName() const {
  return m_nKind >= 0 && m_nKind < 8 ? kNames[m_nKind] : kNames[0];
}

std::string CIntervalStat::GetCaption() const {
  // The dates are split by decimal digits: 20250102 gives 2025, 102 / 100 = 1 and 2, printed
  // 2025/01/02. An open end of 0 prints as 0/00/00.
  const std::uint32_t f = m_nFromDate, t = m_nToDate;
  return GetName() + ":" +
         fmt::format("统计时段 {}/{:02}/{:02}-{}/{:02}/{:02}", f / 10000, f % 10000 / 100, f % 100, t / 10000,
                     t % 10000 / 100, t % 100);
}

bool CIntervalStat::Compute(double& out, CGoods* goods, const CKLineBar* bars, int count, std::uint32_t from,
                            std::uint32_t to) const {
  if (goods == nullptr || bars == nullptr || count <= 0) return false;
  int f = 0, l = 0;
  if (!GetBarRange(bars, count, 4, from, to, f, l) || f > l) return false;
  // The close before the span is the base, so the first bar's own move counts; the first stored
  // bar has no predecessor and falls back to its open.
  const double base = f > 0 ? bars[f - 1].close : bars[f].open;
  double high = bars[f].high, low = bars[f].low, volume = 0, amount = 0;
  for (int i = f; i <= l; ++i) {
    // This l hides the bar index only inside the loop body; the loop condition and the closing
    // price below use the index.
    const double h = bars[i].high, l = bars[i].low;  // the bars are packed: no references
    high = std::max(high, h);
    low = std::min(low, l);
    volume += bars[i].volume;
    amount += bars[i].amount;
  }
  // A statistic that divides by a base or a volume of zero has no value: its cell stays empty.
  switch (m_nKind) {
    case 0: {
      double shares = 0;
      {
        std::lock_guard guard(goods->lock);
        shares = static_cast<double>(goods->floatShares.GetValue());
      }
      if (shares <= 0) return false;
      out = volume * 10000 / shares;
      return true;
    }
    case 1:
      if (base <= 0) return false;
      // A base of 10 and a last close of 12 give 20, a percentage.
      out = bars[l].close / base * 100 - 100;
      return true;
    case 2:
      if (base <= 0) return false;
      out = (high - low) / base * 100;
      return true;
    case 3: out = volume; return true;
    case 4: out = amount; return true;
    case 5:
      if (volume <= 0) return false;
      out = amount / volume * 10;
      return true;
    case 6:
      if (base <= 0) return false;
      out = high / base * 100 - 100;
      return true;
    case 7:
      if (base <= 0) return false;
      out = low / base * 100 - 100;
      return true;
    default: return false;
  }
}

std::string CIntervalStat::FormatValue(double value, const CGoods* goods) const {
  if (m_nKind == 3 || m_nKind == 4) {
    std::string number, unit;
    FormatBigNumber(static_cast<std::int64_t>(value), number, unit);
    return number + unit;
  }
  if (m_nKind == 5)
    return goods != nullptr && goods->IsThreeDecimalPrice() ? fmt::format("{:.3f}", value) : fmt::format("{:.2f}", value);
  return fmt::format("{:.2f}%", value);
}
