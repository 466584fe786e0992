// Page opening (one window per page family), the application commands, the partner page and the
// watch-list edits.
#include <gtest/gtest.h>

#include <QFileDialog>

#include <filesystem>

#include "app/navigation/DlgAbout.h"
#include "app/navigation/PageOpener.h"
#include "app/navigation/StockView.h"
#include "app/navigation/WatchListSync.h"
#include "app/pages/frame/ChildFrame.h"
#include "app/pages/frame/PageHistory.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/view/PageNames.h"
#include "core/boards/BoardStore.h"
#include "core/util/Period.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/app/navigation/NavFixture.h"
#include "tests/app/pages/PageFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace quotarium::test {
namespace {

using namespace cht;

// One id ties the string resource, the menu resource, the frame window and the document template
// together. SetUp therefore registers both resources under it before LoadFrame and MakeDocTemplate
// use it.
constexpr UINT kOpenerTemplate = 7140;
// Every page file in L2Charts is written with this same text, so the page numbers the tests read
// back can only come from the file path.
const std::string kPage = Fixed(2002) + Header(0) + Split(true, 1, 1) + Leaf(0, 1) + Leaf(48, 2);

// Takes the place of the sync worker. Request only queues, so nothing leaves the queue until a
// test calls Drain, which pops until Pop reports it empty. Each Drain thus returns just the
// requests made since the previous one, oldest first.
struct RecordingSync : IWatchListSync {
  void Request(CWatchListSyncRequest request) override { queue.Push(std::move(request)); }
  std::vector<CWatchListSyncRequest> Drain() {
    std::vector<CWatchListSyncRequest> out;
    CWatchListSyncRequest r;
    while (queue.Pop(r)) out.push_back(r);
    return out;
  }
  CWatchListSyncQueue queue;
};

// Member order matters here: the opener is given pointers to the page template, the frame and the
// sync, and is declared last so that it is destroyed before the template and the sync.
class PageOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fields of an MFC document template string, separated by newlines: an empty window title, the
    // document name, the name for new files, the filter text and the file extension.
    RegisterStringResource(kOpenerTemplate, "\nPage\nPage\n(*.CHT)\n.CHT");
    RegisterMenuResource(kOpenerTemplate, [](CMenu&) {});
    // As in MFC, a frame window frees itself once its window is destroyed. That is why this is a
    // raw pointer and TearDown calls DestroyWindow instead of delete.
    frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(kOpenerTemplate, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    frame->MoveWindow(0, 0, 900, 600);
    frame->ShowWindow(SW_SHOW);
    pages.reset(MakeDocTemplate<CStockDoc, CChildFrame, CStockView>(kOpenerTemplate));
    opener = std::make_unique<CPageOpener>(pages.get(), frame, &sync);
    // Pages 113 and 901 are left out on purpose: the first test opens them to see how a page that
    // cannot be read is handled, and would fail if they were added here.
    for (int page : {111, 112, 222, 333, 343, 444, 455, 555})
      AppFixture::WriteFile(fx.Program("L2Charts/" + std::to_string(page) + ".CHT"), kPage);
  }
  // Documents close first, while the frame that holds their child windows still exists.
  void TearDown() override {
    pages->CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    // The desktop opener outlives a test, and the ones set below capture a local vector by
    // reference, so it is cleared before the next test runs.
    SetDesktopOpener({});
  }
  // Null when no child window is active, and also when the active view is not a stock page, as
  // with HoldingsView.
  CStockBaseView* Active() const {
    CMDIChildWnd* child = frame->MDIGetActive();
    return child != nullptr ? dynamic_cast<CStockBaseView*>(child->GetActiveView()) : nullptr;
  }
  // Counts the documents of the page template only. Windows of another template, such as the
  // holdings one, do not show up here.
  std::size_t Windows() const { return pages->GetDocuments().size(); }

  AppFixture fx;
  CWinApp app;
  CMDIFrameWnd* frame = nullptr;
  std::unique_ptr<CDocTemplate> pages;
  RecordingSync sync;
  std::unique_ptr<CPageOpener> opener;
};

