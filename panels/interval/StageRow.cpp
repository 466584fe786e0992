/*
 * Turns a stock's day bars into a row of figures, a row into cell texts, and two cell texts into a
 * list order. StageReferenceChange yields a ratio of the kind BuildStageRow takes for the two
 * markets; the row keeps one of them, and StageRowText subtracts it for the relative change. The
 * loops stop at the first bar past the span, so the bars must be in ascending time order.
 */
#include "panels/interval/StageRow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "calc/BarRecords.h"
#include "core/format/ValueFormat.h"
#include "core/goods/Goods.h"

double StageReferenceChange(const CKLineBar* bars, int count, std::uint32_t from, std::uint32_t to) {
  double base = 0, last = 0;
  bool based = false;
  for (int i = 0; i < count; ++i) {
    if (bars[i].time > to) break;
    if (!based && bars[i].time >= from) {
      base = i > 0 ? bars[i - 1].close : bars[i].open;
      based = true;
    }
    last = bars[i].close;
  }
  // A base of 3000 and a last close of 3150 give 0.05, a ratio rather than a percentage.
  return base > 0 && last > 0 ? last / base - 1 : 0;
}

bool BuildStageRow(CGoods& goods, const CKLineBar* bars, int count, std::uint32_t from, std::uint32_t to,
                   double shanghaiChange, double shenzhenChange, CStageRow& row) {
  // Only the outer ends are tested here, so a span that falls into a gap between two bars passes,
  // and found then stays false with row already reset. A to of 0 is no open end here.
  if (bars == nullptr || count <= 0 || bars[0].time > to || bars[count - 1].time < from) return false;
  row = CStageRow{};
  row.id = goods.GetId();
  row.name = goods.GetName();
  {
    std::lock_guard guard(goods.lock);
    row.shares = goods.floatShares.GetValue() * (goods.IsIndex() ? 100 : 1);
    row.earnings = static_cast<double>(goods.GetFieldValue(-301)) * 0.000001;
  }
  row.indexChange = goods.market >= 1 ? shenzhenChange : shanghaiChange;
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const CKLineBar& b = bars[i];
    if (b.time < from) continue;
    if (b.time > to) break;
    if (!found) {
      // The first bar seeds high and low; starting from the zero defaults, the minimum would stay
      // at 0.
      found = true;
      row.base = i > 0 ? bars[i - 1].close : b.open;
      row.open = b.open;
      row.high = b.high;
      row.low = b.low;
      row.close = b.close;
      row.amount = b.amount;
      row.volume = b.volume;
      continue;
    }
    row.close = b.close;
    const double high = b.high, low = b.low;  // the bars are packed: no references
    row.high = std::max(row.high, high);
    row.low = std::min(row.low, low);
    row.amount += b.amount;
    row.volume += b.volume;
  }
  return found;
}

std::string StageRowText(const CStageRow& r, int column) {
  const bool three = IsThreeDecimalPrice(r.id);
  const auto price = [three](double v) { return three ? fmt::format("{:.3f}", v) : fmt::format("{:.2f}", v); };
  const auto percent = [](double v) { return fmt::format("{:.2f}", v); };
  const double change = r.base != 0 ? r.close / r.base - 1 : 0;
  switch (column) {
    case 0: return fmt::format("{:06d}", r.id % 1000000);
    case 1: return r.name;
    case 2: return price(r.base);
    case 3: return price(r.close);
    case 4: return percent(change * 100);
    case 5: return r.shares > 0 ? percent(r.volume * 10000 / static_cast<double>(r.shares)) : std::string();
    case 6: return percent((change - r.indexChange) * 100);
    // A change of 0.1 against an index change of 0.04 shows 6.00.
    case 7: return r.low != 0 ? percent((r.high / r.low - 1) * 100) : std::string();
    case 8: {
      if (r.shares <= 0) return {};
      std::string number, unit;
      FormatBigNumber(r.shares, number, unit);
      return number + unit;
    }
    case 9: return price(r.earnings);
    case 10: return price(r.high);
    case 11: return price(r.low);
    case 12: return r.base != 0 ? percent((r.high / r.base - 1) * 100) : std::string();
    case 13: return r.base != 0 ? percent((r.low / r.base - 1) * 100) : std::string();
    default: return {};
  }
}

int CompareStageTexts(const std::string& a, const std::string& b, int column, int direction) {
  int order = 0;
  if (column <= 1) {
    order = a.compare(b);
  } else {
    // atof reads an empty cell as 0, so it ranks level with 0.00.
    const double x = std::atof(a.c_str()), y = std::atof(b.c_str());
    order = x > y ? 1 : x < y ? -1 : 0;
  }
  if (order == 0) return 0;
  // When a is the larger, direction 1 gives -1 and puts it first, direction 3 gives 1 and puts it
  // last; the second branch mirrors this.
  return order > 0 ? direction - 2 : 2 - direction;
}
