// The main window's notices: the stocks' server boards from the board files, page notices to the
// active page's panels and analysis data with its owned record.
#include <gtest/gtest.h>

#include "app/frame/notices/BoardGroups.h"
#include "app/navigation/StockView.h"
#include "app/pages/tree/PageNode.h"
#include "core/boards/Board.h"
#include "core/boards/BoardList.h"
#include "core/boards/BoardStore.h"
#include "core/goods/GoodsTable.h"
#include "net/download/DownloadRequest.h"
#include "panels/base/BlockWnd.h"
#include "platform/ui/Document.h"
#include "tests/app/frame/FrameFixture.h"
#include "tests/app/navigation/NavFixture.h"

namespace {

class BoardGroupsTest : public testing::Test {
 protected:
  BoardGroupsTest() {
    BoardList().Clear();
    GoodsTable().Clear();
    quotarium::test::AddGoods(GoodsTable(), 1, 2, "万科Ａ");
    quotarium::test::AddGoods(GoodsTable(), 0, 600000, "浦发银行");
  }
  ~BoardGroupsTest() override {
    BoardList().Clear();
    GoodsTable().Clear();
  }
  void Board(std::uint32_t number, const std::string& className, const std::string& name, const std::string& ids) {
    CBoard* board = BoardList().BlockFindOrAdd(number);
    board->className = className;
    board->boardName = name;
    AppFixture::WriteFile(GetBoardFilePath(className, name), ids);
  }
  AppFixture fx;
};

TEST_F(BoardGroupsTest, BoardFilesGiveIndustryRegionAndConceptsAgainAndAgainTheSame) {
  Board(2025, "行业板块", "银行", U32(600000) + U32(1000002));
  Board(3005, "地区板块", "广东", U32(1000002));
  Board(1070, "概念板块", "芯片", U32(1000002) + U32(999999));
  Board(1003, "概念板块", "军工", U32(1000002));
  // A file whose length is no multiple of 4 gives nothing.
  Board(1004, "概念板块", "半截", U32(600000) + "ab");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    RebuildBoardGroups();
    const CGoods* vanke = GoodsTable().Find(1000002);
    const CGoods* pufa = GoodsTable().Find(600000);
    EXPECT_EQ(vanke->industryCode, 25);
    EXPECT_EQ(vanke->regionCode, 5);
    ASSERT_EQ(vanke->conceptCount, 2);
    EXPECT_EQ(vanke->concepts[0], 70);
    EXPECT_EQ(vanke->concepts[1], 3);
    EXPECT_EQ(vanke->conceptMask[0], 1u << 2);
    EXPECT_EQ(vanke->conceptMask[1], 0u);
    EXPECT_EQ(vanke->conceptMask[2], 1u << 5);
    EXPECT_EQ(pufa->industryCode, 25);
    EXPECT_EQ(pufa->conceptCount, 0);
  }
}

TEST_F(BoardGroupsTest, TheServerBoardsBecomeGoodsOfMarketTwoOfTheirCategory) {
  Board(2025, "行业板块", "银行", U32(600000));
  Board(3005, "地区板块", "广东", "");
  Board(1070, "概念板块", "芯片", "");
  for (int run = 0; run < 2; ++run) AddBoardGoods();
  const struct {
    std::uint32_t id;
    const char* name;
    std::uint32_t category;
  } boards[] = {{2002025, "银行", 0x400000}, {2003005, "广东", 0x800000}, {2001070, "芯片", 0x200000}};
  for (const auto& b : boards) {
    const CGoods* goods = GoodsTable().Find(b.id);
    ASSERT_NE(goods, nullptr) << b.name;
    EXPECT_EQ(goods->GetName(), b.name);
    EXPECT_EQ(goods->categoryFlags, b.category) << b.name;
  }
  EXPECT_EQ(GoodsTable().GetCount(), 5u) << "each board once";
}

TEST(BoardGroups, SeventeenConceptsKeepTheLastInTheSixteenthPlace) {
  CGoods goods;
  for (int g = 1; g <= 17; ++g) AddConcept(goods, g * 7);
  EXPECT_EQ(goods.conceptCount, 16);
  EXPECT_EQ(goods.concepts[15], 17 * 7);
  EXPECT_EQ(goods.concepts[14], 15 * 7);
  EXPECT_NE(goods.conceptMask[3] & (1u << ((119 - 1) % 32)), 0u);  // above 96: the fourth word
}

// A panel that counts the two page notices.
class NoticePanel : public CBlockWnd {
 public:
  NoticePanel() : CBlockWnd(nullptr) {}
  void OnPageMsg33669() override { ++first; }
  void OnPageMsg33670() override { ++second; }
  void OnAnalysisData(CDataRequest data) override { received.push_back(data); }
  int first = 0, second = 0;
  std::vector<CDataRequest> received;
};

TEST(MainFrameNotices, PageNoticesAndAnalysisDataReachThePanelsOfTheActivePage) {
  FrameFixture f;
  CStockView* view = f.OpenActiveView<CStockView>();
  ASSERT_NE(view, nullptr);
  view->NewPage();
  auto owned = std::make_unique<NoticePanel>();
  NoticePanel* panel = owned.get();
  CPageNode* root = view->GetPageRoot();
  root->SetPanel(std::move(owned));
  view->m_pCurrentNode = root;
  f.frame->SendMessage(0x8386, 0, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->second, 1);
  EXPECT_EQ(panel->first, 0);
  f.frame->SendMessage(0x8385, 0, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->first, 1);
  // The analysis record is the message's own: it reaches the panel and goes with the message.
  PostMessageOwned(f.frame->m_hWnd, WM_SDD_RESULT, 0, std::make_unique<CAnalysisDataReply>(CDataRequest{600000, "诊断", {"a"}, "coDes"}));
  QCoreApplication::processEvents();
  ASSERT_EQ(panel->received.size(), 1u);
  EXPECT_EQ(panel->received[0].stockId, 600000);
  EXPECT_EQ(panel->received[0].key, "coDes");
}

// A board file written while the main window exists announces itself to the main window, which
// passes it on to the pages (a quote list of that board reloads it); once the window is gone a
// save announces nothing.
TEST(MainFrameNotices, ABoardSavedWhileTheWindowExistsIsAnnouncedToIt) {
  FrameFixture f;
  std::vector<WPARAM> announced;
  f.frame->OnMessage(UM_BOARDS_CHANGED, [&](WPARAM w, LPARAM) -> LRESULT { return announced.push_back(w), 0; });
  ASSERT_EQ(SaveBoardIds("自定义板块", "自选股", {1, 1399001}), 1);
  EXPECT_TRUE(FrameFixture::WaitFor([&] { return !announced.empty(); }, 2000));
  EXPECT_EQ(announced, std::vector<WPARAM>{0});
  std::string className, boardName;
  GetLastSavedBoard(className, boardName);
  EXPECT_EQ(className, "自定义板块");
  EXPECT_EQ(boardName, "自选股");
  f.CloseMainWindow();
  ASSERT_EQ(SaveBoardIds("自定义板块", "自选股1", {1}), 1);
  QCoreApplication::processEvents();
  GetLastSavedBoard(className, boardName);
  EXPECT_EQ(boardName, "自选股");
}

}  // namespace
