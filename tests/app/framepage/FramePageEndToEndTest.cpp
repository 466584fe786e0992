// The chart page against the real quotesim program: its panel frame, switched with "五档" and its
// information strip, shows the five levels of the page's stock as they come in.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "app/navigation/StockView.h"
#include "app/pages/install/ShippedPages.h"
#include "app/pages/tree/PageNode.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "level2/base/Level2SubPanels.h"
#include "net/protocol/ServerKey.h"
#include "net/series/SeriesRequest.h"
#include "panels/colors/DefaultColors.h"
#include "panels/frame/BlockFrame.h"
#include "panels/frame/SubPanelRegistry.h"
#include "panels/sectors/SectorSubPanels.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiRunner.h"
#include "skin/core/SkinManager.h"
#include "tests/app/AppFixture.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

constexpr std::uint32_t kSeed = 11;
constexpr int kCount = 60;
constexpr std::uint32_t kDate = 20101220;
constexpr int kTime = 103000;

class FramePage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(ReadServerPublicKey());
    RegisterLevel2SubPanels();
    RegisterSectorSubPanels();
  }
  void SetUp() override {
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    SetSeriesSocket(&socket);
    ASSERT_NE(server.Port(), 0) << "quotesim did not start";
    for (const CSimSecurity& s : market.Securities()) {
      ASSERT_TRUE(market.FillGoods(*GoodsFindOrAdd(s.id), s.id));
      if (stockId == 0 && IsAShareId(s.id)) stockId = static_cast<std::int32_t>(s.id);
    }
    ASSERT_NE(stockId, 0);
    shell.keys = {static_cast<std::uint32_t>(stockId)};
    GetSkinManager()->SetCurrentSkinName(kDefaultSkinName);
    ASSERT_TRUE(LoadStartupSkin());
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    LoadColorScheme("", GetColorScheme());
    ASSERT_TRUE(InstallShippedPages());
    view = new CStockView;
    ASSERT_TRUE(view->CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 600), nullptr, 0));
    view->m_bPageActive = 1;  // as the active child frame leaves it
    CBoard board;
    board.SetSystemType(10);
    ASSERT_EQ(view->LoadPage(GetStockPagePath(static_cast<SecurityId>(stockId), 1), 1, &stockId, &board), 0);
    // The order book's frame holds the five levels; the one under it the tick trades.
    view->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) {
      auto* f = dynamic_cast<CBlockFrame*>(&panel);
      if (frame == nullptr && f != nullptr && f->FindSubPanel(kSubTypeFiveLevel) >= 0) frame = f;
    });
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    socket.Connect();
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }, 30000)) << connectionHost.All();
  }
  void TearDown() override {
    if (view != nullptr) view->DestroyWindow();  // the view deletes itself
    socket.Disconnect();
    SetSeriesSocket(nullptr);
    RemoveDataSocketHosts();
  }
  const CGoods& Goods() const { return *GoodsFind(static_cast<SecurityId>(stockId)); }
  std::vector<std::int64_t> FiveLevels() const {
    std::vector<std::int64_t> v;
    for (int field = 106; field <= 115; ++field) {
      v.push_back(Goods().GetFieldValue(field));
      v.push_back(Goods().GetFieldValue(field + 500));
    }
    return v;
  }
  // The view's answer to changed quotes, then the texts the frame draws in its strip.
  std::vector<std::string> StripTexts() {
    frame->OnQuotesChanged();
    CTextDrawRecorder recorder;
    frame->Invalidate();
    frame->UpdateWindow();
    std::vector<std::string> texts;
    const CRect strip = frame->StripGeometry().strip;
    for (const CTextDrawRecord& r : recorder.Records())
      if (r.window == frame && r.rect.top >= strip.top && r.rect.bottom <= strip.bottom + 2) texts.push_back(r.text);
    return texts;
  }

  AppFixture fx;
  const CSimMarket market{kSeed, kCount, kDate};
  QuoteSimProcess server{kSeed, kCount, kDate, kTime};
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  RecordingShell shell{socket};
  CountingPoster poster;
  CStockView* view = nullptr;
  CBlockFrame* frame = nullptr;
  std::int32_t stockId = 0;
};

TEST_F(FramePage, FiveLevelsOfThePageStockComeLive) {
  ASSERT_NE(frame, nullptr) << "no panel frame on the chart page";
  EXPECT_EQ(frame->m_nStockId, stockId);
  // The shipped frame shows its information strip over the five levels and their trades.
  EXPECT_EQ(frame->m_nStripMode, 1);
  // The Level-2 page's frame has the book's price ladder first (盘口), which a loaded frame
  // shows, and the five levels second (五档).
  ASSERT_EQ(frame->GetSubPanelCount(), 2);
  EXPECT_EQ(frame->GetSubPanel(0)->m_nType, 105);
  EXPECT_EQ(frame->GetSubPanel(1)->m_nType, kSubTypeFiveLevel);
  EXPECT_EQ(frame->m_pCurrentSubPanel, frame->GetSubPanel(0));
  // Without a sub-panel the strip is the whole frame: "五档", then the strip off and on again
  // takes the five-level form.
  frame->RemoveAllSubPanels();
  frame->SendMessage(WM_COMMAND, kCmdFrameFiveLevel, 0);
  frame->OnMenuCommand(kCmdFrameInfoStrip, 0);
  frame->OnMenuCommand(kCmdFrameInfoStrip, 0);
  ASSERT_EQ(frame->GetStripItems().data(), FiveLevelStripItems().data());
  ASSERT_TRUE(WaitFor([&] { return Goods().ladderPrices[CGoods::AskIndex(1)] != 0; }, 30000));
  const std::vector<std::string> first = StripTexts();
  EXPECT_GE(first.size(), 20u) << "labels and values of both blocks";
  QDir().mkpath("/tmp/frame28");
  GrabWindow(*view).save("/tmp/frame28/chart_page_five_levels.png");

  // quotesim's clock stands still: the market five minutes on comes from a second server, whose
  // session brings the newer ladder into the record and onto the strip.
  const std::vector<std::int64_t> before = FiveLevels();
  QuoteSimProcess laterServer{kSeed, kCount, kDate, kTime + 500};
  ASSERT_NE(laterServer.Port(), 0);
  socket.Disconnect();
  socket.serverPort = laterServer.Port();
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return shell.sessions == 2 && FiveLevels() != before; }, 30000)) << connectionHost.All();
  EXPECT_NE(StripTexts(), first);
  GrabWindow(*view).save("/tmp/frame28/chart_page_five_levels_later.png");
}

}  // namespace
}  // namespace quotarium::test
