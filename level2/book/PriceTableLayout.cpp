/*
 * Finds the largest values among the price levels and, from the widths measured for them, places
 * the price table's columns in a wide or a compact form.
 */
#include "level2/book/PriceTableLayout.h"

#include <algorithm>

#include "core/streams/CompactNumber.h"

CPriceTableMaxima PriceTableMaxima(const std::vector<CPriceLevel>& levels) {
  CPriceTableMaxima m;
  for (const CPriceLevel& l : levels) {
    const std::int64_t volume = CompactNumber().SetWord(l.firstVolume).GetValue();
    m.highestVolume = std::max(m.highestVolume, volume);
    m.highestPrice = std::max(m.highestPrice, l.price);
    m.highestCount = std::max(m.highestCount, l.firstCount);
    // The count is in tenths, hence the factor: volume 5000 over 25 tenths, 2.5 trades, gives
    // 2000.
    if (l.firstCount != 0) m.highestAverage = std::max(m.highestAverage, volume * 10 / l.firstCount);
  }
  return m;
}

CPriceTableColumns PriceTableColumns(const CPriceTableWidths& w, int bodyWidth) {
  const int g = std::max({std::max(w.number, w.title), w.price, w.volume, w.percent});
  CPriceTableColumns c;
  // With a widest column of 40, a body of 400 takes this form and pads by 10; 320 does not.
  if (8 * g < bodyWidth) {
    c.narrow = false;
    const int pad = std::max((bodyWidth - 8 * g) / 8, 4);
    c.edges[0] = std::max(w.number, w.title);
    c.edges[1] = c.edges[0] + std::max(w.price, w.title) + pad;
    c.edges[2] = c.edges[1] + pad + std::max(w.volume, w.title);
    c.edges[3] = c.edges[2] + (bodyWidth - c.edges[2]) / 2;
    c.edges[4] = c.edges[3] + (bodyWidth - c.edges[2]) / 4;
  } else {
    c.edges[0] = w.price;
    c.edges[1] = std::max((bodyWidth - w.volume - w.percent - w.price) / 3, 4) + w.volume + w.price;
  }
  return c;
}
