/*
 * Turns a bar of a K-line chart into text that lists price and volume conditions for the next day.
 * A sell state gives one sell line and returns early. Otherwise several buy rules add texts, and
 * some of them also enter a candidate into a sorted set. At the end the set decides which of those
 * candidate texts is printed.
 */
#include "app/stores/TradeHints.h"

#include <fmt/format.h>

#include "core/format/ValueFormat.h"

namespace {

// True when a sorts after b.
bool SortsAfter(const CTradeHint& a, const CTradeHint& b) {
  // At an equal price of 10.00, a volume of 500 sorts after one of 300.
  return a.price > b.price || (b.price - a.price < 0.0001 && a.volume > b.volume);
}

std::string Hands(double volume) {
  std::string number, unit;
  FormatBigNumber(static_cast<std::int64_t>(volume), number, unit);
  return number + unit;
}

}  // namespace

// Halves the range after testing both ends. With prices 9, 10, 12 and a new 11, mid is 10, lo
// becomes 2, and 11 goes in before 12. A hint equal to the one at lo is placed before it, so of
// two identical candidates the later one comes first.
int CTradeHintSet::Insert(const CTradeHint& hint) {
  if (m_items.empty()) {
    m_items.push_back(hint);
    return 0;
  }
  int lo = 0;
  int hi = static_cast<int>(m_items.size()) - 1;
  while (true) {
    if (!SortsAfter(hint, m_items[lo])) {
      m_items.insert(m_items.begin() + lo, hint);
      return lo;
    }
    if (SortsAfter(hint, m_items[hi])) {
      m_items.insert(m_items.begin() + hi + 1, hint);
      return hi + 1;
    }
    const int mid = (lo + hi) / 2;
    if (SortsAfter(hint, m_items[mid])) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
    if (lo > hi) {
      m_items.insert(m_items.begin() + lo, hint);
      return lo;
    }
  }
}

