// From start-up to a stock's chart page against the quote server: the code list download fills the
// goods table, the start page opens, the pinyin initials of a listed stock typed into the main
// window's box and Enter open that stock's chart page.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/navigation/KeyboardBox.h"
#include "app/navigation/PageOpener.h"
#include "app/navigation/Shortcuts.h"
#include "app/navigation/StockView.h"
#include "app/pages/frame/ChildFrame.h"
#include "app/pages/install/ShippedPages.h"
#include "app/pages/tree/PageServices.h"
#include "charts/pic/BlockPic.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "net/download/DownloadQueue.h"
#include "net/download/StockListRequest.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/ServerKey.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"
#include "tests/app/AppFixture.h"
#include "tests/net/socket/SocketTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimUniverse.h"

namespace quotarium::test {
namespace {

constexpr UINT kSearchTemplate = 7150;
constexpr std::uint32_t kSeed = 21;
constexpr int kCount = 400;
constexpr std::uint32_t kDate = 20261216;
constexpr int kMorning = 100000;

// The connection's side of the shell: the session start and the code list's end reach the test.
class Connection : public IConnectionHost, public IDataSocketHost {
 public:
  bool IsClosing() const override { return false; }
  void ShowStatus(const std::string&, int) override {}
  void PostSocketStatus(WPARAM, LPARAM) override {}
  void PostToMainWindow(UINT message, WPARAM, LPARAM) override { listLoaded += message == UM_STOCK_LIST_LOADED; }
  void CollectSnapshotKeys(std::vector<std::uint32_t>&) override {}
  void OnSessionStarted() override { ++sessions; }
  void QueueWaitingDownloads() override { Downloads().QueueAll(); }
  void ParkDownloads(CRequestList& pending) override { Downloads().OnConnectionLost(pending); }
  void PostConnection(WPARAM, LPARAM) override {}
  void ClearPreviousDay(std::uint32_t) override {}
  int sessions = 0;
  int listLoaded = 0;
};

// The main frame's part in this: its box, its answer to UM_WIZARD_GO and the page services.
class SearchFrame : public CMDIFrameWnd, public IShortcutHost, public IPageServices {
 public:
  SearchFrame() {
    OnMessage(UM_WIZARD_GO, [this](WPARAM, LPARAM) -> LRESULT {
      OnWizardGo(box.GetSearch(), *this);
      return 0;
    });
  }
  void PostToMainWindow(UINT message, WPARAM w, LPARAM l) override { PostMessage(message, w, l); }
  int OpenPage(const std::string& path, int kind, const std::int32_t* stock, const CBoard* board,
               bool history) override {
    return opener->OpenPage(path, kind, stock, board, history);
  }
  CView* ActiveView() override {
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? child->GetActiveView() : nullptr;
  }
  CDlgKeyboardNew box;
  CPageOpener* opener = nullptr;
};

TEST(StartPageAndSearch, TheStartPageOpensAndTypedInitialsOpenTheStocksChartPage) {
  AppFixture fx;
  ASSERT_TRUE(InstallShippedPages());
  ASSERT_TRUE(LoadStartupSkin());
  LoadColorScheme("", GetColorScheme());
  ASSERT_TRUE(ReadServerPublicKey());
  CGoodsTable& table = GoodsTable();
  table.Clear();
  QuoteSimProcess server(kSeed, kCount, kDate, kMorning);
  ASSERT_NE(server.Port(), 0);
  Connection connection;
  SetConnectionHost(&connection);
  SetDataSocketHost(&connection);
  CDataSocket socket;
  Downloads().SetSocket(&socket);
  socket.serverAddress = "127.0.0.1";
  socket.serverPort = server.Port();
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return connection.sessions == 1; }, 60000));
  // The code list, as the first session of a fresh installation downloads it, names the goods.
  Downloads().Append(std::make_unique<CStockListRequest>());
  Downloads().StartIfIdle();
  ASSERT_TRUE(WaitFor([&] { return connection.listLoaded == 1; }, 60000));

  // The initials to type: those of a Shanghai share the server lists and no other listed goods have.
  const std::vector<CSimSecurity> universe = BuildSimUniverse(kSeed, kCount, kDate);
  std::map<std::string, int> abbreviations;
  for (std::size_t i = 0; i < table.GetCount(); ++i)
    for (const std::string& p : table.GetAt(i)->pinyin) ++abbreviations[p];
  // A Shanghai share whose initials no other security has.
  const CSimSecurity* target = nullptr;
  for (const CSimSecurity& s : universe)
    if (s.simClass == SimClass::kShare && s.market == kMarketShanghai && s.pinyin.size() >= 3 &&
        abbreviations[s.pinyin] == 1) {
      target = &s;
      break;
    }
  ASSERT_NE(target, nullptr);
  ASSERT_NE(GoodsFind(target->id), nullptr);
  ASSERT_EQ(GoodsFind(target->id)->GetName(), target->name);

  RegisterStringResource(kSearchTemplate, "\nPage\nPage\n(*.CHT)\n.CHT");
  RegisterMenuResource(kSearchTemplate, [](CMenu&) {});
  CWinApp app;
  auto* frame = new SearchFrame;
  ASSERT_TRUE(frame->LoadFrame(kSearchTemplate, WS_OVERLAPPEDWINDOW));
  app.m_pMainWnd = frame;
  frame->MoveWindow(0, 0, 1000, 640);
  frame->ShowWindow(SW_SHOW);
  std::unique_ptr<CDocTemplate> pages(MakeDocTemplate<CStockDoc, CChildFrame, CStockView>(kSearchTemplate));
  CPageOpener opener(pages.get(), frame, nullptr);
  frame->opener = &opener;
  SetPageServices(frame);
  ASSERT_TRUE(frame->box.CreateOn(frame));
  frame->box.MoveWindow(1000 - 167 - 90, 30, 167, 24);
  frame->box.ShowWindow(SW_SHOW);

  // Start-up: an empty command line runs the new-file command, which opens the start page.
  opener.OnCommand(57600);
  auto* start = dynamic_cast<CStockView*>(frame->ActiveView());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->m_nPageNumber, 111);

  // Typed anywhere in the main window: the frame hands the characters to its box.
  for (char c : target->pinyin) frame->box.HandleChar(static_cast<UINT>(std::tolower(c)));
  uitest::Pump();
  ASSERT_GE(frame->box.GetSearch().GetCount(), 1);
  EXPECT_EQ(frame->box.GetSearch().GetCurrent().id, static_cast<std::int32_t>(target->id));
  EXPECT_TRUE(frame->box.GetDropDown().IsWindowVisible());
  std::filesystem::create_directories("/tmp/nav");
  GrabWindow(frame->box.GetDropDown()).save("/tmp/nav/e2e-dropdown.png");
  frame->box.OnOK();
  uitest::Pump([&] {
    auto* view = dynamic_cast<CStockBaseView*>(frame->ActiveView());
    return view != nullptr && view->m_nPageNumber / 100 == 4;
  });
  auto* chart = dynamic_cast<CStockBaseView*>(frame->ActiveView());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->m_nPageNumber / 100, 4);
  EXPECT_EQ(chart->m_strPagePath, GetStockPagePath(target->id, ProgramChartPeriod().kLine ? 1 : 0));
  EXPECT_EQ(chart->GetPageRoot()->m_nStockId, static_cast<std::int32_t>(target->id));
  EXPECT_EQ(pages->GetDocuments().size(), 2u);
  uitest::Pump();
  GrabWindow(*frame).save("/tmp/nav/e2e-chart-page.png");
  // The page shows the stock's chart with its title strip and bottom strip.
  CBlockPic* pic = nullptr;
  chart->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) {
    if (pic == nullptr) pic = dynamic_cast<CBlockPic*>(&panel);
  });
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->m_nStockId, static_cast<std::int32_t>(target->id));
  EXPECT_TRUE(pic->IsWindowVisible());
  EXPECT_GT(pic->m_rcTimeAxis.Height(), 0);
  EXPECT_FALSE(pic->m_picMenu->Items().front()->m_rect.IsRectEmpty());
  EXPECT_TRUE(pic->m_btnInd->IsWindowVisible());
  EXPECT_TRUE(pic->m_tabInd->IsWindowVisible());

  SetPageServices(nullptr);
  frame->box.DestroyWindow();
  pages->CloseAllDocuments(TRUE);
  frame->DestroyWindow();
  socket.Disconnect();
  Downloads().Cancel();
  Downloads().SetSocket(nullptr);
  SetDataSocketHost(nullptr);
  SetConnectionHost(nullptr);
  table.Clear();
  FreeSkinManager();
}

}  // namespace
}  // namespace quotarium::test