TEST_F(PageOpenerTest, OneWindowPerFamilyAndTheStartPage) {
  // The start page: a new window titled after its page group.
  EXPECT_TRUE(opener->OnCommand(57600));
  ASSERT_EQ(Windows(), 1u);
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->m_nPageNumber, 111);
  EXPECT_EQ(pages->GetDocuments()[0]->GetTitle(), GetPageGroupName(111));
  EXPECT_EQ(dynamic_cast<CChildFrame*>(Active()->GetParentFrame())->m_nPageNumber, 111);
  // 112 of the same family replaces the page in that window.
  CStockBaseView* first = Active();
  opener->OnCommand(33002);
  EXPECT_EQ(Windows(), 1u);
  EXPECT_EQ(Active(), first);
  EXPECT_EQ(first->m_nPageNumber, 112);
  // A family without a window gets one.
  opener->OnCommand(33009);
  EXPECT_EQ(Windows(), 2u);
  CStockBaseView* quotes = Active();
  EXPECT_EQ(quotes->m_nPageNumber, 555);
  // 555 shown but not active: brought to the front and given the stock without a reload.
  first->GetParentFrame()->ActivateFrame(-1);
  ASSERT_EQ(Active(), first);
  // The root node's address tells a reload from an update in place: the root must be the same
  // object afterwards, with only its stock id changed.
  CPageNode* root = quotes->GetPageRoot();
  const std::int32_t stock = 600000;
  EXPECT_EQ(opener->OpenPage(CPageOpener::PagePath(555), 1, &stock, nullptr, true), 0);
  EXPECT_EQ(Active(), quotes);
  EXPECT_EQ(quotes->GetPageRoot(), root);
  EXPECT_EQ(root->m_nStockId, stock);
  // 32870: page 343 without a stock, in a history entry of its own.
  opener->OnCommand(32870);
  EXPECT_EQ(Active()->m_nPageNumber, 343);
  EXPECT_EQ(PageHistory().GetEntries().back().firstStock, 0);
  EXPECT_EQ(PageHistory().GetEntries().back().securityKey, 0);
  // 32862: the index page with the Shanghai index.
  opener->OnCommand(32862);
  EXPECT_EQ(Active()->m_nPageNumber, 333);
  // A security id is the market times 1000000 plus the code. Shanghai is market 0, so its index
  // with code 1 has id 1, while code 1 in Shenzhen is 1000001.
  EXPECT_EQ(Active()->GetPageRoot()->m_nStockId, 1);
  // The three windows are those of 111/112, of 555, and of 343, whose page 333 has just replaced.
  EXPECT_EQ(Windows(), 3u);
  // A page that cannot be read keeps the window's page.
  EXPECT_EQ(opener->OpenPage(CPageOpener::PagePath(113), 0, nullptr, nullptr, false), -1);
  // One of a family without a window: the window made for it goes again.
  CStockBaseView* shown = Active();
  // Opening fails only after a window was made, so both the count and the active view are checked:
  // the extra window must be gone and the earlier view active again.
  EXPECT_EQ(opener->OpenPage(CPageOpener::PagePath(901), 0, nullptr, nullptr, false), -1);
  EXPECT_EQ(Windows(), 3u);
  EXPECT_EQ(Active(), shown);
  EXPECT_FALSE(opener->OnCommand(12345));
}

