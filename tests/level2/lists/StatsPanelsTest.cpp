// The size statistics (成交统计) and the tick statistics (龙虎看盘): replies written bit by bit from
// the code tables, the largest classes, the check byte, the pie and the chart bar's statistics.
#include <QImage>

#include <cstring>

#include "calc/BarRecords.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "level2/records/QueueRecords.h"
#include "level2/stats/BlockTickSizeStat.h"
#include "level2/stats/BlockTickStat.h"
#include "platform/ui/UiRunner.h"
#include "tests/level2/support/L2PanelFixture.h"

namespace quotarium::test {
namespace {

// A size distribution written with the full codes of the tables: counts '110' + 4 bits, volumes
// '1110' for 0 or '10' + 12 bits, totals '110' + 12 bits, then the byte sum of the 408 bytes.
struct FullRecordBits {
  // Class i of half 1 and half 2: counts and volumes in shares (below 4096).
  std::uint32_t counts[2][25] = {};
  std::uint32_t volumes[2][25] = {};
  std::uint32_t largest[2] = {};

  static void Count(CBitStream& bits, std::uint32_t v) {
    bits.WriteBits(0b110, 3);
    bits.WriteBits(v, 4);
  }
  static void Volume(CBitStream& bits, std::uint32_t v) {
    if (v == 0) {
      bits.WriteBits(0b1110, 4);
      return;
    }
    bits.WriteBits(0b10, 2);
    bits.WriteBits(v, 12);
  }
  // The byte sum of the words in record order: half-1 counts, half-1 volumes, half-2 counts,
  // half-2 volumes, the two largest.
  std::uint8_t Sum() const {
    std::uint32_t sum = 0;
    const auto add = [&](std::uint32_t w) {
      for (int k = 0; k < 4; ++k) sum += (w >> (8 * k)) & 0xFF;
    };
    for (int h = 0; h < 2; ++h) {
      for (std::uint32_t c : counts[h]) add(c);
      for (std::uint32_t v : volumes[h]) add(v);
    }
    add(largest[0]);
    add(largest[1]);
    return static_cast<std::uint8_t>(sum);
  }
  void Write(CBitStream& bits, int sumOffset = 0) const {
    for (int i = 0; i < 25; ++i) {
      Count(bits, counts[0][i]);
      Volume(bits, volumes[0][i]);
      Count(bits, counts[1][i]);
      Volume(bits, volumes[1][i]);
    }
    for (std::uint32_t t : largest) {
      bits.WriteBits(0b110, 3);
      bits.WriteBits(t, 12);
    }
    bits.WriteBits(static_cast<std::uint8_t>(Sum() + sumOffset), 8);
  }
};

// Buyer-initiated trades: three of 200 shares (class 2) and three of 700 (class 5), so that both
// classes hold the largest count; a seller-initiated trade of 100 shares.
FullRecordBits Trades() {
  FullRecordBits r;
  r.counts[0][2] = 3;
  r.volumes[0][2] = 600;
  r.counts[0][5] = 3;
  r.volumes[0][5] = 2100;
  r.counts[1][0] = 1;
  r.volumes[1][0] = 100;
  r.largest[0] = 700;
  r.largest[1] = 100;
  return r;
}

FullRecordBits Orders() {
  FullRecordBits r;
  r.counts[0][8] = 2;
  r.volumes[0][8] = 3000;
  r.counts[1][8] = 1;
  r.volumes[1][8] = 1500;
  r.largest[0] = 1500;
  r.largest[1] = 1500;
  return r;
}

class SizeStat : public L2PanelTest {
 protected:
  void SetUp() override {
    L2PanelTest::SetUp();
    SizeDistRecordInit(goods->book.sizeDists[0]);
    SizeDistRecordInit(goods->book.sizeDists[1]);
  }
  // The reply for a stock: the order record, then the trade record, each full unless null.
  CBuffer Reply(std::uint32_t id, const FullRecordBits* orders, const FullRecordBits* trades, int tradeSumOffset = 0) {
    CBuffer body;
    body.WriteInt(id);
    CBitStream bits(&body, false);
    for (const FullRecordBits* r : {orders, trades}) {
      bits.WriteBit(r != nullptr);
      if (r == nullptr) continue;
      bits.WriteBit(false);
      r->Write(bits, r == trades ? tradeSumOffset : 0);
    }
    body.readMode = true;
    return body;
  }
};

TEST_F(SizeStat, RequestIsTheStockAndAFullReplyNamesTheLowerOfEqualLargestClasses) {
  CBlockTickSizeStat panel(nullptr);
  Place(panel, 520, 700);
  panel.SetStock(static_cast<int>(share->id), nullptr);
  CBuffer request;
  ASSERT_TRUE(panel.WriteRequest(request));
  ASSERT_EQ(request.GetLength(), 4u);
  std::uint32_t asked = 0;
  std::memcpy(&asked, request.GetData(), 4);
  EXPECT_EQ(asked, share->id);

  const FullRecordBits trades = Trades(), orders = Orders();
  CBuffer reply = Reply(share->id, &orders, &trades);
  ASSERT_TRUE(panel.OnReply(reply));
  EXPECT_EQ(panel.Stats(1).totalCount, 6u);
  EXPECT_EQ(panel.Stats(1).largestCountClass, 2) << "equal largest counts name the lower class";
  EXPECT_EQ(panel.Stats(1).largestVolumeClass, 5);
  EXPECT_EQ(panel.Stats(0).largestSingle, 700);
  EXPECT_EQ(panel.Stats(3).totalVolume, 4500);
  // The book of the stock record holds what the panel took.
  EXPECT_EQ(std::memcmp(&goods->book.sizeDists[1].tradeCounts, &panel.TradeRecord().tradeCounts, 408), 0);
  EXPECT_EQ(goods->book.sizeDists[0].orderVolumes[8], 1500u);

  // View 外盘成交 (the selector's second cell of the left column), counted and by volume.
  const CRect s = panel.SelectorRect();
  ASSERT_FALSE(s.IsRectEmpty());
  panel.OnLButtonUp(0, s.left + 4, (s.top + s.bottom) / 2);
  ASSERT_EQ(panel.View(), 1);
  EXPECT_EQ(panel.StatLines()[1], "最大分布:(5.0-7.0)手21手");
  panel.OnLButtonUp(0, panel.ModeButtonRect().CenterPoint().x, panel.ModeButtonRect().CenterPoint().y);
  ASSERT_EQ(panel.Mode(), CBlockTickSizeStat::kCountMode);
  const std::vector<std::string> lines = panel.StatLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "外盘成交:6笔");
  EXPECT_EQ(lines[1], "最大分布:(1.5-2.0)手3笔");
  EXPECT_EQ(lines[2], "单笔最大成交:7手");
  EXPECT_EQ(lines[3], "单笔平均成交:4.50手");
  SaveGrab(panel, "sizestat_count");
}

TEST_F(SizeStat, AChangeFormAgainstTheHeldRecordAndAnAbsentRecord) {
  CBlockTickSizeStat panel(nullptr);
  Place(panel, 520, 700);
  panel.SetStock(static_cast<int>(share->id), nullptr);
  const FullRecordBits trades = Trades(), orders = Orders();
  CBuffer full = Reply(share->id, &orders, &trades);
  ASSERT_TRUE(panel.OnReply(full));
  // The order record absent; the trade record's class 2 of half 1 from 3 to 5 trades, the rest
  // unchanged ('0' for counts and totals, '00' for volumes), volumes and totals as they were.
  FullRecordBits changed = trades;
  changed.counts[0][2] = 5;
  CBuffer body;
  body.WriteInt(share->id);
  CBitStream bits(&body, false);
  bits.WriteBit(false);
  bits.WriteBit(true);
  bits.WriteBit(true);
  for (int i = 0; i < 25; ++i) {
    if (i == 2) {
      bits.WriteBits(0b10, 2);  // 'D' 4 bits from 1: +2
      bits.WriteBits(1, 4);
    } else {
      bits.WriteBits(0, 1);
    }
    bits.WriteBits(0, 2);
    bits.WriteBits(0, 1);
    bits.WriteBits(0, 2);
  }
  bits.WriteBits(0, 1);
  bits.WriteBits(0, 1);
  bits.WriteBits(changed.Sum(), 8);
  body.readMode = true;
  ASSERT_TRUE(panel.OnReply(body));
  EXPECT_EQ(panel.TradeRecord().tradeCounts[2], 5u);
  EXPECT_EQ(panel.OrderRecord().tradeCounts[8], 2u) << "the absent record stays";
  EXPECT_EQ(goods->book.sizeDists[1].tradeCounts[2], 5u);
}

TEST_F(SizeStat, AFailedCheckOrAnotherStockChangesNeitherThePanelNorTheBook) {
  CBlockTickSizeStat panel(nullptr);
  Place(panel, 520, 700);
  panel.SetStock(static_cast<int>(share->id), nullptr);
  const FullRecordBits trades = Trades(), orders = Orders();
  CBuffer bad = Reply(share->id, nullptr, &trades, 1);
  EXPECT_FALSE(panel.OnReply(bad));
  EXPECT_EQ(panel.TradeRecord().tradeCounts[2], 0u) << "a record failing its check byte is not taken, not even in part";
  EXPECT_EQ(goods->book.sizeDists[1].tradeCounts[2], 0u);
  EXPECT_EQ(panel.Stats(0).largestCountClass, -1);

  CBuffer other = Reply(share->id + 1, &orders, &trades);
  EXPECT_FALSE(panel.OnReply(other));
  EXPECT_EQ(panel.OrderRecord().tradeCounts[8], 0u);
  // Without trades: no largest class and no average line.
  EXPECT_EQ(panel.StatLines().size(), 2u);
}

TEST_F(SizeStat, TheTableScrollsUntilAllClassesFitAndStoredViewsOutOfRangeFallBack) {
  CBlockTickSizeStat panel(nullptr);
  Place(panel, 520, 300);
  EXPECT_TRUE(panel.BarShown());
  EXPECT_GT(panel.VisibleTableRows(), 0);
  EXPECT_LT(panel.VisibleTableRows(), 25);
  panel.OnMouseWheel(0, -120 * 30, 10, 200);
  EXPECT_EQ(panel.FirstTableRow(), 25 - panel.VisibleTableRows());
  panel.MoveWindow(0, 0, 520, 900);
  EXPECT_FALSE(panel.BarShown()) << "thirty rows and more list every class";
  EXPECT_EQ(panel.FirstTableRow(), 0);
  panel.MoveWindow(0, 0, 150, 900);
  EXPECT_TRUE(panel.SelectorRect().IsRectEmpty()) << "a narrow panel has no selector";

  for (const auto& [stored, view] : {std::pair<int, int>{4, 4}, {6, 0}, {200, 0}}) {
    CBuffer record;
    panel.CBlockWnd::SaveState(record, 0);
    record.WriteShort(1);
    record.WriteInt(share->id);
    record.WriteByte(1);
    record.WriteByte(static_cast<std::uint8_t>(stored));
    record.readMode = true;
    CBlockTickSizeStat loaded(nullptr);
    ASSERT_EQ(loaded.LoadState(record, 0), 0);
    EXPECT_EQ(loaded.View(), view) << stored;
    EXPECT_EQ(loaded.Mode(), CBlockTickSizeStat::kCountMode);
  }
  CBuffer shortRecord;
  panel.CBlockWnd::SaveState(shortRecord, 0);
  shortRecord.WriteShort(1);
  shortRecord.readMode = true;
  CBlockTickSizeStat loaded(nullptr);
  EXPECT_EQ(loaded.LoadState(shortRecord, 0), -1);
}

// A page whose chart shows day bars with the cursor where the test puts it.
class ChartView : public L2View {
 public:
  bool GetChartBars(CChartBarsView& out) override {
    if (bars.empty()) return false;
    out.stockId = stock;
    out.dataKind = kind;
    out.subPeriod = 1;
    out.bars = bars.data();
    out.barCount = static_cast<std::int32_t>(bars.size());
    out.cursorBar = cursor;
    return true;
  }
  std::vector<CKLineBar> bars;
  std::int32_t stock = 0;
  std::int16_t kind = 4;
  std::int32_t cursor = -1;
};

class TickStat : public L2PanelTest {
 protected:
  void SetUp() override {
    L2PanelTest::SetUp();
    chart.CreateTop();
    chart.MoveWindow(0, 0, 800, 600);
  }
  void Show(CBlockTickStat& panel, int width, int height) {
    panel.m_pOwnerView = &chart;
    ASSERT_TRUE(panel.Create(&chart));
    panel.MoveWindow(0, 0, width, height);
    chart.panels.push_back(&panel);
    panel.SetStock(static_cast<int>(share->id), nullptr);
  }
  ChartView chart;
};

TEST_F(TickStat, EqualBuyAndSellTotalsSplitThePieAtTopAndBottom) {
  CTickSizeStat& s = goods->book.sizeStats[0];
  s = CTickSizeStat{};
  // Equal volumes on both sides, the buy side in one class, the sell side in two.
  s.Set(CTickSizeStat::kBuyVolume, 3, 1000);
  s.Set(CTickSizeStat::kSellVolume, 3, 400);
  s.Set(CTickSizeStat::kSellVolume, 0, 600);
  s.plain[3] = 2;
  s.plain[4 + 3] = 1;
  s.plain[4] = 5;
  ++goods->updateCounters[1];
  CBlockTickStat panel(nullptr);
  Show(panel, 520, 320);
  panel.Refresh();
  ASSERT_EQ(panel.View(), 1);
  EXPECT_EQ(panel.BuyTotal(), 1000);
  EXPECT_EQ(panel.SellTotal(), 1000);
  EXPECT_EQ(panel.TableTitle(), "已成交委托单统计");
  const QImage image = SaveGrab(panel, "tickstat_pie");
  const CRect c = panel.ChartRect();
  const int cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
  const int r = std::min(c.Width(), c.Height()) / 2 - std::min(c.Width(), c.Height()) / 10;
  const auto at = [&](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  };
  const COLORREF buy = GetColorScheme()[22];
  const COLORREF sellSmall = ScaleColor(GetColorScheme()[23], 2, 6);
  // The whole right half is the buy side's one class, the left half's lower part the sell side's
  // small class, on both sides of the vertical through the centre.
  for (const int dy : {-r / 2, r / 2}) {
    EXPECT_EQ(at(cx + 4, cy + dy), buy) << dy;
    EXPECT_EQ(at(cx + r / 2, cy + dy), buy) << dy;
  }
  EXPECT_EQ(at(cx - 4, cy + r / 2), sellSmall);
  EXPECT_NE(at(cx - 4, cy - r / 2), sellSmall);
}

TEST_F(TickStat, TheChartBarsStatisticsShowWhileTheCursorRestsOnABar) {
  chart.stock = static_cast<std::int32_t>(share->id);
  for (std::uint32_t d = 20101215; d <= 20101217; ++d) {
    CKLineBar bar{};
    bar.time = d;
    bar.volume = 500;    // lots
    bar.amount = 5e6;    // yuan
    bar.classCounts[0] = 40;
    bar.classCounts[1] = 30;
    for (int k = 0; k < 3; ++k) {
      bar.classValues[k] = 100 + 10 * k;             // buy volumes, lots
      bar.classValues[3 + k] = 50 + 10 * k;          // sell volumes
      bar.classValues[6 + k] = 1e6 + 1e5 * k;        // buy amounts, yuan
      bar.classValues[9 + k] = 5e5 + 1e5 * k;        // sell amounts
    }
    chart.bars.push_back(bar);
  }
  CBlockTickStat panel(nullptr);
  Show(panel, 520, 320);
  panel.Refresh();
  panel.OnMenuCommand(CBlockTickStat::kCmdViewFirst, 0);
  ASSERT_EQ(panel.View(), 0);
  chart.cursor = 1;
  panel.OnNotify(UM_CHART_CHANGED, 2, 0);
  EXPECT_EQ(panel.TableTitle(), "2010/12/16委托单统计");
  EXPECT_EQ(panel.View(), 1) << "per trade is not offered for a bar";
  const CTickSizeStat& o = panel.OrderRecord();
  EXPECT_EQ(o.Get(CTickSizeStat::kBuyVolume, 3), 12000);
  EXPECT_EQ(o.Get(CTickSizeStat::kBuyVolume, 0), 50000 - 10000 - 11000 - 12000);
  EXPECT_EQ(o.Get(CTickSizeStat::kSellAmount, 1), 500000000);
  EXPECT_EQ(o.plain[0], 40u);
  EXPECT_EQ(o.plain[4], 30u);
  const std::vector<UINT> items = panel.SetupMenuItems();
  EXPECT_EQ(std::count(items.begin(), items.end(), CBlockTickStat::kCmdViewFirst), 0) << "no 逐笔 in bar mode";
  // The set-up button's menu, answered by the scripted runner.
  CScriptedUiRunner runner;
  runner.ChooseFromNextMenu(CBlockTickStat::kCmdStyleFirst + 1);
  panel.OnLButtonUp(0, panel.SetupButtonRect().CenterPoint().x, panel.SetupButtonRect().CenterPoint().y);
  EXPECT_TRUE(runner.Failures().empty());
  EXPECT_EQ(panel.Style(), 1);
  SaveGrab(panel, "tickstat_bar_style");
  chart.kind = 3;
  chart.bars[2].time = 1012171030;
  chart.cursor = 2;
  panel.OnNotify(UM_CHART_CHANGED, 2, 0);
  EXPECT_EQ(panel.TableTitle(), "12/17/10:30委托单统计");
  chart.cursor = -1;
  panel.OnNotify(UM_CHART_CHANGED, 2, 0);
  EXPECT_EQ(panel.BarTime(), 0u);
  EXPECT_EQ(panel.TableTitle(), "已成交委托单统计");
  EXPECT_EQ(panel.SetupMenuItems().front(), CBlockTickStat::kCmdViewFirst);
}

TEST_F(TickStat, LowPanelsUseTheSmallLayoutAndStoredBytesOutOfRangeFallBack) {
  CBlockTickStat panel(nullptr);
  Show(panel, 520, 200);
  EXPECT_FALSE(panel.LargeLayout());
  panel.MoveWindow(0, 0, 520, 300);
  EXPECT_TRUE(panel.LargeLayout());
  for (const auto& [view, style, wantView, wantStyle] :
       {std::tuple<int, int, int, int>{2, 1, 2, 1}, {3, 2, 1, 2}, {9, 3, 1, 0}}) {
    CBuffer record;
    panel.CBlockWnd::SaveState(record, 0);
    record.WriteShort(1);
    record.WriteInt(share->id);
    record.WriteByte(static_cast<std::uint8_t>(view));
    record.WriteByte(static_cast<std::uint8_t>(style));
    record.readMode = true;
    CBlockTickStat loaded(nullptr);
    ASSERT_EQ(loaded.LoadState(record, 0), 0);
    EXPECT_EQ(loaded.View(), wantView) << view;
    EXPECT_EQ(loaded.Style(), wantStyle) << style;
  }
}

}  // namespace
}  // namespace quotarium::test
