// The report texts as (text, colour) runs, their look in a rich edit, and the two lists.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <fmt/format.h>

#include "core/streams/TextHelpers.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "systest/test/SysTest.h"

namespace {

// Checks how a CSysTest turns its results into coloured text runs, rich edit content and list
// rows. No system test is run: Tested() fills the dates, one stock id and two result rows by hand,
// and each test changes a few fields before it calls a text or list method. The text tests pick a
// value by its label through Find() and drop its padding with Trimmed(). The last two tests create
// real controls under a parent window and read back what was written into them.
constexpr COLORREF kBlue = CColoredText::kBlue;
constexpr COLORREF kRed = CColoredText::kRed;

// The value run after the label run, and the run after it.
struct Item {
  CTextRun label, value, then;
};

// Returns the first run that equals label once its leading spaces are dropped, with up to two runs
// after it. Labels are padded on the left, so a direct comparison would miss them. The runs are
// copied into the Item, so callers may pass a temporary text. An unknown label records a test
// failure and gives empty runs, and the test goes on.
Item Find(const CColoredText& text, const std::string& label) {
  // The last run is never taken as a label, because a label needs a value run behind it.
  for (std::size_t i = 0; i + 1 < text.body.size(); ++i) {
    std::string_view t = text.body[i].text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    if (t != label) continue;
    Item item{text.body[i], text.body[i + 1], {}};
    // When the value is the last run of the body, then keeps its empty text.
    if (i + 2 < text.body.size()) item.then = text.body[i + 2];
    return item;
  }
  ADD_FAILURE() << "no item " << label;
  return {};
}

std::string Trimmed(const std::string& padded) {
  const std::size_t start = padded.find_first_not_of(' ');
  // A value made of spaces alone has no first non-space character and becomes an empty string,
  // which is how the tests recognise a blank value.
  return start == std::string::npos ? std::string() : padded.substr(start);
}

// Row 0 is the overall result and row 1 the one stock, a copy with its own id and name. Neither
// has completed trades, but both have 4 signals with 1 target hit, so the success rate can be
// worked out (1 / 4 = 25.00%) while ratios over trades cannot.
CSysTest Tested() {
  CSysTest t;
  t.m_nStartDate = 20000101;
  t.m_nEndDate = 20001231;
  // Has to follow the two dates it counts between. 2000 is a leap year, so the dates lie 365 days
  // apart, the figure the yearly values below are built on.
  t.CalcTestDays();
  t.m_arrStockIds = {1600000};
  CSysTestStockResult summary;
  summary.name = "全部综合";
  summary.initialCapital = 1000000;
  summary.signalCount = 4;
  summary.targetHits = 1;
  summary.largestExposure = 45.5;
  CSysTestStockResult stock = summary;
  stock.stockId = 1600000;
  stock.name = "浦发银行";
  t.m_arrResults = {summary, stock};
  return t;
}

}  // namespace

TEST(SysTestReportTest, WithoutCompletedTradesEveryRatioOverTradesIsEmpty) {
  const CSysTest t = Tested();
  const CColoredText report = t.SysTestReportText();
  // With no wins and no losses these ratios would divide by zero, so the value is expected blank
  // rather than 0.00%.
  for (const char* label : {"胜率:", "平均利润:", "交易平均周期数:", "盈利交易平均周期:", "亏损交易平均周期:"}) {
    const Item item = Find(report, label);
    EXPECT_EQ(Trimmed(item.value.text), "") << label;
    EXPECT_EQ(item.value.text.size(), 18u) << label;  // still padded
  }
  EXPECT_EQ(Trimmed(Find(report, "交易次数:").value.text), "0次");
  EXPECT_EQ(Trimmed(Find(report, "测试股票数:").value.text), "1");
  EXPECT_EQ(Trimmed(Find(report, "成功率:").value.text), "25.00%");
  EXPECT_EQ(Find(report, "成功率:").value.color, kRed);
  // 4 signals over 365 days make 4.00 a year.
  EXPECT_EQ(Trimmed(Find(report, "年均信号数量:").value.text), "4.00");

  const CColoredText summary = t.SysTestSummaryText();
  EXPECT_EQ(Trimmed(Find(summary, "胜率:").value.text), "");
  EXPECT_EQ(Trimmed(Find(summary, "交易次数:").value.text), "0");
  // The bracketed share at the end of the summary is left out as well when there are no trades;
  // with trades it closes the text, as the next test shows.
  EXPECT_EQ(summary.body.back().text.find("(占"), std::string::npos);
}

