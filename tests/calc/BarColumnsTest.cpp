// Columns of the bar fields kept between runs under the caller's data version, lines computed in
// place, and window means over long series.
#include <gtest/gtest.h>

#include <cstring>

#include "calc/BarColumns.h"
#include "tests/calc/CalcTestSupport.h"

using namespace calctest;

namespace {

void SetClose(Bars& b, int i, double v) {
  b.close[static_cast<std::size_t>(i)] = v;
  std::memcpy(b.bytes.data() + static_cast<std::size_t>(i) * sizeof(CKLineBar) + offsetof(CKLineBar, close), &v, 8);
}

// Equal values, invalid where the other is invalid.
bool SameLine(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i], 0)) return false;
  return true;
}

double CloseOf(calc::BarColumns& c, int i, int from = 0) {
  const calc::BarField f = calc::BarField::kClose;
  c.Need(&f, &from, 1);
  return c.Column(f)[i];
}

}  // namespace

TEST(CalcBarColumns, KeptWhileTheVersionStaysAndTheNewestBarReadAgain) {
  Bars b = Walk(60);
  calc::BarColumns c;
  c.Bind(b.bytes.data(), 50, 4, 7);
  EXPECT_EQ(CloseOf(c, 20, 10), b.close[20]);
  const double old20 = b.close[20];
  SetClose(b, 20, 99);  // an older bar changes without a new version: the kept column stays
  SetClose(b, 49, 98);  // the newest bar may change under the same version
  c.Bind(b.bytes.data(), 50, 4, 7);
  EXPECT_EQ(CloseOf(c, 20, 10), old20);
  EXPECT_EQ(CloseOf(c, 49, 10), 98);
  EXPECT_EQ(CloseOf(c, 5, 0), b.close[5]);  // an earlier start reads the bars before the kept ones

  c.Bind(b.bytes.data(), 55, 4, 7);  // more bars, same version: the added ones are read
  EXPECT_EQ(CloseOf(c, 54, 10), b.close[54]);
  EXPECT_EQ(CloseOf(c, 20, 10), old20);

  c.Bind(b.bytes.data(), 55, 4, 8);  // a new version reads everything again
  EXPECT_EQ(CloseOf(c, 20, 10), 99);
  SetClose(b, 20, 97);
  c.Bind(b.bytes.data(), 55, 4, 0);  // version 0 keeps nothing
  EXPECT_EQ(CloseOf(c, 20, 10), 97);
  SetClose(b, 20, 96);
  c.Bind(b.bytes.data(), 55, 4, 0);
  EXPECT_EQ(CloseOf(c, 20, 10), 96);
  c.Bind(b.bytes.data(), 40, 4, 0);  // fewer bars
  EXPECT_EQ(c.Count(), 40);
  EXPECT_EQ(CloseOf(c, 39, 30), b.close[39]);
}

// Formulas that share the caller's columns give what formulas reading the records give, and see a
// changed older bar only under a new version.
TEST(CalcBarColumns, SharedByFormulasOfOneStock) {
  Bars b = Walk(300, 3);
  calc::BarColumns shared;
  const std::string texts[] = {"A:MA(C,5);B:HHV(H,9)-LLV(L,9);", "DIF:EMA(CLOSE,12)-EMA(CLOSE,26);DEA:EMA(DIF,9);"};
  for (const std::string& text : texts) {
    CQRIndBase own, user;
    ASSERT_EQ(Prepare(own, "", text), 0);
    ASSERT_EQ(Prepare(user, "", text), 0);
    Bind(own, b);
    Bind(user, b);
    user.m_pColumns = &shared;
    user.m_nDataVersion = 1;
    ASSERT_EQ(own.Calc(0, 300), 1);
    ASSERT_EQ(user.Calc(0, 300), 1);
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(SameLine(Line(own, k), Line(user, k))) << text << k;
  }
  CQRIndBase ind;
  ASSERT_EQ(Prepare(ind, "", "A:C;"), 0);
  Bind(ind, b);
  ind.m_pColumns = &shared;
  ind.m_nDataVersion = 1;
  const double old = b.close[100];
  SetClose(b, 100, 55);
  ASSERT_EQ(ind.Calc(0, 300), 1);
  EXPECT_EQ(Line(ind, 0)[100], old);
  ind.m_nDataVersion = 2;
  ASSERT_EQ(ind.Calc(0, 300), 1);
  EXPECT_EQ(Line(ind, 0)[100], 55);
}

// Lines are computed straight into their values, from bars before the run's range where a
// function needs them: those bars go back to the invalid marker, as with a fresh object.
TEST(CalcBarColumns, LinesComputedInPlaceHoldOnlyTheRunsBars) {
  const Bars b = Walk(200, 5);
  const std::string text = "A:EMA(C,10);B:A;C1:MA(C,5)*2;D:C;";
  CQRIndBase again, fresh;
  ASSERT_EQ(Prepare(again, "", text), 0);
  ASSERT_EQ(Prepare(fresh, "", text), 0);
  Bind(again, b);
  Bind(fresh, b);
  ASSERT_EQ(again.Calc(0, 200), 1);
  const std::vector<double> full = Line(again, 0);
  for (auto [first, last] : {std::pair{150, 160}, std::pair{190, 200}, std::pair{0, 200}, std::pair{20, 30}}) {
    ASSERT_EQ(again.Calc(first, last), 1);
    ASSERT_EQ(fresh.Calc(first, last), 1);
    for (int k = 0; k < 4; ++k) {
      const std::vector<double> got = Line(again, k);
      ASSERT_TRUE(SameLine(got, Line(fresh, k))) << k << " run " << first << ".." << last;
      for (int i = 0; i < 200; ++i)
        if (i < first || i >= last) ASSERT_TRUE(std::isnan(got[static_cast<std::size_t>(i)])) << k << " " << i;
      EXPECT_EQ(again.m_arrExp[static_cast<std::size_t>(k)].m_nLast, last - 1);
    }
  }
  EXPECT_EQ(Line(again, 1)[25], Line(again, 0)[25]);
  EXPECT_TRUE(Same(Line(again, 0)[25], full[25], 1e-12));
}

// Means over long series, where the sums run in several stretches, against direct sums; an
// invalid close blanks exactly the windows that hold it.
TEST(CalcBarColumns, LongWindowMeansMatchDirectSums) {
  for (int bad : {-1, 0, 1500, 3999}) {
    Bars b = Walk(4000, 9);
    if (bad >= 0) SetClose(b, bad, NaN);
    for (int n : {1, 5, 20, 250}) {
      const std::vector<double> got = Eval("MA(C," + std::to_string(n) + ")", b);
      ASSERT_EQ(got.size(), 4000u);
      for (int i = 0; i < 4000; ++i) {
        double want = NaN;
        if (i >= n - 1 && !(bad >= i - n + 1 && bad <= i)) {
          double s = 0;
          for (int j = i - n + 1; j <= i; ++j) s += b.close[static_cast<std::size_t>(j)];
          want = s / n;
        }
        ASSERT_TRUE(Same(got[static_cast<std::size_t>(i)], want, 1e-12)) << n << " bar " << i << " bad " << bad;
      }
    }
  }
}
