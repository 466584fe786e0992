// Patterns, match methods, their files and the matcher's scales, windows and scores.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "core/util/SmallRecords.h"
#include "formula/match/MatchPatternList.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Writes the double's eight bytes exactly as they lie in memory.
void PutDouble(CBuffer& b, double v) { b.Write(&v, sizeof v); }

// A pattern record laid out field by field: bars are (date, close) with open = high = low =
// close and volume 100; a real K-line record ends with a method of the close item only.
void PutPattern(CBuffer& b, const std::string& name, const std::string& describe, uint8_t kind,
                const std::vector<std::pair<uint32_t, double>>& bars, uint32_t start, uint32_t end,
                uint32_t trendLength = 24, const std::vector<std::pair<uint32_t, double>>& points = {}) {
  // The order and width of these writes are the file format the reader is tested against, so a
  // field moved or resized here shifts everything after it.
  b.WriteString(name);
  b.WriteString(describe);
  b.WriteByte(kind);
  b.WriteInt(600000);
  b.WriteShort(4);
  b.WriteShort(1);
  // The bar count comes before the bars. Each bar takes 44 bytes: a four-byte date, four equal
  // prices and the volume.
  b.WriteInt(static_cast<uint32_t>(bars.size()));
  for (const auto& [date, close] : bars) {
    b.WriteInt(date);
    for (int i = 0; i < 4; ++i) PutDouble(b, close);
    PutDouble(b, 100);
  }
  // The segment is half open: start 0 and end 3 cover exactly three bars. Start, end and trend
  // length are written for every kind, whether or not it uses them.
  b.WriteInt(start);
  b.WriteInt(end);
  b.WriteInt(trendLength);
  PutDouble(b, 15.0);
  PutDouble(b, 10.0);
  b.WriteShort(static_cast<uint16_t>(points.size()));
  for (const auto& [x, y] : points) {
    b.WriteInt(x);
    PutDouble(b, y);
  }
  // Other kinds end right after their points. The single enabled item here gets the whole 100%
  // whatever its weight.
  if (kind == 0) {
    b.WriteString("收盘");
    b.WriteShort(1);
    b.WriteByte(0);    // kind
    b.WriteByte(1);    // enabled
    b.WriteInt(300);   // weight
  }
}

// Consecutive dates with closes 10, 11, 12 and so on, so a bar can be recognised by its close.
std::vector<std::pair<uint32_t, double>> Bars(int n) {
  std::vector<std::pair<uint32_t, double>> bars;
  for (int i = 0; i < n; ++i) bars.emplace_back(20100104 + i, 10.0 + i);
  return bars;
}

// The header is the tag and a 16-bit record count. Each record is a function that appends its own
// bytes, so good and damaged ones can be mixed freely.
CBuffer PatternFile(const std::vector<std::function<void(CBuffer&)>>& records, const char* tag = "qdx match ver 2.0") {
  CBuffer b;
  b.WriteString(tag);
  b.WriteShort(static_cast<uint16_t>(records.size()));
  for (const auto& put : records) put(b);
  return b;
}

std::vector<CKLineBar> PatternCloses(const std::vector<double>& closes) {
  std::vector<CKLineBar> bars(closes.size());
  for (std::size_t i = 0; i < closes.size(); ++i) {
    bars[i].time = 20100104 + static_cast<uint32_t>(i);
    bars[i].open = bars[i].high = bars[i].low = bars[i].close = closes[i];
    bars[i].volume = 1000;
  }
  return bars;
}

// Kind and length are set before ResetTrend because the reset places the last point at length - 1.
// Prepare is left to the caller, so that points and parameters can still be changed first.
CMatchPattern DrawnTrend(int length) {
  CMatchPattern p;
  p.m_nKind = CMatchPattern::kDrawnTrend;
  p.m_nTrendLength = length;
  p.ResetTrend();
  p.InitParams();
  return p;
}

// The pattern keeps only a pointer to the bars, so the vector must outlive the matching and must
// not be resized meanwhile.
void Target(CMatchPattern& p, const std::vector<CKLineBar>& bars) {
  p.m_pTargetBars = bars.data();
  p.m_nTargetCount = static_cast<int>(bars.size());
  p.m_nTargetStock = 1600000;
}

class PatternFiles : public ::testing::Test {
 protected:
  // Each test gets its own temporary program folder, so files written by one cannot be loaded by
  // another.
  void SetUp() override { SetProgramFolder(m_dir.str() + "/"); }
  void Write(const CBuffer& b, const char* file) {
    const std::string path = ProgramFile(file);
    EnsureParentFolder(path);
    // A failed ASSERT here returns from this helper only; the calling test goes on and then fails
    // on what it loads.
    ASSERT_TRUE(b.SaveFile(path));
  }
  quotarium::test::TempDir m_dir;
  CMatchPatternList m_list;
};

}  // namespace