TEST_F(PageOpenerTest, StockPagesShareAWindowAndSwitchTheChartMode) {
  // The chart mode is shared state that outlives a window. It is seeded with values unlike those
  // expected, so opening 444 has to write both: kind 4 becomes 2 and period 1 becomes 0.
  LastChartKind() = 4;
  LastChartPeriod() = 1;
  opener->OpenPage(CPageOpener::PagePath(444), 0, nullptr, nullptr, false);
  ASSERT_EQ(Active()->m_nPageNumber, 444);
  EXPECT_EQ(LastChartKind(), 2);
  EXPECT_EQ(LastChartPeriod(), 0);
  // Kind 4 while 444 is shown: 个股分析 opens 455 in the same window, leaving the mode.
  LastChartKind() = 4;
  // The period serves as a marker. A real change of kind cleared it to 0 above, so a 3 that
  // survives shows that opening 455 under kind 4 did not set the mode again.
  LastChartPeriod() = 3;
  CStockBaseView* view = Active();
  opener->OnCommand(33008);
  EXPECT_EQ(Windows(), 1u);
  EXPECT_EQ(view->m_nPageNumber, 455);
  EXPECT_EQ(LastChartKind(), 4);
  EXPECT_EQ(LastChartPeriod(), 3);
  // Kind 2 while 455 is shown: 444 in that window; the mode was kind 2 already and stays.
  LastChartKind() = 2;
  LastChartPeriod() = 5;
  opener->OnCommand(33008);
  EXPECT_EQ(view->m_nPageNumber, 444);
  EXPECT_EQ(LastChartPeriod(), 5);
}

TEST_F(PageOpenerTest, ThePartnerPageOpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  SetDesktopOpener([&](const std::string& url) { return opened.push_back(url), true; });
  // This must run before any address is written to the profile, because it checks the default
  // address, the first entry expected below.
  opener->OnCommand(32949);
  for (const char* address : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "ftp://a.b/c", "https://",
                              "https://partner.example.com/w?a=1&b=2"}) {
    WriteProfileString(kPartnerSection, kPartnerWizardKey, address);
    opener->OnCommand(32949);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{kPartnerWizardDefault, "https://partner.example.com/w?a=1&b=2"}));
  EXPECT_FALSE(OpenWebAddress("C:\\Windows\\calc.exe"));
  EXPECT_FALSE(OpenWebAddress("http://a b"));
}

TEST_F(PageOpenerTest, TheAboutBoxNamesTheVersionAndLinksToTheMakersSite) {
  std::vector<std::string> opened;
  SetDesktopOpener([&](const std::string& url) { return opened.push_back(url), true; });
  CScriptedUiRunner runner;
  bool hasLink = false, okFocused = false;
  // The handler is queued before the command because the box runs modally inside OnCommand. What
  // it sees while the box is open goes into locals that are checked after the command returns.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    std::filesystem::create_directories("/tmp/nav");
    GrabWindow(w).save("/tmp/nav/about.png");
    hasLink = w.GetDlgItem(CDlgAbout::kLink) != nullptr;
    okFocused = CWnd::GetFocus() == w.GetDlgItem(IDOK);  // Enter closes the box
    w.SendMessage(WM_COMMAND, CDlgAbout::kLink);
    return IDOK;
  });
  const std::vector<UINT> ids = CPageOpener::CommandIds();
  ASSERT_NE(std::find(ids.begin(), ids.end(), CPageOpener::kAboutCommand), ids.end());
  EXPECT_TRUE(opener->OnCommand(CPageOpener::kAboutCommand));
  EXPECT_TRUE(hasLink);
  EXPECT_TRUE(okFocused);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.orvane.com.cn/"}));
  EXPECT_EQ(runner.ModalCount(), 1);
}

