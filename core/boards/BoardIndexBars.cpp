/*
 * Computes a board's daily index by chaining: each day's weighted member prices are divided by the
 * same members' previous closes and multiplied by the last index close. CBoard::BuildIndexBars
 * picks the members and weights them by float shares; BuildBoardIndexBars then walks the calendar
 * day by day with one cursor per member. Each member's bars must be in ascending date order, since
 * the cursor only moves forward.
 */
#include <cmath>

#include "core/boards/Board.h"
#include "core/goods/BarRecords.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/util/Date.h"

namespace {

struct Entry {
  BoardMemberBars bars;
  double weight = 0;
  // Index of the last bar used, -1 until the member has been placed in its bars; last is that
  // bar's weighted close.
  int position = -1;
  double last = 0;
};

std::uint32_t ToPoints(double v) { return static_cast<std::uint32_t>(static_cast<std::int64_t>(v)); }

}  // namespace

void BuildBoardIndexBars(std::vector<BoardIndexBar>& out, std::uint32_t startDate, std::uint32_t base,
                         std::uint32_t endDate, const std::vector<BoardIndexMember>& members) {
  std::vector<Entry> entries;
  entries.reserve(members.size());
  for (const BoardIndexMember& m : members) entries.push_back({m.bars, m.weight, -1, 0});
  if (!IsValidDate(startDate)) startDate = 20030101;
  const std::int64_t last = DateToDayNumber(endDate);
  for (std::int64_t day = DateToDayNumber(startDate); day <= last; ++day) {
    const std::uint32_t d = DayNumberToDate(day);
    double p = 0, c = 0, o = 0, h = 0, l = 0, v = 0, a = 0;
    for (Entry& e : entries) {
      const CKLineBar* b = e.bars.bars;
      const int n = e.bars.count;
      const double w = e.weight;
      if (e.position < 0) {
        for (int k = 0; k < n; ++k) {
          if (b[k].time == d) {
            e.position = k;
            e.last = b[k].close * w;
            // The member's very first bar has no previous close to compare with, so it only places
            // the cursor.
            if (k > 0) {
              p += b[k - 1].close * w;
              c += e.last;
              o += b[k].open * w;
              h += b[k].high * w;
              l += b[k].low * w;
              v += b[k].volume;
              a += b[k].amount;
            }
            break;
          }
          // The member has no bar on this day. The cursor goes to the bar before it, whose close
          // becomes the previous close when trading resumes.
          if (b[k].time > d) {
            if (k > 0) {
              e.position = k - 1;
              e.last = b[k - 1].close * w;
            }
            break;
          }
        }
        continue;
      }
      const double prev = e.last;
      // Without a bar for the day a member adds to neither sum, so a suspended stock does not move
      // the index.
      if (e.position + 1 < n && b[e.position + 1].time == d) {
        const CKLineBar& bar = b[++e.position];
        e.last = bar.close * w;
        if (prev > 0) {
          p += prev;
          c += e.last;
          o += bar.open * w;
          h += bar.high * w;
          l += bar.low * w;
          v += bar.volume;
          a += bar.amount;
        }
      }
    }
    // Days on which no member counts, such as weekends, produce no bar.
    if (p > 0 && c > 0) {
      // Bars already in out are continued from their last close. With base 1, p 256 and c 320, the
      // first close is 1000 * 320 / 256 = 1250, and the next bar scales from 1250.
      const double basePrice = out.empty() ? base * 1000.0 : out.back().close;
      const double f = 1 / p;
      BoardIndexBar bar;
      bar.date = d;
      bar.open = ToPoints(o * f * basePrice);
      bar.high = ToPoints(h * f * basePrice);
      bar.low = ToPoints(l * f * basePrice);
      bar.close = ToPoints(c * f * basePrice);
      bar.amount = static_cast<std::int64_t>(a * 0.01);
      bar.volume = static_cast<std::int64_t>(v * 0.01);
      out.push_back(bar);
    }
  }
}

void CBoard::BuildIndexBars(std::vector<BoardIndexBar>& bars, std::uint32_t startDate, std::uint32_t base,
                            std::uint32_t endDate,
                            const std::function<BoardMemberBars(const CGoods&)>& dayBars) const {
  std::vector<BoardIndexMember> entries;
  for (const CGoods* g : members) {
    const std::int64_t floatShares = g->GetFieldValue(kFieldFloatShares);
    if (floatShares <= 0) continue;
    const BoardMemberBars memberBars = dayBars(*g);
    if (memberBars.bars == nullptr || memberBars.count <= 0) continue;
    // The factor cancels out in the ratio of the sums; it only keeps them smaller.
    entries.push_back({memberBars, static_cast<double>(floatShares) * 0.0001});
  }
  BuildBoardIndexBars(bars, startDate, base, endDate, entries);
}
