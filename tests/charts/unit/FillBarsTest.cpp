// The chart's bar records, byte for byte, from the series records of each data kind.
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "charts/pic/BuySellLines.h"
#include "core/streams/CompactNumber.h"
#include "net/series/BarSeries.h"
#include "net/series/MinuteSeries.h"
#include "net/series/MultiDaySeries.h"
#include "net/series/TickSeries.h"
#include "platform/base/VirtualKeys.h"
#include "tests/charts/ChartFixture.h"

namespace quotarium::test {
namespace {

// Compares the records a chart builds from its series with expected bytes written out field by
// field, for ticks, intraday minutes, past days and candles. Feed makes the chart take its series,
// changes that series, raises its update count and lets the chart pick the change up; the tests
// with several series or several updates do these steps by hand. Raw prices are integers that the
// chart scales, and missing prices are filled from earlier ones. The later tests follow the window
// and the indicators through updates.
constexpr SecurityId kStock = 600010;
constexpr SecurityId kFutures = MakeSecurityId(kMarketFutures, 1101);

template <std::size_t N>
struct BarRecordBytes {
  // Starts as zeros, so each field a test does not set is expected to be zero as well. The setters
  // take byte offsets and copy with memcpy because a double may sit at an unaligned place, such as
  // offset 4 in a past-day record.
  std::array<std::uint8_t, N> bytes{};
  BarRecordBytes& u16(int at, std::uint16_t v) {
    std::memcpy(&bytes[static_cast<std::size_t>(at)], &v, 2);
    return *this;
  }
  BarRecordBytes& u32(int at, std::uint32_t v) {
    std::memcpy(&bytes[static_cast<std::size_t>(at)], &v, 4);
    return *this;
  }
  BarRecordBytes& f64(int at, double v) {
    std::memcpy(&bytes[static_cast<std::size_t>(at)], &v, 8);
    return *this;
  }
};

std::uint32_t Word(std::int64_t v) { return CompactNumber(v).GetWord(); }

class FillBars : public ChartTest {
 protected:
  // Takes the chart's series (its Refresh), lets fill change it, then passes the update on.
  template <typename S, typename F>
  S* Feed(CBlockPic& chart, F fill) {
    // Refresh gives the chart its series, so it must come before the cast, which also checks that
    // the kind picked the right series class.
    chart.Refresh();
    auto* series = dynamic_cast<S*>(chart.m_pSeries);
    EXPECT_NE(series, nullptr);
    if (series == nullptr) return nullptr;
    fill(*series);
    // The chart compares update stamps; without this step OnQuotesChanged would find nothing new
    // and leave the old bars.
    ++series->updateCount;
    chart.OnQuotesChanged();
    return series;
  }

