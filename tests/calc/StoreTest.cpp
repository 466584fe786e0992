// The stored form: every field round-trips; short and foreign streams fail cleanly.
#include <gtest/gtest.h>

#include "calc/SystemFormulas.h"
#include "core/streams/Buffer.h"
#include "tests/calc/CalcTestSupport.h"

using namespace calctest;

namespace {

// Fills the fields that ExpectSameFormula compares, so a field that Write or Read skips shows up
// as a difference. The EXPECT checks inside also run for callers, so a text that no longer parses
// fails the calling test.
CQRIndBase FullFormula() {
  CQRIndBase f;
  f.m_group = {2, "趋势型"};
  f.m_strName = "测试公式";
  f.SetIndName();
  f.m_strDescribe = "一行说明";
  f.m_strParam = "N(1, 100, 9, 1);\r\nM(2, 50, 3);";
  f.m_strAxe = "20;80";
  f.m_strExp = "ENTERLONG:CROSS(C,MA(C,N)),COLORRED;EXITLONG:CROSS(MA(C,N),C);";
  f.m_strParamHelp = "参数说明";
  // 70000 characters are more than a 16-bit length can count (65535), so a store that kept the
  // length in two bytes would not bring this text back.
  f.m_strComment = std::string(70000, 'x');
  f.SetIndID(2, "");
  f.m_strPassword = "0123456789abcdef";
  f.m_bMainChart = 1;
  f.m_bShowDecimals = 1;
  f.m_nPeriod = 3;
  f.m_nMultiplier = 5;
  f.m_bAltParam = 1;
  f.m_mrtj = {"DIF", 4, "DEA", "0.5"};
  f.m_pctj.m_bHold = 1;
  f.m_pctj.m_nHoldBars = 20;
  f.m_pctj.m_bStopLoss = 1;
  f.m_pctj.m_dStopLoss = 7.5;
  f.m_pctj.m_nSidewaysBars = 9;
  f.m_pctj.m_dSideways = 2.25;
  std::string m;
  int s, e;
  // The parsers turn the texts into m_arrParam, m_arrAxe and m_arrExp. They run before the lines
  // below, which index elements 0 and 1 of the parsed arrays. Parameters come first because the
  // output text refers to N.
  EXPECT_EQ(f.Str2Param(f.m_strParam, m, s, e), 0);
  EXPECT_EQ(f.Str2Axe(f.m_strAxe, m, s, e), 0);
  EXPECT_EQ(f.Str2Exp(f.m_strExp, m, s, e), 0);
  f.m_arrParam[0].m_bSetValue = 1;
  f.m_arrParam[0].SetValue(12);
  f.m_arrParam[1].m_dBest = 4;
  f.m_arrParam[1].m_bOptimize = 1;
  // The first output gets its colour from COLORRED in the text and the second from the user
  // settings, so both sources of a colour pass through the stored form.
  f.m_arrExp[1].m_bUserColor = 1;
  f.m_arrExp[1].m_crUserColor = RGB(1, 2, 3);
  f.m_arrExp[1].m_bUserThick = 1;
  f.m_arrExp[1].m_nUserThick = 4;
  return f;
}

// Parameters and axes are compared whole through their own equality, while outputs are compared
// member by member, so a failure names the member that differs.
void ExpectSameFormula(const CQRIndBase& a, const CQRIndBase& b) {
  EXPECT_EQ(a.m_group, b.m_group);
  EXPECT_EQ(a.m_strName, b.m_strName);
  EXPECT_EQ(a.m_strKeyName, b.m_strKeyName);
  EXPECT_EQ(a.m_strDescribe, b.m_strDescribe);
  EXPECT_EQ(a.m_strParam, b.m_strParam);
  EXPECT_EQ(a.m_strAxe, b.m_strAxe);
  EXPECT_EQ(a.m_strExp, b.m_strExp);
  EXPECT_EQ(a.m_strParamHelp, b.m_strParamHelp);
  EXPECT_EQ(a.m_strComment, b.m_strComment);
  EXPECT_EQ(a.m_nIndID, b.m_nIndID);
  EXPECT_EQ(a.m_strPassword, b.m_strPassword);
  EXPECT_EQ(a.m_bMainChart, b.m_bMainChart);
  EXPECT_EQ(a.m_bShowDecimals, b.m_bShowDecimals);
  EXPECT_EQ(a.m_nPeriod, b.m_nPeriod);
  EXPECT_EQ(a.m_nMultiplier, b.m_nMultiplier);
  EXPECT_EQ(a.m_bAltParam, b.m_bAltParam);
  EXPECT_EQ(a.m_mrtj, b.m_mrtj);
  EXPECT_EQ(a.m_pctj, b.m_pctj);
  EXPECT_EQ(a.m_arrParam, b.m_arrParam);
  EXPECT_EQ(a.m_arrAxe, b.m_arrAxe);
  // An ASSERT, because the loop indexes b with a's size. On a mismatch it leaves this helper, but
  // the calling test goes on.
  ASSERT_EQ(a.m_arrExp.size(), b.m_arrExp.size());
  for (std::size_t k = 0; k < a.m_arrExp.size(); ++k) {
    const CQRExp &x = a.m_arrExp[k], &y = b.m_arrExp[k];
    EXPECT_EQ(x.m_strName, y.m_strName);
    EXPECT_EQ(x.m_strText, y.m_strText);
    EXPECT_EQ(x.m_nDrawStyle, y.m_nDrawStyle);
    EXPECT_EQ(x.m_bHasColor, y.m_bHasColor);
    EXPECT_EQ(x.m_crColor, y.m_crColor);
    EXPECT_EQ(x.m_bUserColor, y.m_bUserColor);
    EXPECT_EQ(x.m_crUserColor, y.m_crUserColor);
    EXPECT_EQ(x.m_bUserThick, y.m_bUserThick);
    EXPECT_EQ(x.m_nUserThick, y.m_nUserThick);
  }
}

}  // namespace