TEST(MatchMethod, SharesAreTheEnabledWeightsInPercent) {
  struct Case {
    std::vector<std::pair<uint8_t, uint32_t>> items;  // enabled, weight
    std::vector<double> shares;
  };
  // In the first case only 200 and 300 count: 200 / 500 is 40% and 300 / 500 is 60%. With nothing
  // enabled the sum is zero, and the shares must be 0 rather than the result of a division by
  // zero.
  const std::vector<Case> cases = {
      {{{1, 200}, {0, 100}, {1, 300}}, {40.0, 0.0, 60.0}},
      {{{0, 200}, {0, 100}}, {0.0, 0.0}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    CMatchMethod m;
    for (const auto& [enabled, weight] : c.items) {
      CMatchItem& item = m.m_arrItems.emplace_back();
      item.m_bEnabled = enabled;
      item.m_nWeight = weight;
      // A leftover value that no case expects, so an item that NormalizeWeights skips would show
      // up.
      item.m_dShare = 77;
    }
    m.NormalizeWeights();
    for (std::size_t i = 0; i < c.shares.size(); ++i) EXPECT_DOUBLE_EQ(m.m_arrItems[i].m_dShare, c.shares[i]);
  }
  CMatchMethod def;
  def.SetDefault();
  ASSERT_EQ(def.m_arrItems.size(), 5u);
  EXPECT_EQ(def.CountEnabled(), 1);
  EXPECT_EQ(def.m_arrItems[0].m_nWeight, 200u);
  EXPECT_EQ(def.m_arrItems[0].GetName(), "价格走势匹配");
  EXPECT_EQ(def.m_arrItems[4].GetName(), "成交量增减匹配");
}

TEST(MatchPattern, NewDrawnTrendPointsParamsAndText) {
  CMatchPattern p = DrawnTrend(24);
  // A fresh trend is a level line from the first to the last of its 24 periods, hence x 0 and 23
  // with the same y.
  ASSERT_EQ(p.m_arrPoints.GetSize(), 2);
  EXPECT_EQ(p.m_arrPoints[0].x, 0u);
  EXPECT_DOUBLE_EQ(p.m_arrPoints[0].y, 12.5);
  EXPECT_EQ(p.m_arrPoints[1].x, 23u);
  EXPECT_DOUBLE_EQ(p.m_arrPoints[1].y, 12.5);
  EXPECT_DOUBLE_EQ(p.GetParamValue(0), 90.0);
  EXPECT_DOUBLE_EQ(p.GetParamValue(3), 0.0);
  const std::string text = p.GetText();
  // rfind with position 0 finds the text only at the very start, so this checks a prefix. The
  // parameters appear as PARAM# placeholders, not as their values.
  EXPECT_EQ(text.rfind("形态长度为24周期,\r\n形态匹配度大于PARAM#1%\r\n允许形态长度缩短PARAM#2%(0-90%)\r\n", 0), 0u);
  const std::string tail = "价格走势匹配:100.0%";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  CMatchPattern bars;
  // For a pattern of real bars the length in the text comes from its segment, here 30 with the
  // start left at its default. An unknown stock is shown by its bare key. The method line has a
  // space after the colon, which the drawn trend's does not.
  bars.m_nStock = 1999998;  // no such stock
  bars.m_nPeriod = 4;
  bars.m_nMultiplier = 1;
  bars.m_nEnd = 30;
  bars.m_method.SetDefault();
  EXPECT_NE(bars.GetText().find("形态长度为30周期"), std::string::npos);
  EXPECT_NE(bars.GetText().find("匹配股票: 1999998 日线\r\n"), std::string::npos);
  EXPECT_NE(bars.GetText().find("价格走势匹配: 100.0%\r\n"), std::string::npos);
}

TEST(MatchPattern, ScalesRunFromTheShortestUpThenFromTheLongestDown) {
  struct Case {
    double shorten, lengthen;
    std::vector<double> scales;
  };
  // Each side is walked in quarters of its change. Shortening by 40 starts at 0.6 and adds 0.1;
  // rounding ends just below 1, so that value stays and 1.0 follows it. With 50 the steps of 0.125
  // hit 1.0 exactly, and it appears once. Lengthening by 100 then starts at 2.0 and goes down by
  // 0.25, stopping before 1.0. The changes of 95 and 900 add no scale at all.
  const std::vector<Case> cases = {
      {40, 0, {0.6, 0.7, 0.7999999999999999, 0.8999999999999999, 0.9999999999999999, 1.0}},
      {0, 10, {1.0, 1.1, 1.0750000000000002, 1.0500000000000003, 1.0250000000000004, 1.0000000000000004}},
      {50, 100, {0.5, 0.625, 0.75, 0.875, 1.0, 2.0, 1.75, 1.5, 1.25}},
      {95, 900, {1.0}},
  };
  for (const Case& c : cases) {
    CMatchPattern p = DrawnTrend(24);
    p.m_arrParam[1].SetValue(c.shorten);
    p.m_arrParam[2].SetValue(c.lengthen);
    // The doubles are compared exactly, so even a reordering of the arithmetic in GetScales that
    // changes the rounding fails here.
    EXPECT_EQ(p.GetScales(), c.scales) << c.shorten << " " << c.lengthen;
  }
  // A pattern whose parameters were never set up still offers the scale 1.0.
  CMatchPattern none;
  EXPECT_EQ(none.GetScales(), std::vector<double>{1.0});
}

TEST(MatchPattern, ScoresWindowsOfTheBarsBeforeTheEndBar) {
  // Falling for five bars, rising in a line over bars 5..13, falling again: the one window on
  // the line ends at bar 14.
  std::vector<double> closes = {20, 19, 18, 17, 16};
  for (int i = 0; i < 9; ++i) closes.push_back(10 + i);
  for (int i = 0; i < 6; ++i) closes.push_back(6 - i);
  const auto bars = PatternCloses(closes);
  CMatchPattern p = DrawnTrend(10);
  // The drawn line climbs from 10 to 15 while the bars climb from 10 to 18. Correlation ignores
  // level and slope size, so the match is still a full 100.
  p.m_arrPoints[0].y = 10;
  p.m_arrPoints[1].y = 15;
  p.Prepare();
  Target(p, bars);
  CIdValueRecord best;
  best.flag = 1;
  EXPECT_TRUE(p.Match(&best, 0, static_cast<int>(bars.size())));
  EXPECT_NEAR(best.value, 100.0, 1e-9);
  // The key is the time of the bar after the window, and extra is that of its first bar. The
  // window covers bars 5 to 13, nine bars for a trend length of 10.
  EXPECT_EQ(best.key, bars[14].time);
  EXPECT_EQ(best.extra, bars[14 - 9].time);  // nine resampled points at scale 1.0

  // Flat against flat correlates fully; a trend of five bars has no scale-1.0 window at all.
  const auto flat = PatternCloses(std::vector<double>(12, 8.0));
  // Two level series have no variance, so the plain correlation formula would be zero over zero;
  // the matcher counts them as a full match.
  CMatchPattern level = DrawnTrend(8);
  level.Prepare();
  Target(level, flat);
  CIdValueRecord flatBest;
  EXPECT_TRUE(level.Match(&flatBest, 0, 12));
  EXPECT_DOUBLE_EQ(flatBest.value, 100.0);
  CMatchPattern shortTrend = DrawnTrend(5);
  shortTrend.Prepare();
  Target(shortTrend, bars);
  CIdValueRecord untouched;
  EXPECT_FALSE(shortTrend.ScoreAtScale(&untouched, 0, 20, 1.0));
  // A scale that cannot be scored must leave the caller's record as it was, since that record
  // carries the best result from one scale to the next.
  EXPECT_EQ(untouched.key, 0u);
  EXPECT_EQ(untouched.value, 0.0);
  // A scale that would need 32,768 points or more is skipped.
  EXPECT_FALSE(level.ScoreAtScale(&untouched, 0, 12, 4096.0));
  EXPECT_EQ(untouched.value, 0.0);
}

TEST(MatchPattern, AStockMatchesOnlyAboveTheMinimumDegree) {
  CMatchPattern p = DrawnTrend(10);
  p.Prepare();
  const auto bars = PatternCloses(std::vector<double>(20, 5.0));
  Target(p, bars);
  for (const auto& [value, matched] : std::vector<std::pair<double, bool>>{{90.0, false}, {90.0001, true}}) {
    // The range 0 to 0 holds no windows, so the answer rests on the value already in the record.
    // The default minimum degree is 90, and the comparison is strict: 90.0 fails and 90.0001
    // passes.
    CIdValueRecord best;
    best.value = value;
    EXPECT_EQ(p.Match(&best, 0, 0), matched) << value;
  }
  // Only one of the two series is level here, and that gives 0, unlike the level pair above.
  EXPECT_DOUBLE_EQ(PearsonCorrelation(std::vector<double>{1, 2, 3}.data(), std::vector<double>{4, 4, 4}.data(), 3), 0.0);
  const std::vector<double> src = {0, 10, 20};
  std::vector<double> dst(4);
  // A step of 0.5 reads the source at positions 0, 0.5, 1 and 1.5 and interpolates between
  // neighbours: 0, 5, 10, 15. The room for four values ends the run before position 2.
  EXPECT_EQ(ResampleSeries(src.data(), 3, dst.data(), 4, 0.5), 4);
  EXPECT_EQ(dst, (std::vector<double>{0, 5, 10, 15}));
}

TEST(MatchPattern, RealBarsRecordRoundTripsAndKeepsTheFirstBarOfADate) {
  CBuffer b;
  auto bars = Bars(3);
  // A second bar with the first one's date but a close of 99. The reader must drop it and keep the
  // close of 10, leaving three bars for a segment that ends at 3.
  bars.insert(bars.begin() + 1, {bars[0].first, 99.0});
  PutPattern(b, "双底", "说明", 0, bars, 0, 3);
  // A buffer that has been written to must be switched to read mode before a record is read from
  // it.
  b.readMode = true;
  CMatchPattern p;
  ASSERT_EQ(p.Read(b), 1);
  ASSERT_EQ(p.m_arrBars.Bars().size(), 3u);
  EXPECT_DOUBLE_EQ(p.m_arrBars.Bars()[0].close, 10.0);
  EXPECT_DOUBLE_EQ(p.m_arrBars.Bars()[1].volume, 100.0);
  ASSERT_EQ(p.m_method.m_arrItems.size(), 1u);
  // The record holds only the weight, 300, so the share is worked out while reading.
  EXPECT_DOUBLE_EQ(p.m_method.m_arrItems[0].m_dShare, 100.0);

  CBuffer again;
  p.Write(again);
  again.readMode = true;
  CMatchPattern copy;
  copy.Read(again);
  EXPECT_EQ(copy.m_strName, "双底");
  EXPECT_EQ(copy.m_arrBars.Bars().size(), 3u);
  EXPECT_EQ(copy.m_nEnd, 3);

  CMatchPattern drawn = DrawnTrend(24);
  drawn.m_method.SetDefault();
  CBuffer trend;
  drawn.Write(trend);
  trend.readMode = true;
  CMatchPattern read;
  // The method is filled in before reading, to show that a drawn trend's record leaves it
  // untouched rather than clearing it.
  read.m_method.SetDefault();
  read.Read(trend);
  EXPECT_EQ(read.m_method.m_arrItems.size(), 5u);  // no method record: the one it had stays
  // Reading must use exactly the bytes written; in a file, any left over would be taken for the
  // start of the next record.
  EXPECT_EQ(trend.GetReadPos(), trend.GetLength());
}

TEST_F(PatternFiles, LoadingKeepsTheFirstOfANameAndStopsAtABadRecord) {
  // Builds a valid drawn trend whose last point, at x 23, is the last one allowed for a length of
  // 24. The returned function keeps only the pointers to the texts, which is fine for string
  // literals.
  const auto good = [](const char* name, const char* describe) {
    return [=](CBuffer& b) { PutPattern(b, name, describe, 1, {}, 0, 0, 24, {{0, 12.0}, {23, 13.0}}); };
  };
  struct Case {
    const char* what;
    std::function<void(CBuffer&)> second;
    std::vector<std::string> describes;
  };
  // A pattern with a new name goes to the front of the list, so the second record is listed before
  // the first. In the last case the bounds read as signed 32-bit numbers are the lowest and the
  // highest there are, and their difference does not fit in 32 bits, so a check on the length
  // alone could be misled.
  const std::vector<Case> cases = {
      {"same name", good("头肩底", "second"), {"first"}},
      {"another name", good("W底", "second"), {"second", "first"}},
      {"end beyond the bars", [](CBuffer& b) { PutPattern(b, "W底", "x", 0, Bars(2), 0, 3); }, {"first"}},
      {"empty segment", [](CBuffer& b) { PutPattern(b, "W底", "x", 0, Bars(2), 1, 1); }, {"first"}},
      {"trend too long", [](CBuffer& b) { PutPattern(b, "W底", "x", 1, {}, 0, 0, 32768); }, {"first"}},
      {"point past the trend", [](CBuffer& b) { PutPattern(b, "W底", "x", 1, {}, 0, 0, 24, {{24, 1.0}}); }, {"first"}},
      // A kind of neither name is matched as a segment of its bars, and checked as one.
      {"other kind in its bars",
       [](CBuffer& b) { PutPattern(b, "W底", "second", 2, Bars(3), 0, 3); },
       {"second", "first"}},
      {"other kind far apart",
       [](CBuffer& b) { PutPattern(b, "W底", "x", 2, Bars(2), 0x80000000u, 0x7FFFFFFFu); },
       {"first"}},
  };
  for (const Case& c : cases) {
    Write(PatternFile({good("头肩底", "first"), c.second}), "Self\\Match.dat");
    // The same list is loaded for every case, so each load also has to replace what the case
    // before it left behind.
    m_list.LoadMatchPatterns();
    std::vector<std::string> got;
    for (const CMatchPattern& p : m_list.m_arrPatterns) got.push_back(p.m_strDescribe);
    EXPECT_EQ(got, c.describes) << c.what;
  }

  // A bar count beyond the bytes left is refused before anything is allocated.
  CBuffer huge = PatternFile({good("头肩底", "first")});
  huge.WriteString("大");
  huge.WriteString("");
  huge.WriteByte(0);
  huge.WriteInt(1);
  huge.WriteShort(4);
  huge.WriteShort(1);
  huge.WriteInt(0xFFFFFFF0u);
  Write(huge, "Self\\Match.dat");
  m_list.LoadMatchPatterns();
  ASSERT_EQ(m_list.m_arrPatterns.size(), 1u);

  // Cut inside the second record: the first stays. A foreign header reads nothing.
  CBuffer full = PatternFile({good("头肩底", "first"), good("W底", "second")});
  CBuffer cut;
  // The file ends with the eight-byte y of the last point; five bytes less leaves three of them,
  // so the second record cannot be completed.
  cut.Write(full.GetData(), full.GetLength() - 5);
  Write(cut, "Self\\Match.dat");
  m_list.LoadMatchPatterns();
  EXPECT_EQ(m_list.m_arrPatterns.size(), 1u);
  Write(PatternFile({good("头肩底", "first")}, "qdx match ver 1.0"), "Self\\Match.dat");
  m_list.LoadMatchPatterns();
  // The list held one pattern from the load before, so the old content is dropped even when the
  // header is refused.
  EXPECT_TRUE(m_list.m_arrPatterns.empty());
}

TEST_F(PatternFiles, MethodsLoadInFileOrderWithTheirDefaultName) {
  CBuffer b;
  b.WriteString("qdx method ver 1.0");
  // The default method's name stands in the header, before the method count, and is not tied to a
  // position in the list.
  b.WriteString("我的");
  b.WriteShort(2);
  for (const char* name : {"我的", "量价"}) {
    b.WriteString(name);
    b.WriteShort(2);
    // Each item is kind, enabled and weight, with no share in the file. Only the first is enabled,
    // so it gets 100% on loading.
    b.WriteByte(0), b.WriteByte(1), b.WriteInt(200);
    b.WriteByte(1), b.WriteByte(0), b.WriteInt(100);
  }
  Write(b, "Self\\Method.dat");
  m_list.LoadMatchMethods();
  ASSERT_EQ(m_list.m_arrMethods.size(), 2u);
  EXPECT_EQ(m_list.m_strDefaultMethod, "我的");
  EXPECT_EQ(m_list.m_arrMethods[1].m_strName, "量价");
  EXPECT_DOUBLE_EQ(m_list.m_arrMethods[0].m_arrItems[0].m_dShare, 100.0);

  // Once both items are enabled, the new list computes 200 / (200 + 100), about 66.7%, from the
  // saved flags and weights.
  m_list.m_arrMethods[0].m_arrItems[1].m_bEnabled = 1;
  ASSERT_TRUE(m_list.SaveMatchMethods());
  CMatchPatternList restarted;
  restarted.LoadMatchMethods();
  ASSERT_EQ(restarted.m_arrMethods.size(), 2u);
  EXPECT_EQ(restarted.m_arrMethods[0].CountEnabled(), 2);
  EXPECT_NEAR(restarted.m_arrMethods[0].m_arrItems[0].m_dShare, 200.0 / 3, 1e-12);

  CBuffer foreign;
  foreign.WriteString("qdx method ver 2.0");
  foreign.WriteString("别的");
  Write(foreign, "Self\\Method.dat");
  restarted.LoadMatchMethods();
  EXPECT_TRUE(restarted.m_arrMethods.empty());
  // A refused file empties the methods but does not touch the default name: the name that follows
  // the foreign tag is not taken over.
  EXPECT_EQ(restarted.m_strDefaultMethod, "我的");
}