TEST(SysTestReportTest, ReportItemsCarryTheirFormatsColoursAndLineEnds) {
  CSysTest t = Tested();
  // A reference into the array, so the changes below reach t itself. Row 0 is the row reported
  // while no stock is chosen with m_nListingFilter.
  CSysTestStockResult& r = t.m_arrResults[0];
  r.winningTrades = 3;
  r.losingTrades = 1;
  r.grossProfit = 1234567.891;
  r.grossLoss = 2500;
  r.netProfit = r.grossProfit - r.grossLoss;
  const CColoredText report = t.SysTestReportText();
  ASSERT_EQ(report.title.size(), 1u);
  EXPECT_EQ(report.title[0].text, "系统测试报告\r\n");
  EXPECT_EQ(report.title[0].color, kBlue);

  const Item loss = Find(report, "总亏损:");
  // grossLoss is held as a positive amount and gets its minus sign in the text. The average below
  // is 2500 / 1 losing trade, hence the same figure.
  EXPECT_EQ(Trimmed(loss.value.text), "-2,500.00元");
  EXPECT_EQ(loss.then.text, "\r\n\r\n");
  EXPECT_EQ(loss.label.color, 0u);
  EXPECT_EQ(Trimmed(Find(report, "总盈利:").value.text), "1,234,567.89元");
  EXPECT_EQ(Trimmed(Find(report, "平均亏损:").value.text), "-2,500.00元");
  // 3 wins out of 3 + 1 trades.
  EXPECT_EQ(Trimmed(Find(report, "胜率:").value.text), "75.00%");
  EXPECT_EQ(Find(report, "胜率:").value.color, kRed);
  EXPECT_EQ(Find(report, "最大仓位:").then.text, "\r\n\r");
  EXPECT_EQ(Trimmed(Find(report, "最大仓位:").value.text), "45.50%");
  const Item days = Find(report, "测试时间:");
  EXPECT_EQ(Trimmed(days.value.text), "2000/01/01---2000/12/31");
  EXPECT_EQ(days.then.text, "  共");
  EXPECT_EQ(PadLeft("总亏损:", 18), loss.label.text);

  const CColoredText summary = t.SysTestSummaryText();
  EXPECT_EQ(summary.body.back().text, ")");
  EXPECT_EQ(summary.body[summary.body.size() - 2].text, "75.00%");
  // The net profit 1232067.891 is 1.232 times the capital; times 100 for percent and 365 / 365 for
  // the year gives 123.21%.
  EXPECT_EQ(Trimmed(Find(summary, "年均回报率:").value.text),
            fmt::format("{:.2f}%", r.netProfit / 1000000 * 36500 / 365));
}

TEST(SysTestReportTest, AListedStockWithoutARowWritesOnlyTheTitles) {
  CSysTest t = Tested();
  t.m_nListingFilter = 1600000;
  EXPECT_EQ(Trimmed(Find(t.SysTestSummaryText(), "测试股票:").value.text), "浦发银行");
  // No result row has this id, so the bodies must come out empty instead of falling back to the
  // overall row.
  t.m_nListingFilter = 2000001;
  EXPECT_TRUE(t.SysTestSummaryText().body.empty());
  EXPECT_TRUE(t.SysTestReportText().body.empty());
  EXPECT_EQ(t.SysTestReportText().title.size(), 1u);
}

