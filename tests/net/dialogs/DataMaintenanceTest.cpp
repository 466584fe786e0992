#include <gtest/gtest.h>

#include <QApplication>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/CompactNumber.h"
#include "net/cache/QuoteCaches.h"
#include "net/dialogs/maintenance/SheetData.h"
#include "net/series/BarSeries.h"
#include "net/series/SeriesKinds.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/controls/TabCtrl.h"
#include "tests/support/TestEnvironment.h"

namespace {

using quotarium::test::TempDir;

CBarRecord Bar(std::uint32_t time, std::uint32_t close) {
  CBarRecord b;
  b.time = time;
  b.open = b.high = b.low = b.close = close;
  b.volume = CompactNumber(100 + close % 7).GetWord();
  b.amount = CompactNumber(5000).GetWord();
  b.trades = 9;
  return b;
}

// Trading days from 20091228 to 20100108 and over the 2010 year end.
const std::vector<std::uint32_t> kDays = {20091228, 20091229, 20091230, 20091231, 20100104, 20100105, 20100106,
                                          20100107, 20100108, 20101229, 20101230, 20101231, 20110104, 20110105,
                                          20110106, 20110107};

class DataMaintenanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(dir.str() + "/");
    SetSharedFolder(dir.str() + "/");
    caches.SetFolder(dir.str());
    ASSERT_EQ(caches.OpenAll(), 0);
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    GetMarketClock().marketDate = 20110110;
    for (std::uint32_t code : {1u, 2u, 300001u}) {
      CGoods* g = GoodsTable().FindOrAdd(MakeSecurityId(kMarketShenzhen, code));
      ASSERT_NE(g, nullptr);
      g->categoryFlags = 0x2000;
      goods.push_back(g);
      std::vector<CBarRecord> bars;
      for (std::uint32_t d : kDays) bars.push_back(Bar(d, 1000 + code % 100));
      if (code != 2) ASSERT_EQ(caches.day.WriteRun(g->GetId(), bars.data(), bars.size(), 0, false), 0);
    }
    const std::vector<CBarRecord> fives = {Bar(1001050935, 1000), Bar(1001051500, 1001), Bar(1001061000, 1002)};
    ASSERT_EQ(caches.min5.WriteRun(goods[0]->GetId(), fives.data(), fives.size(), 0, false), 0);
    WriteProfileString("ExportData", "Class", "系统板块类");
    WriteProfileString("ExportData", "Group", "深A股");
    WriteProfileString("ExportData", "File", dir.str() + "/out.dac");
    WriteProfileString("ImportData", "File", dir.str() + "/out.dac");
  }
  void TearDown() override {
    for (CGoods* g : goods) g->ReleaseAllSeries();
    SetQuoteCaches(nullptr);
    GetMarketClock().marketDate = 0;
  }

  // Runs the sheet; step gets it open and answers each message box in turn with its text.
  void RunSheet(const std::function<void(CSheetData&)>& step) {
    CSheetData sheet;
    CScriptedUiRunner r;
    runner = &r;
    r.OnNextModal([&](CWnd&) -> INT_PTR {
      step(sheet);
      return IDCANCEL;
    });
    sheet.DoModal();
    EXPECT_TRUE(r.Failures().empty());
    runner = nullptr;
  }
  // The next message box is answered OK and its text kept.
  void ExpectBox() {
    runner->OnNextModal([this](CWnd& w) -> INT_PTR {
      boxes.push_back(static_cast<CMessageBox&>(w).GetText());
      return IDOK;
    });
  }
  std::vector<std::uint32_t> DayTimes(const CGoods* g) {
    std::vector<CBarRecord> bars;
    std::uint32_t user = 0;
    caches.day.Load(g->GetId(), bars, user);
    std::vector<std::uint32_t> times;
    for (const CBarRecord& b : bars) times.push_back(b.time);
    return times;
  }
  std::string FileBytes() {
    std::ifstream in(dir.str() + "/out.dac", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TempDir dir;
  CQuoteCaches caches;
  std::vector<CGoods*> goods;
  CScriptedUiRunner* runner = nullptr;
  std::vector<std::string> boxes;
};

TEST_F(DataMaintenanceTest, ExportDeleteImportRoundTripReachesOpenChart) {
  auto* chart = dynamic_cast<CBarSeries*>(goods[0]->GetSeries(4, 1, 0, 1));
  ASSERT_NE(chart, nullptr);
  const std::size_t shown = chart->Display().size();
  const int stamp = chart->updateCount;
  RunSheet([&](CSheetData& sheet) {
    CPageExportData& page = sheet.m_export;
    CRect tab, pageRect;
    sheet.GetTabControl()->GetWindowRect(&tab);
    page.GetWindowRect(&pageRect);
    EXPECT_GT(tab.Height(), 10);
    EXPECT_GE(pageRect.top, tab.bottom);
    EXPECT_TRUE(sheet.GetTabControl()->IsWindowVisible());
    EXPECT_FALSE(page.GetDlgItem(CPageExportData::kProgress)->IsWindowVisible());
    // The Shenzhen board's pre-filled code range keeps all three stocks.
    EXPECT_EQ(page.GetDlgItemText(CPageExportData::kCodeFrom), "000001");
    EXPECT_EQ(page.GetDlgItemText(CPageExportData::kCodeTo), "300001");
    page.SetDlgItemText(CPageExportData::kDateFrom, "20091229");
    page.SetDlgItemText(CPageExportData::kDateTo, "20100105");
    ExpectBox();
    EXPECT_EQ(page.OnRun(), 2);  // stock 2 holds no bars and adds no block
    const std::string bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 17u + 2 * (8 + 40 * 5));
    EXPECT_EQ(bytes.substr(0, 17), std::string("\x0e\x00qdx data v1.00\x01", 17));

    sheet.SetActivePage(2);
    sheet.m_delete.FromPicker().SetDate(20091230);
    sheet.m_delete.ToPicker().SetDate(20100104);
    ExpectBox();
    EXPECT_EQ(sheet.m_delete.OnRun(), 2 * 3);  // three days of the two stocks with bars
    EXPECT_EQ(DayTimes(goods[0]).size(), kDays.size() - 3);
    std::vector<CBarRecord> fives;
    std::uint32_t user = 0;
    caches.min5.Load(goods[0]->GetId(), fives, user);
    EXPECT_EQ(fives.size(), 3u);  // the range ends at 15:00 of 4 January
    EXPECT_EQ(chart->Display().size(), shown - 3);
    EXPECT_NE(chart->updateCount, stamp);

    sheet.SetActivePage(1);
    ExpectBox();
    EXPECT_EQ(sheet.m_import.OnRun(), 2);
    EXPECT_EQ(DayTimes(goods[0]), kDays);
    EXPECT_EQ(chart->Display().size(), shown);
  });
  EXPECT_EQ(boxes, (std::vector<std::string>{"数据导出完成!", "数据删除完成!", "数据导入完成!"}));
  goods[0]->ReleaseSeries(chart);
}