TEST_F(PageOpenerTest, WatchListEditsChangeOnlyTheUsersListAndQueueTheirSync) {
  GoodsInsert(MakeGoods(kMarketShanghai, 600601, "方正科技", {"FZKJ"}));
  GoodsInsert(MakeGoods(kMarketShanghai, 600602, "云赛智联", {"YSZL"}));
  CBoard watch(0, std::string(kUserBoardClass));
  watch.boardName = "自选股";
  // Same class as the watch list and a different name only, so the refusal below rests on the
  // board's name.
  CBoard other = watch;
  other.boardName = "自选股1";
  EXPECT_EQ(opener->WatchListAddRemove(&other, 600601, false), 0);
  EXPECT_EQ(opener->WatchListAddRemove(&watch, 699999, false), 0);  // not in the goods table
  EXPECT_TRUE(sync.Drain().empty());
  EXPECT_EQ(opener->WatchListAddRemove(&watch, 600601, false), 1);
  // Adding a stock already in the list returns 0 and queues nothing, so the three single edits
  // since the last drain leave two requests. The list edits below differ: they queue a request
  // even when nothing changes.
  EXPECT_EQ(opener->WatchListAddRemove(&watch, 600601, false), 0);
  EXPECT_EQ(BoardContains(kUserBoardClass, "自选股", 600601), 1);
  // Two requests before the worker drains: both are kept, in order.
  EXPECT_EQ(opener->WatchListAddRemove(&watch, 600601, true), 1);
  EXPECT_EQ(BoardContains(kUserBoardClass, "自选股", 600601), 0);
  auto requests = sync.Drain();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, kSyncAddOne);
  EXPECT_EQ(requests[1].kind, kSyncRemoveOne);
  EXPECT_EQ(requests[1].ids, (std::vector<std::uint32_t>{600601}));
  // 600601 was removed above, so both known stocks are new again. 699999 is not in the goods table
  // and is missing from the queued ids too.
  EXPECT_EQ(opener->WatchListAddMany(&watch, {600601, 699999, 600602}, false), 1);
  EXPECT_EQ(opener->WatchListAddMany(&watch, {600601, 600602}, false), 0);
  EXPECT_EQ(opener->WatchListAddMany(&watch, {600602, 699999}, true), 1);
  EXPECT_EQ(opener->WatchListAddMany(&other, {600601}, true), 0);
  requests = sync.Drain();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].kind, kSyncAddList);
  EXPECT_EQ(requests[0].ids, (std::vector<std::uint32_t>{600601, 600602}));
  // Nothing changed: still a request, with an empty list.
  EXPECT_EQ(requests[1].kind, kSyncAddList);
  EXPECT_TRUE(requests[1].ids.empty());
  EXPECT_EQ(requests[2].kind, kSyncRemoveList);
  EXPECT_EQ(requests[2].ids, (std::vector<std::uint32_t>{600602}));
  EXPECT_EQ(ReadBoardFileIds(kUserBoardClass, "自选股"), (std::vector<std::uint32_t>{600601}));
}

TEST_F(PageOpenerTest, AStockPageRequestOpensThePageInsideTheStocksSystemBoard) {
  GoodsInsert(MakeGoods(kMarketShenzhen, 1, "平安银行", {"PAYH"}));
  const std::filesystem::path stockPage = fx.Program("L2Charts/" + GetChartFolder(1000001) + "/405.CHT");
  AppFixture::WriteFile(stockPage, kPage);
  // Pages 400-499 lie in the stock's chart folder; a share's board is all A shares.
  EXPECT_EQ(opener->OpenStockPage(405, 1000001), 0);
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->m_nPageNumber, 405);
  EXPECT_EQ(Active()->GetPageRoot()->m_nStockId, 1000001);
  EXPECT_EQ(Active()->GetPageRoot()->m_board.boardName, "全部Ａ股");
  EXPECT_EQ(PageHistory().GetEntries().back().firstStock, 1000001);
  // Other pages lie in L2Charts itself.
  EXPECT_EQ(opener->OpenStockPage(555, 1000001), 0);
  EXPECT_EQ(Active()->m_nPageNumber, 555);
  // The board by the kind of id.
  struct Case {
    int page;
    std::uint32_t id;
    const char* board;
    std::uint32_t mask;
  };
  // The page counts as well as the id: id 1 gives the index board on page 405 but all A shares on
  // page 9100. An id of no known kind, 580001, keeps the system class with an empty name and mask.
  for (const Case& c : {Case{405, 2001070, "概念板块", 0x200000}, Case{405, 2002025, "行业板块", 0x400000},
                        Case{405, 2003001, "地区板块", 0x800000}, Case{405, 1, "指数", 0x1001},
                        Case{405, 600000, "全部Ａ股", 0x12002002}, Case{405, 580001, "", 0},
                        Case{9100, 1, "全部Ａ股", 0x12002002}}) {
    const CBoard board = CPageOpener::StockPageBoard(c.page, c.id);
    EXPECT_EQ(board.className, kSystemBoardClass) << c.id;
    EXPECT_EQ(board.boardName, c.board) << c.id;
    EXPECT_EQ(board.categoryMask, c.mask) << c.id;
  }
}

