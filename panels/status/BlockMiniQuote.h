#pragma once

#include <cstdint>

#include "panels/base/BlockWnd.h"

// A market breadth gauge: the shares of rising and falling stocks of an index as two bars from the
// middle, and the newest short values as arrow marks below.
class CBlockMiniQuote : public CBlockWnd {
 public:
  CBlockMiniQuote() : CBlockWnd(nullptr) {}
  void OnQuotesChanged() override;
  void OnDraw(CDC* dc) override;
  // The rise bar's left end and the fall bar's right end around the middle m of a width w.
  static void BarEnds(int m, int w, int rising, int falling, int total, int* riseLeft, int* fallRight);

  std::int32_t m_nShownUpdate = 0;
};