TEST(SysTestReportTest, SettingsTextNamesTheStockTheRulesAndTheModel) {
  CSysTest t = Tested();
  t.m_ind.m_group.m_nClass = 2;
  t.m_ind.m_strName = "MA交易系统";
  t.m_nMoneyMode = 1;
  t.m_closeConditions.m_bHold = 1;
  t.m_closeConditions.m_nHoldBars = 10;
  t.m_closeConditions.m_bTakeProfit = 1;
  t.m_closeConditions.m_dTakeProfit = 8;
  t.m_closeConditions.m_bStopLoss = 1;
  t.m_closeConditions.m_dStopLoss = 5;
  t.m_bWholeMarket = 1;
  std::string text;
  // The runs are joined before searching, so a phrase is found even if it is split over several
  // runs.
  for (const CTextRun& run : t.SysTestSettingsText(true).body) text += run.text;
  EXPECT_NE(text.find("\r\n测试股票：1600000\t\t\t初始投入：1000000元"), std::string::npos) << text;
  // The 30.00% is not set by this test or by Tested(), so a changed default in CSysTest would show
  // up here.
  EXPECT_NE(text.find("按照收盘价使用30.00%资金买入"), std::string::npos);
  EXPECT_NE(text.find("公式中定义的买入条件"), std::string::npos);
  EXPECT_NE(text.find("公式中定义的卖出条件"), std::string::npos);
  // Three enabled close conditions are laid out two to a line: tabs part the first two, and the
  // third starts a new line.
  EXPECT_NE(text.find("\r\n\t买入10天后平仓\t\t\t利润达到8.00%止赢\r\n\t亏损达到5.00%止损"), std::string::npos) << text;
  EXPECT_NE(text.find("2000/01/01－2000/12/31  不计强制平仓"), std::string::npos);
  // With false the text leaves out the tested stock, which the search in brief confirms.
  const CColoredText settings = t.SysTestSettingsText(false);
  bool red = false;
  for (const CTextRun& run : settings.body)
    if (run.text == "\r\n采用全市场模型测试") red = run.color == kRed;
  EXPECT_TRUE(red);
  std::string brief;
  for (const CTextRun& run : settings.body) brief += run.text;
  EXPECT_EQ(brief.find("测试股票"), std::string::npos);
}

TEST(SysTestReportTest, TheTextsShowInARichEditTitleCentredLabelsBlackValuesColoured) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
  CRichEditCtrl edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 1001));
  const CSysTest t = Tested();
  t.WriteSysTestSummary(edit);
  const std::string plain = edit.GetPlainText();
  // rfind from position 0 can match at the start alone, so this tests for a prefix.
  ASSERT_EQ(plain.rfind("系统测试摘要\n", 0), 0u) << plain;
  EXPECT_EQ(edit.GetParaFormatAt(0).wAlignment, PFA_CENTER);
  // The centring of the title must not carry over into the body.
  EXPECT_EQ(edit.GetParaFormatAt(edit.GetTextLength()).wAlignment, PFA_LEFT);
  EXPECT_EQ(edit.GetCharFormatAt(0).crTextColor, kBlue);
  // The control counts UTF-16 units while plain is UTF-8, so the prefix is converted before it is
  // measured. The title line, for example, takes 19 bytes but 7 units.
  const long label = static_cast<long>(QString::fromStdString(plain.substr(0, plain.find("测试股票数:"))).size());
  EXPECT_EQ(edit.GetCharFormatAt(label).crTextColor, 0u);
  const long value = static_cast<long>(QString::fromStdString(plain.substr(0, plain.find(" 1\n") + 1)).size());
  EXPECT_EQ(edit.GetCharFormatAt(value).crTextColor, kBlue);  // the stock count, "1"
  // The report as a person sees it: black labels, blue and red values.
  CSysTest traded = t;
  // Trades fill the ratio values, which would otherwise be blank and add no coloured pixels.
  traded.m_arrResults[0].winningTrades = 2;
  traded.m_arrResults[0].losingTrades = 1;
  traded.m_arrResults[0].netProfit = 18000;
  traded.WriteSysTestReport(edit);  // the control is emptied first
  EXPECT_EQ(edit.GetPlainText().find("系统测试摘要"), std::string::npos);
  const QImage image = edit.GetWidget()->grab().toImage();
  // Saving the picture is optional and has no part in the checks; the folder must already exist.
  if (const char* folder = std::getenv("QUOTARIUM_GRAB_DIR"))
    image.save(QString::fromStdString(std::string(folder) + "/system_test_report.png"));
  int black = 0, blue = 0, red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The three ranges do not overlap, so a pixel counts once at most. Blended edge pixels such
      // as (128, 128, 255) count in none.
      if (c.red() < 60 && c.green() < 60 && c.blue() < 60) ++black;
      if (c.blue() > 180 && c.red() < 80 && c.green() < 80) ++blue;
      if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++red;
    }
  EXPECT_GT(black, 100);
  EXPECT_GT(blue, 100);
  EXPECT_GT(red, 20);
  parent.DestroyWindow();
}