// Not a CStockBaseView, so Active() would return null for it. The test below asks the frame for
// its active view instead.
class HoldingsView : public CView {};

TEST_F(PageOpenerTest, HoldingsCommandsOpenTheirViewOnceAndNothingWithoutTheirTemplate) {
  RegisterStringResource(132, "\nJiJin\nJiJin\nJiJin Files (*.jjn)\n.jjn");
  RegisterMenuResource(132, [](CMenu&) {});
  // Without a registered template the command does nothing.
  EXPECT_TRUE(opener->OnCommand(33013));
  EXPECT_EQ(frame->MDIGetActive(), nullptr);
  CDocTemplate* holdings = MakeDocTemplate<CStockDoc, CChildFrame, HoldingsView>(132);
  app.AddDocTemplate(holdings);
  EXPECT_EQ(CPageOpener::FindTemplate(132), holdings);
  EXPECT_TRUE(opener->OnCommand(33010));
  ASSERT_EQ(holdings->GetDocuments().size(), 1u);
  EXPECT_EQ(holdings->GetDocuments()[0]->GetTitle(), "基金十大持股");
  CView* shown = frame->MDIGetActive()->GetActiveView();
  EXPECT_EQ(shown->GetDocument(), holdings->GetDocuments()[0]);
  // Active already: nothing new. From another page: the same view comes to the front.
  opener->OnCommand(33010);
  EXPECT_EQ(holdings->GetDocuments().size(), 1u);
  opener->OnCommand(57600);
  EXPECT_NE(frame->MDIGetActive()->GetActiveView(), shown);
  opener->OnCommand(33010);
  EXPECT_EQ(frame->MDIGetActive()->GetActiveView(), shown);
  EXPECT_EQ(holdings->GetDocuments().size(), 1u);
  // TearDown closes only the documents of the page template, so these are closed here, before the
  // frame goes.
  holdings->CloseAllDocuments(TRUE);
}

TEST_F(PageOpenerTest, FileOpenShowsThePickedPageInAWindowOfItsOwnAndRefusesABadFile) {
  CScriptedUiRunner runner;
  const std::string good = fx.Program("L2Charts/222.CHT").string();
  const std::string bad = fx.Program("L2Charts/777.CHT").string();
  AppFixture::WriteFile(bad, "not a page");
  // The path is captured by value because the returned handler runs later, when the dialog opens.
  // The cast to a reference throws if the next modal window is not a file dialog.
  auto choose = [](const std::string& path) {
    return [path](CWnd& w) -> INT_PTR {
      dynamic_cast<CFileDialog&>(w).GetQFileDialog()->selectFile(QString::fromStdString(path));
      return IDOK;
    };
  };
  runner.OnNextModal(choose(good));
  EXPECT_TRUE(opener->OnCommand(CPageOpener::kFileOpenCommand));
  ASSERT_EQ(Windows(), 1u);
  EXPECT_EQ(Active()->m_nPageNumber, 222);
  EXPECT_EQ(Active()->m_strPagePath, good);
  // The same file again opens a second window, as the framework's command does.
  runner.OnNextModal(choose(good));
  opener->OnCommand(CPageOpener::kFileOpenCommand);
  EXPECT_EQ(Windows(), 2u);
  // A file that is no page: its window goes again and the user is told.
  std::string told;
  runner.OnNextModal(choose(bad));
  // Both handlers serve one command and run in the order queued: first the file dialog, then the
  // message box that reports the bad file.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    told = dynamic_cast<CMessageBox&>(w).GetText();
    return IDOK;
  });
  opener->OnCommand(CPageOpener::kFileOpenCommand);
  EXPECT_EQ(told, "文件格式错误");
  EXPECT_EQ(Windows(), 2u);
  // Cancel opens nothing.
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDCANCEL; });
  opener->OnCommand(CPageOpener::kFileOpenCommand);
  EXPECT_EQ(Windows(), 2u);
  // Two dialogs for the good file, one for the bad file plus its message box, and the cancelled
  // one make five.
  EXPECT_EQ(runner.ModalCount(), 5);
}

}  // namespace
}  // namespace quotarium::test