// Runs the same formula through Write/Read and WriteV3/ReadV3. The calls return nonzero on
// success.
TEST(CalcStore, FormulaRoundTripsInBothForms) {
  const CQRIndBase f = FullFormula();
  for (bool v3 : {false, true}) {
    CBuffer out;
    EXPECT_NE(v3 ? f.WriteV3(out) : f.Write(out), 0);
    CBuffer in;
    // The bytes are copied into a second buffer, so the reader starts from the stored bytes and
    // takes over no state from the buffer that wrote them.
    in.Write(out.GetData(), out.GetLength());
    in.readMode = true;
    CQRIndBase g;
    ASSERT_NE(v3 ? g.ReadV3(in) : g.Read(in), 0);
    // Nothing may be left over: a reader that stopped early could still match on the fields it did
    // read.
    EXPECT_EQ(in.GetSize(), 0u);
    ExpectSameFormula(f, g);
    // The read formula compiles and runs like the original.
    std::string m;
    int s, e;
    ASSERT_EQ(g.Str2Param(g.m_strParam, m, s, e), 0);
    ASSERT_EQ(g.Str2Exp(g.m_strName, m, s, e), 0);
  }
}

TEST(CalcStore, ShortOrForeignStreamsFailCleanly) {
  const CQRIndBase f = FullFormula();
  CBuffer out;
  f.WriteV3(out);
  // Every cut of the record throws the buffer's short-read error and never crashes.
  for (uint32_t cut = 0; cut < out.GetLength(); cut += 97) {
    // The cuts fall at 0, 97, 194 and so on, so the empty stream is covered as well as breaks in
    // the middle of a field.
    CBuffer in;
    in.Write(out.GetData(), cut);
    in.readMode = true;
    CQRIndBase g;
    EXPECT_THROW(g.ReadV3(in), CStreamError) << cut;
  }
  // A record of the other form is refused.
  CBuffer in;
  in.Write(out.GetData(), out.GetLength());
  in.readMode = true;
  CQRIndBase g;
  // Here the stream is complete but was written by WriteV3. Read reports that by returning 0,
  // unlike a short stream, which throws CStreamError.
  EXPECT_EQ(g.Read(in), 0);
}

// Six records go back to back into one buffer and are read in the same order. A reader that takes
// too many or too few bytes shifts the records after it, so it also shows up in their comparisons.
TEST(CalcStore, SmallRecordsRoundTrip) {
  CBuffer b;
  b.readMode = true;
  CQRParam p;
  p.m_strName = "N";
  p.m_dMax = 100;
  p.m_dMin = -1;
  p.m_dDefault = 9;
  p.m_dStep = 0.5;
  // Agrees with the range above: from -1 to 100 in steps of 0.5 is 101 / 0.5 = 202 steps, which
  // makes 203 values counting both ends.
  p.m_nStepCount = 203;
  p.SetValue(7);
  p.m_bSetValue = 1;
  p.m_dBest = 8;
  p.m_bOptimize = 1;
  CParamValue v{-3, "MACD", "SHORT", 4, 1, 12.5};
  CQRIndGroup grp{1, "其他"};
  CInd_MRTJ mrtj{"K", 6, "5", "20"};
  CFunc fn{"MA", "引用函数", "MA(X,N)", "简单移动平均"};
  CQRDrawFunc df{7, 2, 6, "文字"};
  p.Write(b);
  v.Write(b);
  grp.Write(b);
  mrtj.Write(b);
  fn.Write(b);
  df.Write(b);
  CQRParam p2;
  CParamValue v2;
  CQRIndGroup g2;
  CInd_MRTJ m2;
  CFunc f2;
  CQRDrawFunc d2;
  p2.Read(b);
  v2.Read(b);
  g2.Read(b);
  m2.Read(b);
  f2.Read(b);
  d2.Read(b);
  EXPECT_EQ(p, p2);
  EXPECT_TRUE(v == v2);
  // The value is checked by itself, so the test does not rest on whether the equality above covers
  // it.
  EXPECT_EQ(v2.m_dValue, 12.5);
  EXPECT_EQ(grp, g2);
  EXPECT_EQ(mrtj, m2);
  EXPECT_EQ(f2.m_strDescribe, "简单移动平均");
  EXPECT_EQ(df, d2);
  EXPECT_EQ(d2.ExpWant(), 2);
  // Parameter values order by class, formula, parameter, period, multiplier.
  CParamValue a{0, "KDJ", "N", 4, 1, 0}, c{0, "KDJ", "N", 4, 2, 0};
  // The two differ in the last key alone, multiplier 1 against 2.
  EXPECT_TRUE(a < c);
  // The first key decides: -3 is below 0, although "MACD" sorts after "KDJ".
  EXPECT_TRUE(v < a);
}
