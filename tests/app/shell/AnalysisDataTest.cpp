// The analysis data of the running application against a real memcached named by the shared
// folder's qshost.ini: panel requests answered on the active page, the hourly flush, and the dot
// scores started by a code list and by the five-minute timer.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "app/frame/MainFrame.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/view/StockBaseView.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/analysis/DataRequestThread.h"
#include "net/download/DownloadRequest.h"
#include "panels/base/BlockWnd.h"
#include "platform/ui/UiRunner.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/MemcachedFixture.h"

namespace {

class AnswerPanel : public CBlockWnd {
 public:
  AnswerPanel() : CBlockWnd(nullptr) {}
  void OnAnalysisData(CDataRequest data) override { received.push_back(std::move(data)); }
  std::vector<CDataRequest> received;
};

class AnalysisDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Started());
    server.WriteHostFile(f.Shared("qshost.ini").string());
    ASSERT_TRUE(server.Set("costock600000", R"({"root":[{"XWord":[{"data":[{"TYPE":"company","DES":"浦发"}]}]}]})"));
    ASSERT_TRUE(f.app->InitInstance());
  }
  void TearDown() override {
    f.CloseMainWindow();
    f.app->ExitInstance();
    GoodsTable().Clear();
  }
  // Two panels side by side on a new page of the active view.
  std::vector<AnswerPanel*> PanelsOnTheActivePage() {
    auto* view = dynamic_cast<CStockBaseView*>(f.Frame()->ActiveView());
    if (view == nullptr) return {};
    view->NewPage();
    CPageNode* root = view->GetPageRoot();
    auto first = std::make_unique<AnswerPanel>();
    auto second = std::make_unique<AnswerPanel>();
    std::vector<AnswerPanel*> panels{first.get(), second.get()};
    root->SetPanel(std::move(first));
    root->Split(true, true);
    root->GetRight()->SetPanel(std::move(second));
    view->m_pCurrentNode = root->GetLeft();
    return panels;
  }

  CScriptedUiRunner runner;  // the login dialog of the unconnected terminal goes unanswered
  ShellFixture f;
  quotarium::test::MemcachedServer server;
};

TEST_F(AnalysisDataTest, APanelsRequestIsAnsweredToEveryPanelOfTheActivePageWithItsKey) {
  const std::vector<AnswerPanel*> panels = PanelsOnTheActivePage();
  ASSERT_EQ(panels.size(), 2u);
  RequestAnalysisData(600000, "coDes");
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return !panels[0]->received.empty() && !panels[1]->received.empty(); }));
  for (AnswerPanel* panel : panels) {
    EXPECT_EQ(panel->received[0].stockId, 600000);
    EXPECT_EQ(panel->received[0].key, "coDes");
    EXPECT_EQ(panel->received[0].text, "浦发");
  }
  // Timer 70 drops what the cache holds: the next request reads the server again.
  ASSERT_TRUE(server.Set("costock600000", R"({"root":[{"XWord":[{"data":[{"TYPE":"company","DES":"新"}]}]}]})"));
  RequestAnalysisData(600000, "coDes");
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return panels[0]->received.size() == 2; }));
  EXPECT_EQ(panels[0]->received[1].text, "浦发");
  f.Frame()->OnTimer(kTimerAnalysisCache);
  RequestAnalysisData(600000, "coDes");
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return panels[0]->received.size() == 3; }));
  EXPECT_EQ(panels[0]->received[2].text, "新");
}

TEST_F(AnalysisDataTest, ACodeListStartsTheDotScoresAndTheTimerFetchesThemAgain) {
  CGoods* share = GoodsFindOrAdd(600000);
  ASSERT_NE(share, nullptr);
  ASSERT_TRUE(server.Set("sdstockscore", "600000,1,2,3,4,71.5,6,7,8,B+"));
  f.Frame()->PostMessage(UM_STOCK_LIST_LOADED, 0, 0);
  // The job writes the block under the record's lock.
  ASSERT_TRUE(ShellFixture::WaitFor([&] {
    const std::lock_guard hold(share->lock);
    return share->GetFieldValue(-8008) == 9;
  }));
  f.app->DotScores().Stop();
  EXPECT_EQ(share->GetFieldValue(-8004), 7150);
  ASSERT_TRUE(server.Set("sdstockscore", "600000,1,2,3,4,80,6,7,8,A"));
  f.Frame()->OnTimer(kTimerStockScores);
  f.app->DotScores().Stop();
  EXPECT_EQ(share->GetFieldValue(-8004), 8000);
  EXPECT_EQ(share->GetGradeText(), "A");
}

}  // namespace
