// The chart's information strip: made by the chart's host, it follows the chart's stock and kind,
// asks for data only while the marks are shown, and is cancelled before the chart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/pic/ChartHost.h"
#include "tests/charts/ChartFixture.h"

namespace quotarium::test {
namespace {

class RecordingStrip : public IChartInfoStrip {
 public:
  explicit RecordingStrip(std::vector<std::string>& log) : m_log(log) {}
  std::uint16_t GetCategory() const override { return category; }
  const std::vector<CInfoItem>& GetItems() const override { return items; }
  void SetCategory(std::uint16_t c) override { category = c; }
  void FollowStock(int id) override { stock = id; }
  void RequestData() override { m_log.push_back("strip request " + std::to_string(category)); }
  void CancelRequest() override { m_log.push_back("strip cancel"); }
  std::uint16_t category = 0;
  int stock = 0;
  std::vector<CInfoItem> items;

 private:
  std::vector<std::string>& m_log;
};

class StripHost : public IChartHost {
 public:
  StripHost() { SetChartHost(this); }
  ~StripHost() override { SetChartHost(nullptr); }
  std::unique_ptr<IChartInfoStrip> CreateInfoStrip(CBlockPic*) override {
    auto strip = std::make_unique<RecordingStrip>(log);
    made = strip.get();
    return strip;
  }
  std::vector<std::string> log;
  RecordingStrip* made = nullptr;
};

using ChartInfoStrip = ChartTest;

TEST_F(ChartInfoStrip, FollowsTheChartsStockAndKindAndAsksOnlyWhileMarksShow) {
  StripHost host;
  CBlockPic chart(nullptr);
  ASSERT_NE(host.made, nullptr);
  EXPECT_EQ(chart.m_pInfoList, host.made);
  EXPECT_EQ(host.made->stock, chart.m_nStockId);
  chart.SetStock(1000001, nullptr);
  EXPECT_EQ(host.made->stock, 1000001);

  struct Case {
    std::int16_t kind, sub;
    std::uint16_t category;
  } cases[] = {{kChartDayBars, 1, 102}, {kChartIntraday, 0, 101}, {kChartMinuteBars, 5, 0}, {kChartDayBars, 7, 0}};
  for (const Case& c : cases) {
    chart.ChangePeriod(c.kind, c.sub);
    EXPECT_EQ(host.made->category, c.category) << c.kind << "/" << c.sub;
  }

  chart.ChangePeriod(kChartDayBars, 1);
  host.log.clear();
  chart.Refresh();
  chart.m_bShowMine = 0;
  chart.Refresh();
  chart.m_bShowMine = 1;
  chart.ChangePeriod(kChartMinuteBars, 5);  // its refresh asks nothing: no category
  chart.CancelRequest();
  // Each refresh drops the chart's requests, the strip's among them, before asking again.
  EXPECT_EQ(host.log, (std::vector<std::string>{"strip cancel", "strip request 102", "strip cancel", "strip cancel",
                                                "strip cancel"}));
}

TEST_F(ChartInfoStrip, WithoutAHostStripTheChartMarksNothingOfItsOwn) {
  CBlockPic chart(nullptr);
  EXPECT_EQ(chart.m_pInfoList, nullptr);
  EXPECT_EQ(chart.m_pInfoStrip, nullptr);
}

}  // namespace
}  // namespace quotarium::test
