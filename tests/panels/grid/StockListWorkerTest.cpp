// The quote grid's computed columns over the generated market's day bars in the real caches: the
// worker's run, its stop, shared bar series, stale values and the sort by a computed column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <thread>

#include "formula/IndLibrary.h"
#include "net/series/BarSeries.h"
#include "panels/grid/BlockStockList.h"
#include "tools/quotesim/server/SimBarAnswers.h"
#include "tests/formula/MarketFixture.h"
#include "tests/formula/ShippedFormulas.h"
#include "tests/panels/frame/FrameFixtures.h"

namespace quotarium::test {
namespace {

class CountingGrid : public CBlockStockList {
 public:
  CountingGrid() : CBlockStockList(nullptr) {}
  void RequestData() override {
    ++requests;
    CBlockStockList::RequestData();
  }
  void FillRows() override {
    ++fills;
    CBlockStockList::FillRows();
  }
  int requests = 0;
  int fills = 0;
};

std::vector<CKLineBar> DayBars(CGoods* goods) { return CreateTempBarSeries(*goods, 4, 1, 2)->Display(); }

double LastMa(const std::vector<CKLineBar>& bars, int n) {
  double sum = 0;
  for (std::size_t k = bars.size() - static_cast<std::size_t>(n); k < bars.size(); ++k) sum += bars[k].close;
  return sum / n;
}

struct GridWorker : formulatest::MarketFixture {
  StandInShell shell;
  FakeOwnerView view;
  std::unique_ptr<CountingGrid> grid = std::make_unique<CountingGrid>();
  std::vector<CGoods*> stocks;