TEST(SysTestReportTest, ListsShowTheResultsAndTheListedTransactions) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 1002));
  for (int c = 0; c < 6; ++c) list.InsertColumn(c, "列");
  CSysTest t = Tested();
  t.m_nListingFilter = 1600000;
  t.m_arrResults[1].winningTrades = 1;
  t.m_arrResults[1].netProfit = 50000;
  t.FillResultList(list);
  // Filling the result list resets the chosen stock, so the filter has to be set again before the
  // transactions are listed.
  EXPECT_EQ(t.m_nListingFilter, 0u);
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(1, 0), "浦发银行");
  // The item data is not the plain stock id: 1600000 is stored as 16000000.
  EXPECT_EQ(list.GetItemData(1), 16000000u);
  // 50000 of 1000000 is 5.00%.
  EXPECT_EQ(list.GetItemText(1, 1), "5.00%");
  EXPECT_EQ(list.GetItemText(1, 2), "5.00%");
  EXPECT_EQ(list.GetItemText(1, 3), "100.00%");
  // Row 0 still has no trades, so its win rate is blank, while one win in one trade gives row 1
  // 100.00%.
  EXPECT_EQ(list.GetItemText(0, 3), "");
  EXPECT_EQ(list.GetItemText(1, 5), "25.00%");

  CSysTestTransaction buy;
  buy.stockId = 1600000;
  buy.name = "浦发银行";
  buy.date = 20000105;
  buy.price = 10.5;
  buy.shares = 900;
  CSysTestTransaction sell = buy;
  sell.kind = CSysTestTrade::kStopLoss;
  sell.date = 20000110;
  sell.profit = -120.5;
  CSysTestTransaction other = buy;
  other.stockId = 2000001;
  other.stockIndex = 1;
  for (const CSysTestTransaction& x : {buy, sell, other}) t.m_arrTransactions.InsertSorted(x);
  t.m_nListingFilter = 1600000;
  t.FillTransactionList(list);
  // The list still held two result rows; a fill that did not empty it first would give 4 here.
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(0, 0), "00/01/05");
  EXPECT_EQ(list.GetItemText(0, 2), "买入");
  EXPECT_EQ(list.GetItemText(0, 3), "10.500");
  EXPECT_EQ(list.GetItemText(0, 4), "900");
  EXPECT_EQ(list.GetItemText(1, 2), "止损");
  // Shares are stored as positive 900 for both kinds and shown negative for a sale.
  EXPECT_EQ(list.GetItemText(1, 4), "-900");
  EXPECT_EQ(list.GetItemText(1, 5), "-120.50");
  // The item data is the index in the full transaction array, not the row. Sorting puts the other
  // stock's purchase of 20000105 before this sale of 20000110, so the sale is entry 2 though it is
  // listed in row 1.
  EXPECT_EQ(list.GetItemData(1), 2u);
  parent.DestroyWindow();
}
