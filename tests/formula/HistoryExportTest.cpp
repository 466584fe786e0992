/*
 * Exports one stock's history to text files and compares the files with expected lines. The
 * fixture fills a temporary quote cache with day bars and five-minute bars and installs it
 * globally. A test adds formulas to the library, lets HistoryExportRange set the job's from and
 * to, calls a writer, and reads 600000.txt back through Lines(). The range has to be set before
 * the writer runs, since the writer gets it through the job. The date and folder checks at the end
 * need no cache and run without the fixture.
 */
#include "formula/export/HistoryExport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "core/goods/GlobalClock.h"
#include "core/streams/CompactNumber.h"
#include "formula/IndLibrary.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/SeriesKinds.h"
#include "platform/base/Encoding.h"
#include "platform/sys/Profile.h"
#include "tests/formula/FormulaTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

using formulatest::Formula;
using formulatest::Record;

// Prices are whole thousandths: a close of 10500 is exported as 10.50. High minus low is 200 + 300
// = 500 for each bar, which the HIGH-LOW formula shows as 0.500. Volume and amount are stored as
// packed CompactNumber words, not as plain integers. A close below 300 would wrap the unsigned
// low.
CBarRecord Bar(std::uint32_t time, std::uint32_t close) {
  CBarRecord b;
  b.time = time;
  b.open = close - 100;
  b.high = close + 200;
  b.low = close - 300;
  b.close = close;
  b.volume = CompactNumber(1000).GetWord();
  b.amount = CompactNumber(2000000).GetWord();
  b.trades = 12;
  return b;
}

class HistoryExportTest : public ::testing::Test {
 protected:
  // The caches are opened before they are installed globally, and a failed open ends the set-up
  // there.
  void SetUp() override {
    caches.SetFolder(dir.str());
    ASSERT_EQ(caches.OpenAll(), 0);
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    GetMarketClock().marketDate = 20100111;
    GlobalClock().date = 20100111;
    WriteProfileInt("System", "MultiMin", 1);
    WriteProfileInt("System", "MultiDay", 1);
    goods = Record(0, 600000);
    std::vector<CBarRecord> days;
    // The close follows the day of the month: 20100105 gives 10000 + 5 * 100 = 10500, so a row
    // from the wrong day shows up by its price.
    for (std::uint32_t d : {20100104u, 20100105u, 20100106u, 20100107u, 20100108u})
      days.push_back(Bar(d, 10000 + (d % 100) * 100));
    ASSERT_EQ(caches.day.WriteRun(goods->GetId(), days.data(), days.size(), 0, false), 0);
    // Five-minute bars of four sessions' last half hour.
    std::vector<CBarRecord> fives;
    // Minute times drop the century and append hour and minute: 100104 * 10000 + 1435 =
    // 1001041435, which still fits 32 bits. The last session is the market date itself.
    for (std::uint32_t day : {100104u, 100105u, 100108u, 100111u})
      for (std::uint32_t hm : {1435u, 1440u, 1445u, 1450u, 1455u, 1500u}) fives.push_back(Bar(day * 10000 + hm, 10000));
    ASSERT_EQ(caches.min5.WriteRun(goods->GetId(), fives.data(), fives.size(), 0, false), 0);
    // The trailing slash is the form CheckHistoryExportFolder leaves a folder in.
    job.folder = dir.str() + "/";
  }
  // The series are released while the caches are still installed, and the global pointer is
  // cleared before the member it points to is destroyed.
  void TearDown() override {
    goods->ReleaseAllSeries();
    SetQuoteCaches(nullptr);
    GetMarketClock().marketDate = 0;
  }
  // Adds a class 0 formula without parameters to the global library. A bracketed part of the name
  // is not needed to find it: "MINE[自编]" answers to the column MINE.
  void AddFormula(const std::string& name, const std::string& exp) {
    IndLibrary().m_arrInd.InsertSorted(Formula(0, name, "", exp));
  }
  // Reads in binary so that the CR LF pairs arrive unchanged, keeps the GBK bytes in raw for byte
  // checks, and splits the UTF-8 text. Text after the last CR LF leaves start short of the end and
  // fails the check. A missing file gives no lines and passes that check, so callers must compare
  // the lines themselves.
  std::vector<std::string> Lines() {
    std::ifstream in(dir.str() + "/600000.txt", std::ios::binary);
    const std::string gbk{std::istreambuf_iterator<char>(in), {}};
    raw = gbk;
    std::vector<std::string> lines;
    const std::string text = GbkToUtf8(gbk);
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
  }

  const formulatest::LibraryScope library;  // only the formulas the test adds
  // Declared before caches, so it is destroyed after them.
  quotarium::test::TempDir dir;
  CQuoteCaches caches;
  CGoods* goods = nullptr;
  HistoryExportJob job;
  std::string raw;
};