  void SetUp() override {
    MarketFixture::SetUp();
    LoadShippedFormulas();
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 12; ++i) {
      stocks.push_back(Share(i));
      ids.push_back(stocks.back()->GetId());
    }
    CreateBoard("自定义板块", "计算");
    SaveBoardIds("自定义板块", "计算", ids);
    ASSERT_TRUE(view.CreateTop());
    grid->m_pOwnerView = &view;
    grid->m_board.className = "自定义板块";
    grid->m_board.boardName = "计算";
    grid->AddDefaultColumns();
    ASSERT_TRUE(grid->Create(nullptr));
    grid->MoveWindow(0, 0, 1200, 400);
  }
  void TearDown() override {
    grid.reset();
    MarketFixture::TearDown();
  }
  CGridEntry& Computed(int c, std::uint16_t kind) {
    CGridEntry& column = *grid->m_columns[static_cast<std::size_t>(c)];
    column.m_nKind = kind;
    column.m_nFieldId = kFieldComputed;
    return column;
  }
  CGridEntry& Ma(int c, std::int16_t period, std::int16_t multiplier) {
    CGridEntry& column = Computed(c, kColumnIndicator);
    EXPECT_TRUE(IndLibrary().CopyFormula(0, "MA", column.m_indLine.m_ind));
    column.m_indLine.m_nPeriod = period;
    column.m_indLine.m_nMultiplier = multiplier;
    column.m_indLine.m_nLine = 0;
    return column;
  }
  // Runs the user-interface thread until the worker has ended and its message was handled.
  void WaitForRun() {
    QElapsedTimer timer;
    timer.start();
    while (grid->IsIndicatorThreadRunning() && timer.elapsed() < 120000)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(grid->IsIndicatorThreadRunning());
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  static std::size_t ValueCount(const CGridEntry& c) {
    std::lock_guard lock(c.m_valueLock);
    return c.m_values.size();
  }
};

TEST_F(GridWorker, AGridWithoutComputedColumnsStartsNoWorker) {
  grid->ResetContent();
  EXPECT_EQ(grid->m_pWorker, nullptr);
  EXPECT_FALSE(grid->IsIndicatorThreadRunning());
}

// A board read before the code list arrived holds no stocks yet: a run takes those it holds now.
TEST_F(GridWorker, ARunOverABoardReadBeforeItsStocksTakesThemNow) {
  grid->ResetContent();
  grid->m_board.members.clear();
  Ma(2, 4, 1);
  grid->StartIndicatorThread();
  WaitForRun();
  EXPECT_EQ(grid->m_board.members.size(), stocks.size());
  EXPECT_EQ(ValueCount(*grid->m_columns[2]), stocks.size());
}

TEST_F(GridWorker, ColumnsFillFromCachedBarsWithOneSeriesPerPeriodAndStock) {
  Ma(2, 4, 1);
  CGridEntry& change = Computed(3, kColumnInterval);
  const std::vector<CKLineBar> first = DayBars(stocks[0]);
  const std::uint32_t lastDate = first.back().time;
  change.m_interval = {lastDate, lastDate, 1};
  Ma(4, 3, 5);
  grid->fills = 0;
  grid->ResetContent();
  WaitForRun();
  // The day MA and the day interval share one series per stock; the five-minute MA has its own.
  EXPECT_EQ(grid->m_pWorker->SeriesMade(), 2 * static_cast<int>(stocks.size()));
  EXPECT_EQ(grid->fills, 2) << "the reset and the completed run";
  for (CGoods* goods : stocks) {
    const std::vector<CKLineBar> bars = DayBars(goods);
    double ma = 0, rise = 0, minute = 0;
    ASSERT_TRUE(grid->m_columns[2]->FindValue(goods->GetId(), ma));
    EXPECT_NEAR(ma, LastMa(bars, 5), 1e-6);
    if (bars.back().time == lastDate) {
      ASSERT_TRUE(change.FindValue(goods->GetId(), rise));
      EXPECT_NEAR(rise, bars.back().close / bars[bars.size() - 2].close * 100 - 100, 1e-9) << "from = to";
    }
    EXPECT_TRUE(grid->m_columns[4]->FindValue(goods->GetId(), minute));
  }
  const CGridRow& row = grid->m_rows[0];
  EXPECT_EQ(row.flags[2] & 3, 1);
  double ma = 0;
  ASSERT_TRUE(grid->m_columns[2]->FindValue(static_cast<std::uint32_t>(row.stockId), ma));
  EXPECT_EQ(row.values[2], ma);
}

TEST_F(GridWorker, AValueOfAnEarlierQuoteTimeIsStale) {
  Ma(2, 4, 1);
  for (CGoods* goods : stocks) goods->quoteTime = 100500;
  grid->ResetContent();
  WaitForRun();
  grid->FillRows();
  EXPECT_EQ(grid->m_rows[0].flags[2] & 3, 1);
  CGoods* shown = GoodsFind(static_cast<std::uint32_t>(grid->m_rows[0].stockId));
  shown->quoteTime = 100503;
  grid->FillRows();
  EXPECT_EQ(grid->m_rows[0].flags[2] & 3, 3) << "present and hatched";
  EXPECT_EQ(grid->m_rows[1].flags[2] & 3, 1);
}

TEST_F(GridWorker, AStoppedRunPostsNothingAndKeepsWhatItStored) {
  Ma(2, 4, 1);
  Computed(3, kColumnInterval).m_interval = {20000101, 0, 3};
  const CGridEntry& ma = *grid->m_columns[2];
  {
    // The run stops at the fourth stock, whose record the test holds.
    std::unique_lock held(stocks[3]->lock);
    grid->ResetContent();
    const int fills = grid->fills;
    QElapsedTimer timer;
    timer.start();
    const CGridEntry& interval = *grid->m_columns[3];
    while ((ValueCount(ma) < 3 || ValueCount(interval) < 3) && timer.elapsed() < 120000)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(ValueCount(ma), 3u);
    ASSERT_EQ(ValueCount(interval), 3u);
    grid->m_pWorker->Signal();
    held.unlock();
    grid->StopIndicatorThread();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(grid->fills, fills) << "no completed run";
  }
  // The stop finds the run reading the held stock's bars (its value is stored) or about to (it is
  // not): what was stored stays, and nothing is stored after the stop.
  EXPECT_GE(ValueCount(ma), 3u);
  EXPECT_LE(ValueCount(ma), 4u);
  EXPECT_EQ(ValueCount(*grid->m_columns[3]), 3u);
  grid->FillRows();
  int shown = 0;
  for (int k = 0; k < grid->m_nRowsInUse; ++k) shown += grid->m_rows[static_cast<std::size_t>(k)].flags[3] & 1;
  EXPECT_EQ(shown, 3);
}

TEST_F(GridWorker, SortedByAnIndicatorEachRunOrdersTheBoardAndAsksOnce) {
  Ma(2, 4, 1);
  grid->ResetContent();
  WaitForRun();
  ASSERT_TRUE(grid->SortByColumn(2));
  EXPECT_EQ(grid->m_board.sortField, kFieldComputed);
  WaitForRun();
  grid->requests = 0;
  grid->OnMenuCommand(ID_GRID_REFRESH_INDICATORS, 0);
  WaitForRun();
  EXPECT_EQ(grid->requests, 1);
  ASSERT_EQ(grid->m_board.members.size(), stocks.size());
  double previous = 1e300;
  for (CGoods* goods : grid->m_board.members) {
    double v = 0;
    ASSERT_TRUE(grid->m_columns[2]->FindValue(goods->GetId(), v));
    EXPECT_LE(v, previous) << "largest first";
    previous = v;
  }
}

// Bars a chart fetched reach the cache as they arrive, so a stock of the list without stored
// bars gets its value once its chart's day series took the server's reply: the list starts its
// columns again when it hears of new data, and only for stocks of its own.
TEST_F(GridWorker, BarsAChartFetchedFillTheColumn) {
  const CSimSecurity* fresh = nullptr;
  int n = 0;
  for (const CSimSecurity& s : Market().Securities())
    if (s.simClass == SimClass::kShare && n++ == 20) fresh = &s;
  ASSERT_NE(fresh, nullptr);
  CGoods* bare = formulatest::Record(fresh->market, fresh->code);
  std::vector<std::uint32_t> ids = ReadBoardFileIds("自定义板块", "计算");
  ids.push_back(bare->GetId());
  SaveBoardIds("自定义板块", "计算", ids);
  Ma(2, 4, 1);
  grid->ResetContent();
  WaitForRun();
  double ma = 0;
  EXPECT_FALSE(grid->m_columns[2]->FindValue(bare->GetId(), ma)) << "no bars stored yet";

  // Bars fetched for a stock outside the list start nothing.
  int runs = grid->fills;
  std::vector<CGoodsSeries*> charts;
  const auto fetch = [&charts](CGoods* goods) {
    CGoodsSeries* chart = goods->GetSeries(4, 1, 2, 1);
    ASSERT_NE(chart, nullptr);
    charts.push_back(chart);
    CBuffer request, reply;
    ASSERT_TRUE(chart->WriteRequest(request));
    ASSERT_TRUE(AnswerBarRequest(Market(), request, reply));
    CReadModeScope cursor(reply);
    ASSERT_TRUE(chart->ParseReply(reply));
  };
  const CSimSecurity* other = nullptr;
  n = 0;
  for (const CSimSecurity& s : Market().Securities())
    if (s.simClass == SimClass::kShare && n++ == 21) other = &s;
  fetch(formulatest::Record(other->market, other->code));
  grid->OnQuotesChanged();
  EXPECT_FALSE(grid->IsIndicatorThreadRunning());

  fetch(bare);
  grid->OnQuotesChanged();
  WaitForRun();
  EXPECT_EQ(grid->fills, runs + 1);
  ASSERT_TRUE(grid->m_columns[2]->FindValue(bare->GetId(), ma));
  EXPECT_NEAR(ma, LastMa(DayBars(bare), 5), 1e-6);
  grid->OnQuotesChanged();
  EXPECT_FALSE(grid->IsIndicatorThreadRunning()) << "nothing new since";
  for (CGoodsSeries* chart : charts) chart->Release();
}

TEST_F(GridWorker, ColumnsChangedOrGridDestroyedMidRun) {
  Ma(2, 4, 1);
  Ma(3, 3, 5);
  grid->ResetContent();
  // The user-interface thread writes the day-bar cache of the stocks the run reads.
  for (int i = 0; i < static_cast<int>(stocks.size()); ++i) Share(i);
  grid->m_nContextColumn = 2;
  grid->OnMenuCommand(ID_GRID_DELETE_COLUMN_CMD, 0);
  EXPECT_TRUE(grid->m_columns[2]->IsComputed()) << "the minute MA moved into its place";
  grid->m_nContextColumn = 2;
  grid->OnMenuCommand(ID_GRID_CLEAR_COLUMNS, 0);
  EXPECT_FALSE(grid->IsIndicatorThreadRunning()) << "clearing starts no run";
  grid->m_columns.clear();
  grid->AddDefaultColumns();
  Ma(1, 4, 1);
  grid->ResetContent();
  grid.reset();
}

}  // namespace
}  // namespace quotarium::test