std::string DescribeTradeConditions(const TradeLineInput& in, std::int16_t barIndex) {
  const int i = barIndex;
  // The 59-bar average below needs bars i - 58 to i, so this test also keeps its indexes in range.
  if (i < 59 || i >= static_cast<int>(in.bars.size())) return {};
  const auto& bars = in.bars;
  auto close = [&](int k) { return bars[k].close; };
  auto ma = [&](int n) {
    double sum = 0;
    for (int k = i - n + 1; k <= i; ++k) sum += close(k);
    return sum / n;
  };
  const std::vector<double>* buy = in.buyLine;
  const std::vector<double>* trend = in.trendLine;
  if (buy != nullptr && trend != nullptr && i < static_cast<int>(buy->size()) && i < static_cast<int>(trend->size()) &&
      ((*trend)[i] == 1 || (*buy)[i] == 1) && i < static_cast<int>(in.states.size()) && in.states[i] < 0) {
    // Walks back to the latest bar whose buy line is 1 and uses its open as the sell price; with
    // no such bar the text is empty.
    for (int j = i; j >= 0; --j) {
      if ((*buy)[j] == 1) return "下列条件之一成立，卖出\n" + fmt::format("1、收盘价<={:.2f}\n", bars[j].open);
    }
    return {};
  }
  const double a59 = ma(59), a20 = ma(20), a19 = ma(19), c4 = ma(4), c5 = ma(5), m9 = ma(9);
  // The 74-bar average needs i >= 73. Before that it is 0, which makes the upper bound g in rule d
  // 0 and, with positive prices, drops its range text.
  const double m74 = i >= 73 ? ma(74) : 0;
  double v4 = 0;
  for (int k = i - 3; k <= i; ++k) v4 += bars[k].volume;
  v4 /= 4;

  std::vector<std::string> texts;
  std::vector<bool> hasHint;
  CTradeHintSet hints;
  auto add = [&](std::string text, bool hint, double price, double volume) {
    // textIndex is the place the text is about to take, so this must run before the push_back.
    if (hint) hints.Insert({price, volume, static_cast<std::int32_t>(texts.size()), 0});
    texts.push_back(std::move(text));
    hasHint.push_back(hint);
  };
  // a. Six of the last nine bars closed above their open.
  int rising = 0;
  for (int k = i - 8; k <= i; ++k) rising += bars[k].close > bars[k].open ? 1 : 0;
  if (rising >= 6) {
    const double p = a19 > c4 ? a19 : c4;
    add(fmt::format("收盘为阳线,收盘价大于{:.2f},成交量大于{}手\n", p, Hands(v4)), true, p, v4);
  }
  // b.
  const double o = close(i) * 1.05;
  // With a close of 10.00, o is 10.50. A 4-bar average of 11.00 lies above it and adds a closing
  // condition; one of 10.20 does not.
  if (o < c4) {
    add(fmt::format("收盘为阳线,开盘价大于{:.2f},收盘价大于{:.2f}\n", o, c4), false, 0, 0);
  } else {
    add(fmt::format("收盘为阳线,开盘价大于{:.2f}\n", o), false, 0, 0);
  }
  // c. A rise of more than 5 % on a rising bar.
  if ((close(i) - close(i - 1)) / close(i - 1) > 0.05 && close(i) > bars[i].open) {
    const double t = close(i) * 0.995 > c4 ? close(i) * 0.995 : c4;
    const double vt = bars[i].volume * 0.95;
    // Twenty closes minus the last nineteen leaves the close of bar i - 19. A next close above it
    // raises the 20-bar average.
    const double k = a20 * 20 - a19 * 19;
    const double l = a19 * 0.9894792214623882;
    const double g = k < l ? k : l;
    // An empty range is not printed.
    if (t < g) add(fmt::format("收盘价介于{:.2f}与{:.2f}之间,成交量大于{}手\n", t, g, Hands(vt)), false, 0, 0);
    add(fmt::format("收盘为阳线,收盘价大于{:.2f},成交量大于{}手\n", t > k ? t : k, Hands(vt)), true, t > a19 ? t : a19, vt);
  }
  // d.
  {
    double t = close(i) * 1.019 > c4 ? close(i) * 1.019 : c4;
    // A next close above x puts the new 5-bar average above 99.5 % of the present one. With c5 =
    // 10.00 and c4 = 10.10, x is 49.75 - 40.40 = 9.35.
    const double x = c5 * 4.975 - c4 * 4;
    if (x > t) t = x;
    const double r = m74 * 0.868474301902064;
    const double g = m9 < r ? m9 : r;
    if (t < g) add(fmt::format("收盘为阳线,收盘价介于{:.2f}与{:.2f}之间,成交量大于{}手\n", t, g, Hands(v4)), false, 0, 0);
  }
  // e.
  {
    const double t = close(i) * 1.019 > c4 ? close(i) * 1.019 : c4;
    // The same 99.5 % test for the 20-bar average, since 19.9 / 20 = 0.995.
    const double q = a20 * 19.9 - a19 * 19;
    const double g = q > a19 ? q : a19;
    const double h = g > t ? g : t;
    // With t = 10.19 and h = 10.30, an a59 of 10.50 gives p = 10.30, while an a59 of 10.00 gives p
    // = 10.19.
    const double p = h < a59 + 0.001 ? h : (t > a59 ? t : a59);
    add(fmt::format("收盘为阳线,收盘价大于{:.2f},成交量大于{}手\n", p, Hands(v4)), true, p, v4);
  }
  // Of the texts with a candidate only the first of the sorted candidates is shown.
  std::vector<bool> hidden(texts.size(), false);
  // Rule e always adds a candidate, so entry 0 exists and stays visible.
  for (std::size_t k = 1; k < hints.Items().size(); ++k) hidden[static_cast<std::size_t>(hints.Items()[k].textIndex)] = true;
  std::string out = "下列条件之一成立，买入\n";
  int number = 1;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (hidden[k]) continue;
    out += fmt::format("{}、{}", number++, texts[k]);
  }
  return out;
}