TEST_F(DataMaintenanceTest, YearEndRangesExportEveryTradingDay) {
  struct Case {
    const char* from;
    const char* to;
    std::size_t days;
  };
  for (const Case& c : {Case{"20101229", "20110107", 7}, Case{"20101231", "20110103", 1}}) {
    SCOPED_TRACE(c.from);
    RunSheet([&](CSheetData& sheet) {
      sheet.m_export.SetDlgItemText(CPageExportData::kDateFrom, c.from);
      sheet.m_export.SetDlgItemText(CPageExportData::kDateTo, c.to);
      ExpectBox();
      EXPECT_EQ(sheet.m_export.OnRun(), 2);
    });
    EXPECT_EQ(FileBytes().size(), 17u + 2 * (8 + 40 * c.days));
  }
}

TEST_F(DataMaintenanceTest, RefusedRangesAndForeignFiles) {
  RunSheet([&](CSheetData& sheet) {
    sheet.m_export.SetDlgItemText(CPageExportData::kDateFrom, "20100105");
    sheet.m_export.SetDlgItemText(CPageExportData::kDateTo, "20100104");
    ExpectBox();
    EXPECT_EQ(sheet.m_export.OnRun(), -1);
    sheet.SetActivePage(2);
    sheet.m_delete.FromPicker().SetDate(20100105);
    sheet.m_delete.ToPicker().SetDate(20100104);
    ExpectBox();
    EXPECT_EQ(sheet.m_delete.OnRun(), -1);
    EXPECT_EQ(DayTimes(goods[0]), kDays);
    std::ofstream(dir.str() + "/out.dac", std::ios::binary) << std::string("\x0e\x00qdx data v2.00\x01", 17);
    sheet.SetActivePage(1);
    ExpectBox();
    EXPECT_EQ(sheet.m_import.OnRun(), -1);
    // A folder in place of the file ends the import without a word.
    sheet.m_import.SetDlgItemText(CPageImportData::kPath, dir.str());
    EXPECT_EQ(sheet.m_import.OnRun(), -1);
  });
  EXPECT_EQ(boxes, (std::vector<std::string>{"日期输入错误!", "日期错误!", "数据导入格式错误!"}));
}

TEST_F(DataMaintenanceTest, OtherBoardsClearTheCodeRangeAndFiveMinuteExport) {
  WriteProfileString("ExportData", "Group", "全部股票");
  RunSheet([&](CSheetData& sheet) {
    CPageExportData& page = sheet.m_export;
    EXPECT_EQ(page.GetDlgItemText(CPageExportData::kCodeFrom), "");
    EXPECT_FALSE(page.GetDlgItem(CPageExportData::kCodeFrom)->IsWindowEnabled());
    page.CheckRadioButton(CPageExportData::kDay, CPageExportData::kFiveMinute, CPageExportData::kFiveMinute);
    page.SetDlgItemText(CPageExportData::kDateFrom, "20100105");
    page.SetDlgItemText(CPageExportData::kDateTo, "20100105");
    ExpectBox();
    EXPECT_EQ(page.OnRun(), 1);
  });
  const std::string bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 17u + 8 + 40 * 2);  // 09:35 and 15:00 of the 5th, not the 6th
  EXPECT_EQ(bytes[16], 0);
}

}  // namespace

namespace {

TEST_F(DataMaintenanceTest, BarsAnOpenChartReceivedAreExported) {
  auto* chart = dynamic_cast<CBarSeries*>(goods[0]->GetSeries(4, 1, 0, 1));
  ASSERT_NE(chart, nullptr);
  chart->Base().Upsert(Bar(20110110, 1234));  // from the server, not saved yet
  chart->changed = 1;
  RunSheet([&](CSheetData& sheet) {
    sheet.m_export.SetDlgItemText(CPageExportData::kDateFrom, "20110110");
    sheet.m_export.SetDlgItemText(CPageExportData::kDateTo, "20110110");
    ExpectBox();
    EXPECT_EQ(sheet.m_export.OnRun(), 1);
  });
  EXPECT_EQ(FileBytes().size(), 17u + 8 + 40);
  goods[0]->ReleaseSeries(chart);
}

}  // namespace