// DBL gives 10.50 * 2 = 21.000, NONE has no formula and prints a dash pair, and 笔数 comes from the
// bar's trades. Splitting puts 时间 in front and makes no column of the trailing comma.
TEST_F(HistoryExportTest, ListColumnsWithFormulasFallbackAndMissing) {
  AddFormula("DBL", "X:CLOSE*2;");
  AddFormula("MINE[自编]", "Y:HIGH-LOW;");
  HistoryExportRange(4, 20100105, 20100107, job.from, job.to);
  const std::vector<std::string> columns = SplitHistoryColumns("代码,成交,DBL,MINE,NONE,笔数,");
  ASSERT_EQ(columns, (std::vector<std::string>{"时间", "代码", "成交", "DBL", "MINE", "NONE", "笔数"}));
  // Captions and column keys are separate arguments: the caption 收盘 heads the column keyed 成交, and
  // 双倍 heads DBL. The two texts must therefore list their columns in the same order.
  ASSERT_TRUE(WriteListColumnsFile(*goods, job, "代码,收盘,双倍,自编,无,笔数,", columns));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"时间,代码,收盘,双倍,自编,无,笔数,",
                                               "20100105,600000,10.50,21.000,0.500,——,12,",
                                               "20100106,600000,10.60,21.200,0.500,——,12,",
                                               "20100107,600000,10.70,21.400,0.500,——,12,"}));
  // No list columns: the rows hold the time only.
  ASSERT_TRUE(WriteListColumnsFile(*goods, job, "", SplitHistoryColumns("")));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"时间,", "20100105,", "20100106,", "20100107,"}));
}

// The bars of 14:35, 14:40 and 14:45 merge into the one timed 14:45, and the next three into
// 15:00, so a session gives two rows. The sessions of the 4th and the 11th lie outside the range
// from midnight of the 5th to 16:00 of the 8th.
TEST_F(HistoryExportTest, FifteenMinuteRangeEndsAtFourOnTheLastDay) {
  job.kind = 3;
  job.multiplier = 15;
  HistoryExportRange(3, 20100105, 20100108, job.from, job.to);
  EXPECT_EQ(job.from, 1001050000u);
  EXPECT_EQ(job.to, 1001081600u);
  ASSERT_TRUE(WriteListColumnsFile(*goods, job, "", SplitHistoryColumns("")));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"时间,", "1001051445,", "1001051500,", "1001081445,", "1001081500,"}));
}

// The constant formulas show which lines are picked: 2.00 is the second line of 大单比率, and 10, 13
// and 14 are S0, S3 and S4. VOL's second line gives 3.000; its absent third line and the absent
// BIAS give dashes, so the columns stay in place.
TEST_F(HistoryExportTest, FixedHeaderAndMissingFormulasOrLines) {
  AddFormula("资金流变", "F:CLOSE;");
  AddFormula("大单比率", "A:1;B:2;");
  AddFormula("超级资金", "S0:10;S1:11;S2:12;S3:13;S4:14;");
  AddFormula("VOL", "V:VOL;M:3;");  // no line 3; no BIAS at all
  HistoryExportRange(4, 20100108, 20100108, job.from, job.to);
  ASSERT_TRUE(WriteFixedIndicatorsFile(*goods, job));
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The header's GBK bytes, with its full-width commas (A3 AC) at the end.
  const std::string header = raw.substr(0, raw.find("\r\n"));
  EXPECT_EQ(header, Utf8ToGbk("日期,开盘,最高,最低,收盘,成交量,金额,Veltrace,资金净流,大单比率,超级资金（超户）,"
                              "超级资金（累计）,超级资金（均值）,20日乖离率，5日均量，20日均量"));
  std::size_t fullWidth = 0;
  for (std::size_t at = header.find("\xa3\xac"); at != std::string::npos; at = header.find("\xa3\xac", at + 2))
    ++fullWidth;
  EXPECT_EQ(fullWidth, 2u);  // before 5日均量 and 20日均量, as the text stands
  // The two characters take two GBK bytes each, which puts the comma at byte 4.
  EXPECT_EQ(header.find(','), 4u);  // "日期" then a plain comma
  // The trading line's state follows the amount (the shipped routine: 2 on a rising line).
  EXPECT_EQ(lines[1], "20100108,10.70,11.00,10.50,10.80,1000.00,2000000.00,2,10.80,2.00,10.000,13.000,14.000,——,"
                      "3.000,——");
}

// Start and end may come in reverse order. A date of seven or nine digits is refused, and so is a
// start in month 13 or on day 32, while an end of 20101299 is accepted.
TEST(HistoryExportChecks, DatesAndFolders) {
  struct Case {
    std::uint32_t start, end;
    bool ok;
  };
  for (const Case& c : {Case{20100105, 20100108, true}, Case{20100108, 20100105, true}, Case{9990105, 20100108, false},
                        Case{20100105, 100000000, false}, Case{20101305, 20100108, false},
                        Case{20100132, 20100108, false}, Case{20101231, 20101299, true}})
    EXPECT_EQ(IsHistoryExportDateValid(c.start, c.end), c.ok) << c.start << " " << c.end;
  // The folder is passed by reference and normalised to one trailing slash, whether it had none or
  // two. A folder that does not exist and an empty text are refused.
  quotarium::test::TempDir dir;
  std::string folder = dir.str();
  EXPECT_TRUE(CheckHistoryExportFolder(folder));
  EXPECT_EQ(folder, dir.str() + "/");
  folder = dir.str() + "//";
  EXPECT_TRUE(CheckHistoryExportFolder(folder));
  EXPECT_EQ(folder, dir.str() + "/");
  folder = dir.str() + "/missing/";
  EXPECT_FALSE(CheckHistoryExportFolder(folder));
  folder.clear();
  EXPECT_FALSE(CheckHistoryExportFolder(folder));
}

}  // namespace