  template <std::size_t N>
  void ExpectBar(const CBlockPic& chart, int i, const BarRecordBytes<N>& expected) {
    ASSERT_NE(chart.GetBars(), nullptr);
    ASSERT_LT(i, chart.m_nBarCapacity);
    // N is the stride as well as the compared length, so it must equal the record size of the
    // chart's kind.
    const std::uint8_t* bar = chart.GetBars() + static_cast<std::size_t>(i) * N;
    EXPECT_EQ(std::memcmp(bar, expected.bytes.data(), N), 0) << "bar " << i;
  }
};

TEST_F(FillBars, TicksOfStocksAndIndexFutures) {
  for (SecurityId id : {kStock, kFutures}) {
    const bool futures = id == kFutures;
    CGoods* g = GoodsFindOrAdd(id);
    // Prices are raw integers with a scale by market: 33125 is 3312.5 for the future and 10230 is
    // 10.23 for the stock.
    g->lastClose = futures ? 33000 : 10000;
    CBlockPic chart;
    chart.m_nKind = kChartTicks;
    chart.SetStock(static_cast<int>(id), nullptr);
    const std::uint32_t price = futures ? 33125 : 10230;
    Feed<CSnapshotTickSeries>(chart, [&](CSnapshotTickSeries& s) {
      s.store.Reserve(2);
      s.store.total = 2;
      CSnapshotTickRecord r[2] = {{93001, price, Word(5600), Word(120000), 1}, {93004, 0, Word(0), Word(7), 0}};
      for (const auto& rec : r) s.store.Append(&rec);
      s.store.start = 0;
      s.store.end = 2;
    });
    ASSERT_EQ(chart.m_nEndValid, 2);
    const double divisor = futures ? 10 : 1000, lot = futures ? 1 : 100;
    // The stock's volume of 5600 shares becomes 56 lots, but the amount uses the undivided volume:
    // 5600 times 10.23 is 57288. The last field is filled for futures only.
    BarRecordBytes<40> first;
    first.u32(0, 93001).u32(4, futures ? 0 : 1).f64(8, price / divisor).f64(16, 5600 / lot);
    first.f64(24, 5600.0 * price / divisor).f64(32, futures ? 120000 : 0);
    ExpectBar(chart, 0, first);
    BarRecordBytes<40> second;  // a zero price is not carried in ticks
    second.u32(0, 93004).u32(4, futures ? 0 : 1).f64(32, futures ? 7 : 0);
    ExpectBar(chart, 1, second);
  }
}

TEST_F(FillBars, IntradayMinutesCarryZeroPricesAndPlaceEarlierDays) {
  CGoods* g = GoodsFindOrAdd(kStock);
  g->lastClose = 10000;
  CBlockPic chart;
  chart.SetStock(static_cast<int>(kStock), nullptr);
  ASSERT_EQ(chart.m_nKind, kChartIntraday);
  chart.Refresh();
  ASSERT_NE(chart.GetDaySeries(), nullptr);
  auto* days = dynamic_cast<CGoodsSeries26229*>(chart.GetDaySeries());
  ASSERT_NE(days, nullptr);
  // Two earlier days are announced but only one is held, so the missing day must still keep its
  // 240 places.
  days->count = 2;
  CDayMinutes day;
  day.date = 20240102;
  // The second minute has no prices and must repeat 9.9 and 9.95 of the first. The signed last
  // amount goes to one of two fields by its sign, stored as a positive number: -3000000 at offset
  // 232 and 5000 at 200.
  day.records = {{930, 9900, 9950, Word(20000), Word(-3000000)}, {931, 0, 0, Word(100), Word(5000)}};
  days->days = {day};
  ++days->updateCount;

  // A trend minute written out by hand: time, price (0 = unchanged), volume, amount, word,
  // average, two more prices, the Level-2 groups, a ratio and two counts.
  std::array<std::uint8_t, 254> raw{};
  // Fields follow the two-byte time without padding, so they are unaligned and have to be copied
  // in.
  auto put32 = [&](int at, std::uint32_t v) { std::memcpy(&raw[static_cast<std::size_t>(at)], &v, 4); };
  const std::uint16_t hhmm = 930;
  std::memcpy(raw.data(), &hhmm, 2);
  // An unchanged price in today's first minute takes 9.9, the last one of the earlier day, and not
  // the last close of 10. The zero at offset 22 does fall back to 10.
  put32(2, 0);
  put32(6, Word(12300));
  put32(10, Word(1230000));
  put32(14, 55);
  put32(18, 10010);
  put32(22, 0);
  put32(26, 10020);
  put32(30, Word(500));
  put32(34, Word(600));
  // Each group and each k gets its own value, so swapped fields or a wrong offset show up. Volumes
  // are divided by 100 and amounts by 1000 on the way: 300 and 3000 both arrive as 3.
  for (int k = 0; k < 4; ++k) {
    put32(38 + 4 * k, 1 + k);
    put32(54 + 4 * k, 11 + k);
    put32(70 + 4 * k, Word(100 * (k + 1)));
    put32(86 + 4 * k, Word(200 * (k + 1)));
    put32(102 + 4 * k, Word(3000 * (k + 1)));
    put32(118 + 4 * k, Word(4000 * (k + 1)));
    put32(134 + 4 * k, 21 + k);
    put32(150 + 4 * k, 31 + k);
    put32(166 + 4 * k, Word(300 * (k + 1)));
    put32(182 + 4 * k, Word(400 * (k + 1)));
    put32(198 + 4 * k, Word(5000 * (k + 1)));
    put32(214 + 4 * k, Word(6000 * (k + 1)));
    put32(230 + 4 * k, Word(700 * (k + 1)));
  }
  put32(246, static_cast<std::uint32_t>(-250));
  const std::uint16_t counts[2] = {7, 9};
  std::memcpy(&raw[250], counts, 4);

  auto* minutes = dynamic_cast<CMinuteSeries*>(chart.m_pSeries);
  ASSERT_NE(minutes, nullptr);
  minutes->date = 20240103;
  minutes->count = 240;
  CTrendRecord rec;
  rec.Load(raw.data());
  minutes->records = {rec};
  ++minutes->updateCount;
  chart.OnQuotesChanged();

  // Places 0 to 239 belong to the earlier day that is not held, 240 to 479 to the one that is, and
  // 480 to 719 to today. With one minute of today the valid bars are 240 up to but not including
  // 481.
  ASSERT_EQ(chart.m_nBarCount, 240 + 2 * 240);
  EXPECT_EQ(chart.m_nFirstValid, 240);
  EXPECT_EQ(chart.m_nEndValid, 481);
  EXPECT_EQ(chart.m_nVisible, 240);

  BarRecordBytes<444> early0, early1;
  early0.u32(0, 240102u * 10000 + 930).f64(8, 9.9).f64(16, 9.95).f64(24, 200).f64(232, 3000000);
  early1.u32(0, 240102u * 10000 + 931).f64(8, 9.9).f64(16, 9.95).f64(24, 1).f64(200, 5000);
  ExpectBar(chart, 240, early0);
  ExpectBar(chart, 241, early1);

  BarRecordBytes<444> today;
  today.u32(0, 240103u * 10000 + 930).u32(4, 55).f64(8, 9.9).f64(16, 10.01).f64(24, 123).f64(32, 1230);
  today.f64(48, 10.0).f64(56, 10.02).f64(64, 5).f64(72, 6);
  for (int k = 0; k < 4; ++k) {
    today.u32(80 + 4 * k, 1 + k).u32(96 + 4 * k, 11 + k);
    today.f64(112 + 8 * k, k + 1).f64(144 + 8 * k, 2 * (k + 1));
    today.f64(176 + 8 * k, 3 * (k + 1)).f64(208 + 8 * k, 4 * (k + 1));
    today.u32(240 + 4 * k, 21 + k).u32(256 + 4 * k, 31 + k);
    today.f64(272 + 8 * k, 3 * (k + 1)).f64(304 + 8 * k, 4 * (k + 1));
    today.f64(336 + 8 * k, 5 * (k + 1)).f64(368 + 8 * k, 6 * (k + 1));
  }
  today.f64(400, 7).f64(408, 14).f64(416, 21).f64(424, 28).f64(432, -2.5).u16(440, 7).u16(442, 9);
  ExpectBar(chart, 480, today);
  EXPECT_DOUBLE_EQ(chart.GetBarAverage(480), 10.01);

  // Cells and variants show today only.
  for (int variant : {0, 1}) {
    // Either setting alone must suppress the earlier days; no day series is taken and the count
    // stays at one session.
    CBlockPic cell;
    if (variant == 0)
      cell.m_bCell = 1;
    else
      cell.m_cStyle = 1;
    cell.SetStock(static_cast<int>(kStock), nullptr);
    cell.Refresh();
    EXPECT_EQ(cell.GetDaySeries(), nullptr);
    EXPECT_EQ(cell.m_nBarCount, 240);
  }
}

TEST_F(FillBars, APastDayStartsItsCarriesAtTheReferencePrice) {
  CGoods* g = GoodsFindOrAdd(kStock);
  g->lastClose = 10000;
  CBlockPic chart;
  chart.m_nKind = kChartPastDay;
  chart.m_nPastDate = 20231229;
  chart.SetStock(static_cast<int>(kStock), nullptr);
  Feed<CGoodsSeries26129>(chart, [](CGoodsSeries26129& s) {
    // The first price is the day's reference and the second its high. The opening minute has no
    // price and takes the reference, 9.8, although the stock's last close is 10.
    s.day.prices[0] = 9800;
    s.day.prices[1] = 10100;
    s.day.prices[2] = 9700;
    s.day.records = {{930, 0, 0, Word(4500), Word(123456)}, {931, 9900, 9850, Word(100), Word(-7)}};
    s.count = 240;
  });
  EXPECT_DOUBLE_EQ(chart.m_dRefPrice, 9.8);
  EXPECT_DOUBLE_EQ(chart.m_dDayHigh, 10.1);
  BarRecordBytes<36> first, second;
  // Four doubles follow the 4-byte time directly, which makes 36 bytes. The last one keeps its
  // sign and is not scaled.
  first.u32(0, 231229u * 10000 + 930).f64(4, 9.8).f64(12, 9.8).f64(20, 45).f64(28, 123456);
  second.u32(0, 231229u * 10000 + 931).f64(4, 9.9).f64(12, 9.85).f64(20, 1).f64(28, -7);
  ExpectBar(chart, 0, first);
  ExpectBar(chart, 1, second);
  EXPECT_DOUBLE_EQ(chart.GetBarAverage(1), 9.85);
}

TEST_F(FillBars, KLineBarsAreCopiedAndGrowByAHundred) {
  CGoods* g = GoodsFindOrAdd(kStock);
  g->lastClose = 10000;
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  chart.SetStock(static_cast<int>(kStock), nullptr);
  auto fill = [](CBarSeries& s, int n) {
    // Adds only the bars not yet there, so calling it again with a larger n extends the series and
    // leaves the held bars alone.
    for (int i = static_cast<int>(s.Display().size()); i < n; ++i) {
      CKLineBar bar;
      bar.time = 20200101 + static_cast<std::uint32_t>(i);
      bar.open = 10 + i * 0.01;
      bar.high = bar.open + 0.2;
      bar.low = bar.open - 0.2;
      bar.close = bar.open + 0.1;
      bar.volume = 1000 + i;
      s.AddDisplayBar(bar);
    }
    // Announces 50 more bars than it holds. They count as older ones, so the held bars begin at
    // index 50 of the chart.
    s.count = n + 50;
    s.fullSeen = 1;
  };
  auto* series = Feed<CBarSeries>(chart, [&](CBarSeries& s) { fill(s, 120); });
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(static_cast<int>(series->Display().size()), 120);
  EXPECT_EQ(chart.m_nBarCount, 170);
  EXPECT_EQ(chart.m_nFirstValid, 50);
  // The buffer gets 100 places more than the 170 bars need. It grows again only when 280 bars
  // exceed the 270 places, and then to 380.
  EXPECT_EQ(chart.m_nBarCapacity, 270);
  EXPECT_EQ(std::memcmp(chart.GetBars() + 50 * 180, series->Display().data(), 120 * 180), 0);
  EXPECT_EQ(chart.m_calcVtc.GetBars()[50].time, 20200101u);
  EXPECT_DOUBLE_EQ(chart.GetBarAverage(60), 0);

  fill(*series, 200);
  ++series->updateCount;
  chart.OnQuotesChanged();
  EXPECT_EQ(chart.m_nBarCapacity, 270);  // 250 bars still fit
  fill(*series, 230);
  ++series->updateCount;
  chart.OnQuotesChanged();
  EXPECT_EQ(chart.m_nBarCapacity, 380);
  EXPECT_EQ(chart.m_nEndShown, chart.m_nBarCount);  // the window followed the right edge

  // Moves the window off the right edge. From there a new bar must not drag it along, unlike the
  // update before.
  chart.ScrollByKey(VK_HOME);
  const int end = chart.m_nEndShown;
  fill(*series, 231);
  ++series->updateCount;
  chart.OnQuotesChanged();
  EXPECT_EQ(chart.m_nEndShown, end);

  const std::int64_t fills = chart.m_nFills;
  chart.OnQuotesChanged();  // nothing new: two stamp comparisons
  EXPECT_EQ(chart.m_nFills, fills);
}

TEST_F(FillBars, AWindowInsideTheBarsKeepsThemWhenOlderBarsComeInFront) {
  GoodsFindOrAdd(kStock)->lastClose = 10000;
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  chart.SetStock(static_cast<int>(kStock), nullptr);
  // The bars of days first..239, all of them held.
  auto fill = [](CBarSeries& s, int first) {
    // Refills from the front, which shifts every held bar to a higher index, as happens when older
    // bars arrive.
    s.Clear();
    for (int i = first; i < 240; ++i) {
      CKLineBar bar;
      bar.time = 20200101 + static_cast<std::uint32_t>(i);
      bar.open = bar.high = bar.low = bar.close = 10 + i * 0.01;
      bar.volume = 1000;
      s.AddDisplayBar(bar);
    }
    s.count = 240 - first;
    s.fullSeen = 1;
  };
  auto* series = Feed<CBarSeries>(chart, [&](CBarSeries& s) { fill(s, 100); });
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(chart.m_nBarCount, 140);
  // A window in the middle, as a hit of the screening brought it there.
  chart.m_nFirstShown = 40;
  chart.m_nEndShown = 90;
  // Taken before the refill, since the chart's index 40 means another bar afterwards. Index 40 is
  // day 140 here and moves to index 140, so the window has to shift by 100 to show the same bars.
  const std::uint32_t firstTime = chart.GetBarTime(chart.m_nFirstShown);
  const int width = chart.m_nEndShown - chart.m_nFirstShown;
  fill(*series, 0);  // the server's older bars
  ++series->updateCount;
  chart.OnQuotesChanged();
  ASSERT_EQ(chart.m_nBarCount, 240);
  EXPECT_EQ(chart.GetBarTime(chart.m_nFirstShown), firstTime);
  EXPECT_EQ(chart.m_nEndShown - chart.m_nFirstShown, width);
}

TEST_F(FillBars, TheIndexMainIndicatorLeavesItsBuySellLines) {
  GoodsFindOrAdd(1)->lastClose = 2800000;
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  chart.SetStock(1, nullptr);
  ASSERT_NE(chart.m_pMainInd, nullptr);
  // The lines are shared by the whole process; clearing them makes sure that the result below
  // comes from this chart's fill.
  BuySellLines().Clear();
  Feed<CBarSeries>(chart, [](CBarSeries& s) {
    for (int i = 0; i < 80; ++i) {
      CKLineBar b;
      b.time = 20200101 + static_cast<std::uint32_t>(i);
      b.close = 2800 + 60 * std::sin(i / 6.0);
      b.open = b.high = b.low = b.close;
      b.volume = 1e6;
      s.AddDisplayBar(b);
    }
    s.count = 80;
    s.fullSeen = 1;
  });
  const CBuySellLines& lines = BuySellLines();
  ASSERT_NE(lines.redBlue, nullptr);
  EXPECT_GE(lines.redBlueCount, 80);
  EXPECT_EQ(lines.buyCount, lines.redBlueCount);
  // Either sign will do, as the last bar may belong to a rising or a falling stretch; only the
  // magnitude is fixed.
  EXPECT_DOUBLE_EQ(std::fabs(lines.redBlue[79]), 1.0);
}

TEST_F(FillBars, LiveUpdatesEndWithTheValuesOfAFullComputation) {
  CGoods* g = GoodsFindOrAdd(kStock);
  g->lastClose = 10000;
  auto makeChart = [](CBlockPic& chart) {
    chart.m_nKind = kChartDayBars;
    chart.m_nSubPeriod = 1;
    chart.SetStock(static_cast<int>(kStock), nullptr);
    int i = 0;
    for (const char* name : {"MA", "MACD", "KDJ"}) {
      CChartPane* pane = chart.CreatePane(i++);
      pane->SetIndicator(name);
      pane->SetPeriod(kChartDayBars, 1);
    }
  };
  // Depends on nothing but the index, so both charts see the same bars. The cycles of 13 and 5
  // repeat together only after 65 bars, which keeps the indicator values varied.
  auto bar = [](int i) {
    CKLineBar b;
    b.time = 20000101 + static_cast<std::uint32_t>(i);
    b.close = 10 + (i % 13) * 0.1 + (i % 5) * 0.03;
    b.open = b.close - 0.05;
    b.high = b.close + 0.2;
    b.low = b.close - 0.15;
    b.volume = 500 + i;
    return b;
  };
  CBlockPic live;
  makeChart(live);
  auto* series = Feed<CBarSeries>(live, [&](CBarSeries& s) {
    for (int i = 0; i < 300; ++i) s.AddDisplayBar(bar(i));
    s.count = 300;
    s.fullSeen = 1;
  });
  ASSERT_NE(series, nullptr);
  // Refers to the vector itself and not to a bar, so it survives the append in the third step.
  // Each step looks up its bar afresh.
  auto& display = const_cast<std::vector<CKLineBar>&>(series->Display());
  // The steps build on one another: changes of the last bar, an appended bar, then a change far
  // back at 150. The last one fails if an update recomputes only the newest values.
  const std::function<void()> steps[] = {
      [&] { display.back().close += 0.37; },
      [&] { display.back().close -= 0.2, display.back().high += 0.5; },
      [&] {
        series->AddDisplayBar(bar(300));
        series->count = 301;
      },
      [&] { display.back().low -= 0.4, display.back().close -= 0.3; },
      [&] { display[150].close += 1; },
  };
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    steps[step]();
    ++series->updateCount;
    live.OnQuotesChanged();
    CBlockPic full;
    makeChart(full);
    full.Refresh();
    ASSERT_EQ(full.m_nEndValid, live.m_nEndValid);
    EXPECT_LE(live.m_nEndShown - live.m_nFirstShown, live.m_nVisible);
    // The value range depends on the bars shown, so the reference chart must take over the live
    // window before its ranges are computed and compared.
    full.m_nFirstShown = live.m_nFirstShown;
    full.m_nEndShown = live.m_nEndShown;
    full.UpdateRanges();
    for (int p = 0; p < 3; ++p) {
      const auto& a = live.GetPane(p)->GetIndicator()->m_arrExp;
      const auto& b = full.GetPane(p)->GetIndicator()->m_arrExp;
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_TRUE(a[k].m_bValid && b[k].m_bValid);
        ASSERT_EQ(a[k].m_nFirst, b[k].m_nFirst) << "step " << step << " pane " << p << " line " << k;
        // Values count from the line's first valid bar on; earlier places are not compared. The
        // small tolerance leaves room for rounding between the two ways of computing.
        for (int i = b[k].m_nFirst; i < full.m_nEndValid; ++i)
          ASSERT_NEAR(a[k].m_pValue[i], b[k].m_pValue[i], 1e-9)
              << "step " << step << " pane " << p << " line " << k << " bar " << i;
      }
      EXPECT_DOUBLE_EQ(live.GetPane(p)->m_dMax, full.GetPane(p)->m_dMax);
    }
    full.ClearData();
  }
}

}  // namespace
}  // namespace quotarium::test
