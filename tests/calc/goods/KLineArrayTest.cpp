// The engine over the goods records' own K-line bar array.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/model/QRIndBase.h"
#include "core/goods/BarRecords.h"

TEST(CalcOverKLineArray, MovingAverageReadsTheArrayBarForBar) {
  CKLineArray array;
  const int n = 30;
  for (int i = n - 1; i >= 0; --i) {  // inserted out of order: the array sorts them
    CKLineBar bar;
    // The price grows with the square of i, so a five-bar mean differs from the middle close and
    // an average taken over shifted bars is noticed.
    InitKLineBar(bar, 20260101u + static_cast<uint32_t>(i), 0, 0, 0, static_cast<uint32_t>(10000 + 100 * i * i),
                 1000.0 * i, 10.0 * i, i);
    bar.high = bar.close + 1;
    bar.low = bar.close - 1;
    bar.open = bar.close;
    bar.openInterest = 7.0 * i;
    array.InsertSorted(bar);
  }
  std::vector<CKLineBar>& bars = array.Bars();
  ASSERT_EQ(static_cast<int>(bars.size()), n);

  CQRIndBase ind;
  std::string m;
  int s = 0, e = 0;
  ASSERT_EQ(ind.Str2Param("", m, s, e), 0);
  ASSERT_EQ(ind.Str2Exp("A:MA(C,5);B:SUM(V,3);D:AMOUNT;", m, s, e), 0) << m;
  ind.m_nPeriod = 4;
  // The formula reads the array's own storage, so the array must stay alive and unchanged until
  // Calc is done.
  ind.m_pBars = bars.data();
  ind.m_nBarCount = n;
  ind.m_nEndBar = n;
  ind.Alloc(n);
  ASSERT_EQ(ind.Calc(0, n), 1);
  for (int i = 0; i < n; ++i) {
    double ma = 0, sum = 0;
    // The window is clipped at the first bar: for i = 2 it covers k from -2 to 2 and adds three
    // closes.
    for (int k = i - 4; k <= i; ++k) ma += k >= 0 ? bars[static_cast<std::size_t>(k)].close : 0;
    for (int k = i - 2; k <= i; ++k) sum += k >= 0 ? bars[static_cast<std::size_t>(k)].volume : 0;
    // MA(C,5) has its first full window at bar 4, so bars 0 to 3 are expected to be NaN.
    if (i >= 4) {
      EXPECT_DOUBLE_EQ(ind.m_arrExp[0].m_pValue[i], ma / 5) << i;
    } else {
      EXPECT_TRUE(std::isnan(ind.m_arrExp[0].m_pValue[i])) << i;
    }
    if (i >= 2) {
      EXPECT_DOUBLE_EQ(ind.m_arrExp[1].m_pValue[i], sum) << i;
    }
    EXPECT_EQ(ind.m_arrExp[2].m_pValue[i], 1000.0 * i) << i;
  }
  EXPECT_EQ(CQRIndBase::GetTime(bars.data(), 7, 4), bars[7].time);
  // Volume was set to 10 * i, so bar 7 gives 70.
  EXPECT_EQ(CQRIndBase::GetVolume(bars.data(), 7, 4), 70.0);
}
