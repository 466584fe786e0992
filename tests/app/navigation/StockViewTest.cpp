// The keys of a page view: function keys as wizard codes, key bindings, stepping through the
// page's board, and the stock chosen in the keyboard wizard.
#include <gtest/gtest.h>

#include <QFileDialog>

#include <array>
#include <climits>
#include <filesystem>

#include "app/navigation/DlgKeyEventEditor.h"
#include "app/navigation/DlgSetBkStyle.h"
#include "app/navigation/DlgSplit.h"
#include "app/navigation/DlgWndEvent.h"
#include "app/navigation/PageOpener.h"
#include "app/navigation/PageFileDialog.h"
#include "app/navigation/StockView.h"
#include "app/navigation/WatchListSync.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/view/KeyBindings.h"
#include "charts/pic/BlockPic.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "platform/base/Path.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WndImpl.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/app/navigation/NavFixture.h"
#include "tests/app/pages/PageFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace quotarium::test {
namespace {

using namespace cht;

// One recorded OpenPage call. A call without a stock is kept as stock 0, and the board and the
// history flag are dropped, so no test here can check those two.
struct Opened {
  std::string path;
  int kind;
  std::int32_t stock;
};

// Records page openings instead of doing them. The view therefore keeps its current page after a
// command that would replace it, and a test that goes on from the "new" page has to set that state
// by hand.
struct RecordingServices : IPageServices {
  int OpenPage(const std::string& path, int kind, const std::int32_t* stock, const CBoard*, bool) override {
    opened.push_back({path, kind, stock != nullptr ? *stock : 0});
    return result;
  }
  std::vector<Opened> opened;
  // What the next openings report to the view: 0 counts as opened, and the save and open test sets
  // -1 to act out a refused file.
  int result = 0;
};

// With record on, wizard commands end here and can be compared as pairs of kind and text. Tests of
// what a command does to the page switch it off, and the commands then reach CStockView.
class WizardView : public CStockView {
 public:
  void OnWizardCommand(int kind, const std::string& text) override {
    // emplace_back returns a reference, so the comma with void() turns the expression into one
    // that a void function may return.
    if (record) return wizard.emplace_back(kind, text), void();
    CStockView::OnWizardCommand(kind, text);
  }
  bool record = true;
  std::vector<std::pair<int, std::string>> wizard;
};

// Gives each test a visible view with page 444 loaded: a split with two plain panels, whose ids
// are 1 and 2.
class StockViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the page loads and cleared after the window is gone, because the global pointer
    // leads to a member of this fixture.
    SetPageServices(&services);
    // Not deleted in TearDown: the view deletes itself when DestroyWindow takes its window away.
    view = new WizardView;
    ASSERT_TRUE(view->CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 500), nullptr, 0));
    const std::string path = fx.Program("L2Charts/444.CHT").string();
    // The file name matters as much as the content: it makes this page number 444, which the
    // stepping tests find again in the paths they expect. The last arguments of the two leaves are
    // the ids that FindBlockByKey looks up.
    AppFixture::WriteFile(path, Fixed(2002) + Header(0) + Split(true, 1, 1) + Leaf(0, 1) + Leaf(0, 2));
    ASSERT_EQ(view->LoadPage(path, 0, nullptr, nullptr), 0);
    // The bindings are one list for the whole process, so a record left in it would catch keys
    // that a test expects to arrive as wizard codes.
    KeyBindings().clear();
  }
  void TearDown() override {
    // The noted modifiers outlive the view; without the reset a Shift from one test would still be
    // held in the next.
    wndlayer::NoteModifiers({});
    KeyBindings().clear();
    view->DestroyWindow();
    SetPageServices(nullptr);
  }
  // WM_KEYDOWN carries the key but not Ctrl, Alt or Shift, so these are noted first. Leaving mods
  // out releases what an earlier call held. The message is sent, not posted, so its effect can be
  // checked on the next line.
  void Key(UINT vk, Qt::KeyboardModifiers mods = {}) {
    wndlayer::NoteModifiers(mods);
    view->SendMessage(WM_KEYDOWN, vk, 0);
  }
  // A key record that opens a page. Pages are stored as negative targets, so 222 becomes -222,
  // while positive targets are window ids. The modifiers are a sum of 1 for Ctrl, 2 for Alt and 4
  // for Shift.
  static CWndEvent KeyEvent(int page, UINT vk, int mods) { return {3, 1, -page, static_cast<int>(vk), mods, ""}; }

  // Declared first, so it is built before the other members and destroyed after them; SetUp needs
  // its program folder.
  AppFixture fx;
  RecordingServices services;
  WizardView* view = nullptr;
};

// A function key gives a two-digit code, with Shift adding ten: F1 is "01", F10 is "10" and
// Shift+F3 is "13".
TEST_F(StockViewTest, FunctionKeysBecomeWizardCodes) {
  Key(VK_F3, Qt::ShiftModifier);
  Key(VK_F1);
  // Windows delivers F10 as a system key even without Alt, so a view that handled WM_KEYDOWN alone
  // would miss it. The Key call before has released Shift, which is why the code is a plain "10".
  view->SendMessage(WM_SYSKEYDOWN, VK_F10, 0);
  view->SendMessage(WM_SYSKEYDOWN, VK_F4, 0);  // other system keys take the default path
  EXPECT_EQ(view->wizard, (std::vector<std::pair<int, std::string>>{{1, "13"}, {1, "01"}, {1, "10"}}));
}

// A key is looked up in the bindings first, then in the page's own events, and becomes a wizard
// code when neither has it.
TEST_F(StockViewTest, KeyBindingsMatchExactModifiersAndBeatPageEvents) {
  CKeyboardItem item;
  item.event = KeyEvent(222, VK_F5, 1);
  KeyBindings().push_back(item);
  view->GetPageRoot()->m_pageEvents.push_back(KeyEvent(333, VK_F5, 1));
  view->GetPageRoot()->m_pageEvents.push_back(KeyEvent(345, 'Q', 0));
  // Ctrl+Shift is 1 + 4 = 5 and both F5 records ask for exactly 1, so neither matches. The key
  // goes on as Shift+F5, code "15".
  Key(VK_F5, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(services.opened.empty());
  EXPECT_EQ(view->wizard.back(), std::make_pair(1, std::string("15")));
  // Now both lists hold the key. Page 222 of the binding opens, not page 333 of the page event.
  Key(VK_F5, Qt::ControlModifier);
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0].path, ProgramFile("L2Charts\\222.CHT"));
  EXPECT_EQ(services.opened[0].kind, 3);
  EXPECT_EQ(view->wizard.size(), 1u);  // a bound key is no wizard code
  Key('Q');
  ASSERT_EQ(services.opened.size(), 2u);
  EXPECT_EQ(services.opened[1].path, ProgramFile("L2Charts\\345.CHT"));
  // A stock page of a binding lies under the stock's chart folder.
  item.event = KeyEvent(455, 'W', 2);
  // The list took a copy of item before, so changing it here leaves the Ctrl+F5 binding alone.
  // Stock 1 is the Shanghai index, which is why page 455 is expected under Index.
  item.stockId = 1;
  KeyBindings().push_back(item);
  Key('W', Qt::AltModifier);
  EXPECT_EQ(services.opened.back().path, ProgramFile("L2Charts\\Index\\455.CHT"));
  EXPECT_EQ(services.opened.back().stock, 1);
}

// Steps through a board of two shares and an index. A stock that uses the same chart folder
// replaces the page's stock in place; one with another folder makes the view open that folder's
// page with the same number.
TEST_F(StockViewTest, PageDownWrapsAndAnotherDataLevelOpensTheOtherChartFolder) {
  GoodsInsert(MakeGoods(kMarketShanghai, 600701, "甲", {"J"}));
  GoodsInsert(MakeGoods(kMarketShanghai, 600702, "乙", {"Y"}));
  GoodsInsert(MakeGoods(kMarketShanghai, 1, "上证指数", {"SZZS"}));
  // The order of the ids is the order of the steps: 600701, 600702, 1, and then 600701 again.
  ASSERT_EQ(SaveBoardIds(kUserBoardClass, "步进", {600701, 600702, 1}), 1);
  CPageNode* page = view->GetPageRoot();
  page->m_board = CBoard(0, std::string(kUserBoardClass));
  page->m_board.boardName = "步进";
  // Reads the ids saved above, which it finds by class and name, so the name has to be set first.
  page->m_board.Load();
  page->m_nStockId = 600701;
  Key(VK_NEXT);
  EXPECT_EQ(page->m_nStockId, 600702);
  EXPECT_TRUE(services.opened.empty());
  Key(VK_PRIOR);
  EXPECT_EQ(page->m_nStockId, 600701);
  // An index after the shares: the share page does not take it in place.
  page->m_nStockId = 600702;
  Key(VK_NEXT);
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0].path, ProgramFile("L2Charts\\Index\\444.CHT"));
  EXPECT_EQ(services.opened[0].kind, 3);
  EXPECT_EQ(services.opened[0].stock, 1);
  // The page keeps its share because the new page was handed to the recorder and not loaded. The
  // wrap below therefore has to put the index into the page itself.
  EXPECT_EQ(page->m_nStockId, 600702);
  // Past the last stock: the first again.
  page->m_nStockId = 1;
  Key(VK_NEXT);
  EXPECT_EQ(services.opened.back().path, ProgramFile("L2Charts\\" + GetChartFolder(600701) + "\\444.CHT"));
  // The step from the index back to a share changes the folder again, so the wrap also shows up as
  // an opening and not as a new stock in place.
  EXPECT_EQ(services.opened.back().stock, 600701);
}

// The text of command 4 is a decimal id, so "0600703" and "600703" name the same share. The active
// panel gets the first chance to take it; otherwise the stock's page opens.
TEST_F(StockViewTest, AChosenStockGoesToAFollowingPanelOrOpensItsPage) {
  view->record = false;
  GoodsInsert(MakeGoods(kMarketShanghai, 600703, "丙", {"B"}));
  ASSERT_NE(view->m_pActivePanel, nullptr);
  CBlockWnd* panel = view->m_pActivePanel;
  // A panel that follows the stock on a page that does not: the panel takes it.
  panel->m_nFollowFlags = 1;
  view->OnWizardCommand(4, "0600703");
  EXPECT_EQ(panel->m_nStockId, 600703);
  EXPECT_TRUE(services.opened.empty());
  // Unknown ids do nothing; a fixed panel leaves it to the stock's page.
  view->OnWizardCommand(4, "0699998");
  EXPECT_TRUE(services.opened.empty());
  // The follow flag is still set, so this shows that a fixed stock outweighs it.
  panel->m_bFixedStock = 1;
  ProgramChartPeriod() = {4, true};
  view->OnWizardCommand(4, "600703");
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0].path, GetStockPagePath(600703, 1));
  EXPECT_EQ(services.opened[0].kind, 1);
  // Period 2 is intraday and does not go with the K-line flag. The period wins: the intraday page
  // opens, and the flag is corrected to false.
  ProgramChartPeriod() = {2, true};
  view->OnWizardCommand(4, "600703");
  EXPECT_EQ(services.opened.back().path, GetStockPagePath(600703, 0));
  EXPECT_FALSE(ProgramChartPeriod().kLine);
}

// Style 3 is the one difference between the two halves: the same panel with the same follow flag
// takes 600703 in place, then leaves 600704 to the page opener.
TEST_F(StockViewTest, AChosenStockGoesIntoAPlainChartInPlaceButNotIntoAChartVariant) {
  view->record = false;
  GoodsInsert(MakeGoods(kMarketShanghai, 600703, "丙", {"B"}));
  GoodsInsert(MakeGoods(kMarketShanghai, 600704, "丁", {"D"}));
  CPageNode* node = view->m_pCurrentNode;
  ASSERT_NE(node, nullptr);
  // The view lets go of its active panel before the node gets another one, so it holds no pointer
  // to the panel being replaced.
  view->SetActivePanel(nullptr);
  auto* chart = dynamic_cast<CBlockPic*>(node->CreatePanel(21));
  ASSERT_NE(chart, nullptr);
  // Gives the new panel its place in the node before it becomes the active one.
  node->Layout(node->GetRect());
  view->SetActivePanel(chart);
  chart->m_nFollowFlags = 1;
  view->OnWizardCommand(4, "0600703");
  EXPECT_EQ(chart->m_nStockId, 600703);
  EXPECT_TRUE(services.opened.empty());
  // The fund-flow variant keeps its stock; the stock's own page opens.
  chart->m_cStyle = 3;
  view->OnWizardCommand(4, "0600704");
  EXPECT_EQ(chart->m_nStockId, 600703);
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0].stock, 600704);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// Counts the panels in the whole tree below root, which is how the tests see whether a split or a
// delete took place.
int PanelCount(CPageNode* root) {
  int n = 0;
  root->ForEachPanel([&](CBlockWnd&) { ++n; });
  return n;
}

// The page starts with two panels, so the split makes three and the deletes bring it down to one.
TEST_F(StockViewTest, SplitDeleteAndThePageFlags) {
  ASSERT_NE(view->m_pCurrentNode, nullptr);
  // Splits without a dialog because the panel is a plain one; a panel with content would ask where
  // the content goes.
  view->SendMessage(WM_COMMAND, 32838);
  EXPECT_EQ(PanelCount(view->GetPageRoot()), 3);
  view->SendMessage(WM_COMMAND, 32837);
  EXPECT_EQ(PanelCount(view->GetPageRoot()), 2);
  // Delete acts on the active panel, so the view must have chosen a new one after the first delete
  // for the second to work.
  ASSERT_NE(view->m_pActivePanel, nullptr);
  view->SendMessage(WM_COMMAND, 32837);
  EXPECT_EQ(PanelCount(view->GetPageRoot()), 1);
  // The only panel left is a plain panel: deleting it changes nothing.
  CBlockWnd* last = view->m_pActivePanel;
  view->SendMessage(WM_COMMAND, 32837);
  EXPECT_EQ(PanelCount(view->GetPageRoot()), 1);
  EXPECT_EQ(view->m_pActivePanel, last);
  // Following the stock starts at the Shanghai index.
  view->GetPageRoot()->m_nStockId = 600000;
  // Sets bit 1 of the page flags and replaces 600000 with stock 1. The next command adds bit 2,
  // which makes the flags 1 + 2 = 3.
  view->SendMessage(WM_COMMAND, 33504);
  EXPECT_EQ(view->GetPageRoot()->m_nPageFlags & 1, 1);
  EXPECT_EQ(view->GetPageRoot()->m_nStockId, 1);
  view->SendMessage(WM_COMMAND, 33505);
  EXPECT_EQ(view->GetPageRoot()->m_nPageFlags, 3);
  // The command toggles the lock, so the test compares with the value before and does not depend
  // on the starting state.
  const int lock = view->m_nSplitterLock;
  view->SendMessage(WM_COMMAND, 32850);
  EXPECT_NE(view->m_nSplitterLock, lock);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// Keeps the sync requests, so a test can tell a watch-list change that is passed on from one that
// is not.
struct CountingSync : IWatchListSync {
  void Request(CWatchListSyncRequest request) override { requests.push_back(std::move(request)); }
  std::vector<CWatchListSyncRequest> requests;
};

TEST_F(StockViewTest, PlusAddsThePagesStockToTheWatchListOnStockPages) {
  GoodsInsert(MakeGoods(kMarketShanghai, 600704, "丁", {"D"}));
  CountingSync sync;
  // Adding to the watch list uses the sync alone, so the opener can do without page templates and
  // a frame.
  CPageOpener opener(nullptr, nullptr, &sync);
  SetAppPageOpener(&opener);
  view->GetPageRoot()->m_nStockId = 600704;
  Key(VK_ADD);
  EXPECT_EQ(ReadBoardFileIds(kUserBoardClass, "自选股"), (std::vector<std::uint32_t>{600704}));
  ASSERT_EQ(sync.requests.size(), 1u);
  EXPECT_EQ(sync.requests[0].kind, kSyncAddOne);
  // The plus key of the main block does the same as the one on the number pad. A stock already
  // listed makes neither a second entry nor a second request.
  Key(VK_OEM_PLUS);  // already there
  EXPECT_EQ(sync.requests.size(), 1u);
  // Another page family takes nothing.
  view->m_nPageNumber = 333;
  view->GetPageRoot()->m_nStockId = 1;
  Key(VK_ADD);
  EXPECT_EQ(ReadBoardFileIds(kUserBoardClass, "自选股").size(), 1u);
  // The opener is a local of this test, so the global pointer to it has to go before it does.
  SetAppPageOpener(nullptr);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// Answers a file dialog by selecting path and pressing OK. The path is captured by value because
// the action runs later, when the dialog opens.
CScriptedUiRunner::ModalAction ChooseFile(const std::string& path) {
  return [path](CWnd& w) -> INT_PTR {
    dynamic_cast<CFileDialog&>(w).GetQFileDialog()->selectFile(QString::fromStdString(path));
    return IDOK;
  };
}

// A refused title brings the dialog up again, and each showing uses one queued answer: 0, abc and
// 15 make three dialogs. Nothing is written under a refused name.
TEST_F(StockViewTest, SaveAsRefusesTitlesWithoutAPageNumberSilently) {
  CScriptedUiRunner runner;
  const std::string folder = fx.Program("L2Charts").string();
  // 0 and abc keep the dialog open without a message; 15 is taken.
  for (const char* name : {"/0.CHT", "/abc.CHT", "/15.CHT"}) runner.OnNextModal(ChooseFile(folder + name));
  view->SendMessage(WM_COMMAND, 32849);
  EXPECT_EQ(runner.ModalCount(), 3);
  EXPECT_TRUE(runner.Failures().empty());
  EXPECT_EQ(view->m_nPageNumber, 15);
  EXPECT_FALSE(std::filesystem::exists(folder + "/0.CHT"));

  struct Case {
    const char* title;
    bool page;
  };
  // The title counts by the number it starts with: leading blanks, leading zeros and trailing
  // letters do no harm, so "12abc" is page 12. The number must be positive and fit an int, which
  // rules out 0, -3 and 99999999999.
  for (const Case& c : {Case{"12", true}, {"0012", true}, {"12abc", true}, {"  7", true}, {"0", false}, {"-3", false},
                        {"abc", false}, {"", false}, {"99999999999", false}})
    EXPECT_EQ(CPageFileDialog::IsPageTitle(c.title), c.page) << c.title;
}

TEST_F(StockViewTest, SaveAsRenumbersThePageAndOpenHandsTheChosenFileToThePageOpener) {
  CScriptedUiRunner runner;
  const std::string folder = fx.Program("L2Charts").string();
  // Chosen without an extension, so this also checks that .CHT is added before the page is written
  // and its path kept.
  runner.OnNextModal(ChooseFile(folder + "/707"));
  view->SendMessage(WM_COMMAND, 32849);
  EXPECT_EQ(view->m_strPagePath, folder + "/707.CHT");
  EXPECT_EQ(view->m_nPageNumber, 707);
  EXPECT_TRUE(std::filesystem::exists(folder + "/707.CHT"));

  // A page without a path asks for one before saving; with one it saves without asking.
  view->m_strPagePath.clear();
  runner.OnNextModal(ChooseFile(folder + "/708"));
  view->SendMessage(WM_COMMAND, 32848);
  EXPECT_TRUE(std::filesystem::exists(folder + "/708.CHT"));
  view->SendMessage(WM_COMMAND, 32848);
  // The two dialogs are those for 707 and 708. The second save asked for nothing, as the first had
  // given the page its path.
  EXPECT_EQ(runner.ModalCount(), 2);
  // A page made by 新建 is saved to the new-page file without asking.
  view->m_nPageNumber = 0;
  view->SendMessage(WM_COMMAND, 32846);
  view->SendMessage(WM_COMMAND, 32848);
  EXPECT_EQ(runner.ModalCount(), 2);
  EXPECT_TRUE(std::filesystem::exists(NativePath(ProgramFile("L2Charts\\NewFile.CHT"))));

  runner.OnNextModal(ChooseFile(folder + "/707.CHT"));
  view->SendMessage(WM_COMMAND, 32847);
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0].path, folder + "/707.CHT");
  // The chosen path is passed on unchanged, with kind 0 and, in contrast to the stock pages, not
  // rebuilt from a page number.
  EXPECT_EQ(services.opened[0].kind, 0);

  // A file the opener refuses is reported.
  services.result = -1;
  std::string told;
  // Answers are used in the order they are queued: this one chooses the file, the next meets the
  // message box that the refusal brings up.
  runner.OnNextModal(ChooseFile(folder + "/707.CHT"));
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    told = dynamic_cast<CMessageBox&>(w).GetText();
    return IDOK;
  });
  view->SendMessage(WM_COMMAND, 32847);
  EXPECT_EQ(told, "文件格式错误");
  EXPECT_TRUE(runner.Failures().empty());
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// Queued events wait for the message loop. A positive target is a panel's window id and a negative
// one a page number; the second field is the action, and 0 means none.
TEST_F(StockViewTest, QueuedWindowEventsRunInOnePassToPanelsThatFollowAndToPages) {
  CBlockWnd* follower = view->GetPageRoot()->FindBlockByKey(2);
  CBlockWnd* fixed = view->GetPageRoot()->FindBlockByKey(1);
  ASSERT_NE(follower, nullptr);
  ASSERT_NE(fixed, nullptr);
  follower->m_nFollowFlags = 1;
  fixed->m_nFollowFlags = 0;
  const CBoard board;
  ProgramChartPeriod() = {2, false};
  view->QueueWndEvent({1, 1, 2, 0, 0, ""}, 600000, board);
  view->QueueWndEvent({1, 1, 1, 0, 0, ""}, 600000, board);
  // Page 499 stands for the stock's analysis page and is resolved when the event runs: the
  // intraday period 2 gives page 444, a day period gives 455.
  view->QueueWndEvent({1, 1, -499, 0, 0, ""}, 600000, board);
  view->QueueWndEvent({1, 0, -333, 0, 0, ""}, 600000, board);  // no action: opens nothing
  view->QueueWndEvent({1, 1, 99, 0, 0, ""}, 600000, board);    // a window id that is gone
  // Nothing has run yet; the Pump below empties the queue. Of the five events one reaches the
  // follower and one opens a page, while the fixed panel, the empty action and the missing window
  // change nothing.
  EXPECT_EQ(view->m_eventQueue.size(), 5u);
  uitest::Pump();
  EXPECT_TRUE(view->m_eventQueue.empty());
  EXPECT_EQ(follower->m_nStockId, 600000);
  EXPECT_NE(fixed->m_nStockId, 600000);
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0].path, StockPagePath(600000, 444));
  EXPECT_EQ(services.opened[0].kind, 1);
  // The analysis page of a day period is the K-line page, and the period settles on daily.
  ProgramChartPeriod() = {6, false};
  view->QueueWndEvent({1, 2, -499, 0, 0, ""}, 600000, board);
  uitest::Pump();
  ASSERT_EQ(services.opened.size(), 2u);
  EXPECT_EQ(services.opened[1].path, StockPagePath(600000, 455));
  // The kind passed on is the event's action: 2 here, 1 for the opening before.
  EXPECT_EQ(services.opened[1].kind, 2);
  EXPECT_EQ(ProgramChartPeriod().period, 4);
  EXPECT_TRUE(ProgramChartPeriod().kLine);
  // Only pages 400 to 499 lie under the stock's chart folder.
  constexpr std::int32_t kShenzhenShare = 1000001;
  view->QueueWndEvent({1, 1, -222, 0, 0, ""}, kShenzhenShare, board);
  view->QueueWndEvent({1, 1, -405, 0, 0, ""}, kShenzhenShare, board);
  uitest::Pump();
  ASSERT_EQ(services.opened.size(), 4u);
  EXPECT_EQ(services.opened[2].path, ProgramFile("L2Charts\\222.CHT"));
  EXPECT_EQ(services.opened[3].path, ProgramFile("L2Charts\\" + GetChartFolder(kShenzhenShare) + "\\405.CHT"));
  // The chart period is shared by the whole process, so it goes back to its default for the tests
  // that follow.
  ProgramChartPeriod() = {};
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// Answers the next dialog after a look at it: its grab goes to /tmp/nav/<name>.png.
CScriptedUiRunner::ModalAction Look(const std::string& name, std::function<INT_PTR(CDialog&)> answer) {
  // Both arguments are copied because the action runs after Look has returned. The grab comes
  // before the answer, so the picture shows the dialog as it opened.
  return [name, answer](CWnd& w) -> INT_PTR {
    auto& dialog = dynamic_cast<CDialog&>(w);
    std::filesystem::create_directories("/tmp/nav");
    GrabWindow(dialog).save(QString::fromStdString("/tmp/nav/" + name + ".png"));
    return answer(dialog);
  };
}

// Command 32836 puts the halves one above the other and 32838 side by side; the dialog's two
// choices are worded to match.
TEST_F(StockViewTest, SplittingAPanelWithContentAsksWhereTheOldContentGoes) {
  CPageNode* node = view->m_pCurrentNode;
  ASSERT_NE(node, nullptr);
  CBlockWnd* old = node->GetPanel();
  // A panel of type 0 would be split without a question.
  old->m_nType = 5;  // any panel with content
  CScriptedUiRunner runner;
  std::string question;
  runner.OnNextModal(Look("split-stacked", [&](CDialog& d) -> INT_PTR {
    question = d.GetDlgItemText(CDlgSplit::kQuestion) + "|" + d.GetDlgItemText(CDlgSplit::kFirst) + "|" +
               d.GetDlgItemText(CDlgSplit::kSecond);
    return IDCANCEL;
  }));
  view->SendMessage(WM_COMMAND, 32836);
  EXPECT_EQ(question, "原窗口内容放在分割后的上面还是下面？|上面(&U)|下面(&B)");
  EXPECT_TRUE(node->IsLeaf());  // cancelled: not split

  runner.OnNextModal(Look("split-side-by-side", [&](CDialog& d) -> INT_PTR {
    question = d.GetDlgItemText(CDlgSplit::kFirst) + "|" + d.GetDlgItemText(CDlgSplit::kSecond);
    d.SendMessage(WM_COMMAND, CDlgSplit::kSecond);
    return IDCANCEL;  // the button already ended the dialog with OK
  }));
  view->SendMessage(WM_COMMAND, 32838);
  EXPECT_EQ(question, "左边(&L)|右边(&R)");
  ASSERT_FALSE(node->IsLeaf());
  // The second choice is the right half. The old panel itself moves there, the same object and not
  // a copy, and the left half gets a new plain panel.
  EXPECT_EQ(node->GetRight()->GetPanel(), old);
  EXPECT_EQ(node->GetLeft()->GetPanel()->m_nType, 0);
  EXPECT_TRUE(runner.Failures().empty());
}

// Margins are read from the page file: ones that reach past the view draw the inner level
// within it instead of asking for a bitmap of their size.
TEST_F(StockViewTest, MarginsReachingPastTheViewKeepTheInnerLevelInsideIt) {
  // Style 1 is the two-level background, the one with an inner level that the margins place.
  view->m_nBkStyle = 1;
  // The cases cover margins that are far too large in both directions, a mix of a small and a huge
  // one, and INT_MIN, which overflows an int when it is negated or doubled.
  for (const std::array<int, 4> margins : {std::array<int, 4>{-1000000000, -1000000000, -1000000000, -1000000000},
                                           std::array<int, 4>{-20, 0, 0, -2000000000},
                                           std::array<int, 4>{2000000000, 0, 0, 0},
                                           std::array<int, 4>{0, INT_MIN, INT_MIN, 0}}) {
    std::copy(margins.begin(), margins.end(), std::begin(view->m_bkMargins));
    view->LoadBackgroundImages(1);  // a bitmap of their size would end the process
    view->UpdateWindow();
  }
}

// New margins stay in memory until the page is next saved, while a new style is written to the
// page file at once, together with margins still waiting.
TEST_F(StockViewTest, TheBackgroundDialogTakesMarginsAndRedrawsOnlyForANewStyle) {
  CScriptedUiRunner runner;
  // The file's write time shows whether the dialog caused a save.
  const auto written = [&] { return std::filesystem::last_write_time(view->m_strPagePath); };
  const auto before = written();
  std::vector<std::string> shownIds;
  runner.OnNextModal(Look("background", [&](CDialog& d) -> INT_PTR {
    // Taken while the dialog is open: the panels show their window ids for that time, and the flag
    // is 0 again afterwards.
    shownIds.push_back(std::to_string(view->m_bShowWndIds));
    EXPECT_EQ(d.IsDlgButtonChecked(CDlgSetBkStyle::kLevel1), BST_CHECKED);
    EXPECT_EQ(d.GetDlgItemInt(CDlgSetBkStyle::kLeft), 10u);
    d.SetDlgItemInt(CDlgSetBkStyle::kLeft, 24);
    d.SetDlgItemInt(CDlgSetBkStyle::kBottom, 6);
    // Runs the dialog's own OK handler, which takes over the fields.
    d.SendMessage(WM_COMMAND, IDOK);
    return IDOK;
  }));
  view->SendMessage(WM_COMMAND, 32990);
  EXPECT_EQ(view->m_bkMargins[0], 24);
  EXPECT_EQ(view->m_bkMargins[3], 6);
  EXPECT_EQ(view->m_nBkStyle, 0);
  EXPECT_EQ(written(), before);  // margins alone wait for the next save
  EXPECT_EQ(view->m_bShowWndIds, 0);

  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = dynamic_cast<CDialog&>(w);
    d.CheckRadioButton(CDlgSetBkStyle::kLevel2, CDlgSetBkStyle::kLevel1, CDlgSetBkStyle::kLevel2);
    d.SendMessage(WM_COMMAND, IDOK);
    return IDOK;
  });
  view->SendMessage(WM_COMMAND, 32990);
  EXPECT_EQ(view->m_nBkStyle, 1);
  // A second view reads the file afresh, so the checks below see what was saved and not what the
  // first view holds in memory. The 24 from the first dialog has now reached the file too.
  auto* reread = new CStockView;  // a view deletes itself when its window goes
  ASSERT_TRUE(reread->CreateEx(0, nullptr, "page", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
  ASSERT_EQ(reread->LoadPage(view->m_strPagePath, 0, nullptr, nullptr), 0);
  EXPECT_EQ(reread->m_nBkStyle, 1);
  EXPECT_EQ(reread->m_bkMargins[0], 24);
  reread->DestroyWindow();
  EXPECT_EQ(shownIds, (std::vector<std::string>{"1"}));
  EXPECT_TRUE(runner.Failures().empty());
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// Queues an answer to the next message box that keeps its text.
void AnswerMessage(CScriptedUiRunner& runner, std::vector<std::string>& told) {
  // The text is read while the box is open and goes to the caller's vector, which must outlive the
  // box. Queue it just before the command that raises the message, since answers are used in
  // order; this also works from inside another dialog's answer.
  runner.OnNextModal([&told](CWnd& w) -> INT_PTR {
    told.push_back(dynamic_cast<CMessageBox&>(w).GetText());
    return IDOK;
  });
}

CComboBox& Combo(CDialog& d, UINT id) { return *dynamic_cast<CComboBox*>(d.GetDlgItem(static_cast<int>(id))); }
CListCtrl& List(CDialog& d, UINT id) { return *dynamic_cast<CListCtrl*>(d.GetDlgItem(static_cast<int>(id))); }

// Selecting an entry from code sends no CBN_SELCHANGE, so the notification is sent by hand.
// Without it the dialog would not refresh the controls that depend on this combo.
void Choose(CDialog& d, UINT comboId, const std::string& text) {
  CComboBox& combo = Combo(d, comboId);
  combo.SelectString(-1, text);
  d.SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
}

// Returns one row's cells in column order, so a whole row can be compared at once.
std::vector<std::string> RowTexts(CListCtrl& list, int row) {
  std::vector<std::string> texts;
  for (int c = 0; c < list.GetColumnCount(); ++c) texts.push_back(list.GetItemText(row, c));
  return texts;
}

TEST_F(StockViewTest, TheWindowEventEditorChecksTheChoiceAndKeepsItOnlyOnOk) {
  // The page list goes by file names, so the content "x" is enough. Page 444 comes from SetUp.
  for (const char* name : {"201.CHT", "0.CHT", "abc.CHT"}) AppFixture::WriteFile(fx.Program("L2Charts") / name, "x");
  CBlockWnd* edited = view->m_pActivePanel;
  ASSERT_NE(edited, nullptr);
  // The page has windows 1 and 2, so this picks the one that is not being edited.
  CBlockWnd* other = view->GetPageRoot()->FindBlockByKey(edited->m_nWndId == 1 ? 2 : 1);
  ASSERT_NE(other, nullptr);
  other->m_nFollowFlags = 1;
  // Events this panel offers and the actions for each: event 1, the double click, has actions 1
  // and 2; event 2, the change of the current item, has action 1.
  edited->m_eventCaps = {{1, 2, {1, 2}}, {2, 1, {1}}};
  // Key 7 is not among the offered events, so the editor drops that record when it opens.
  edited->m_events = {{7, 1, other->m_nWndId, 0, 0, ""}, {1, 1, other->m_nWndId, 0, 0, ""}};
  const std::string otherId = std::to_string(other->m_nWndId);

  CScriptedUiRunner runner;
  std::vector<std::string> told;
  std::vector<std::string> firstRow;
  int pages = 0;
  runner.OnNextModal(Look("window-events", [&](CDialog& d) -> INT_PTR {
    CListCtrl& list = List(d, CDlgWndEvent::kList);
    EXPECT_EQ(list.GetItemCount(), 1);  // the record with event key 7 is gone
    firstRow = RowTexts(list, 0);
    pages = Combo(d, CDlgWndEvent::kTargetPage).GetCount();
    AnswerMessage(runner, told);
    d.SendMessage(WM_COMMAND, CDlgWndEvent::kModify);  // unchanged: exists
    Choose(d, CDlgWndEvent::kEvent, "当前项改变");
    EXPECT_FALSE(d.GetDlgItem(CDlgWndEvent::kNewPage)->IsWindowEnabled());
    EXPECT_EQ(d.IsDlgButtonChecked(CDlgWndEvent::kInPage), BST_CHECKED);
    // Checks the button from code although it is disabled, so that Add has to refuse the choice by
    // itself.
    d.CheckRadioButton(CDlgWndEvent::kInPage, CDlgWndEvent::kNewPage, CDlgWndEvent::kNewPage);
    AnswerMessage(runner, told);
    d.SendMessage(WM_COMMAND, CDlgWndEvent::kAdd);  // a new page for 当前项改变
    Choose(d, CDlgWndEvent::kEvent, "鼠标双击");
    Choose(d, CDlgWndEvent::kAction, "设置股票");
    d.CheckRadioButton(CDlgWndEvent::kInPage, CDlgWndEvent::kNewPage, CDlgWndEvent::kNewPage);
    Combo(d, CDlgWndEvent::kTargetPage).SelectString(-1, "201");
    d.SendMessage(WM_COMMAND, CDlgWndEvent::kAdd);
    EXPECT_EQ(RowTexts(list, 1), (std::vector<std::string>{"鼠标双击", "设置股票", "新页面", "201"}));
    d.SendMessage(WM_COMMAND, IDOK);
    return IDOK;
  }));
  // Runs the whole dialog: the command returns after the answer above has finished, so its results
  // can be checked here.
  view->SendMessage(WM_COMMAND, 33506);
  EXPECT_EQ(firstRow, (std::vector<std::string>{"鼠标双击", "设置股票", "本页面区域", otherId}));
  EXPECT_EQ(pages, 2);  // 201 and 444; not 0 or abc
  EXPECT_EQ(told, (std::vector<std::string>{"事件已经存在", "请选择本页面区域"}));
  ASSERT_EQ(edited->m_events.size(), 2u);
  // The new page 201 is stored as a negative target, while the record before it keeps a window id.
  EXPECT_EQ(edited->m_events[1].target, -201);
  EXPECT_EQ(view->m_bShowWndIds, 0);

  // Cancel puts the list back as it was.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    w.SendMessage(WM_COMMAND, CDlgWndEvent::kDelete);
    return IDCANCEL;
  });
  view->SendMessage(WM_COMMAND, 33506);
  EXPECT_EQ(edited->m_events.size(), 2u);
  EXPECT_TRUE(runner.Failures().empty());
}

// Each modifier is put in front of the name so far: 7 = 1 + 2 + 4 gives Ctrl+F12, then
// Alt+Ctrl+F12, then Shift+Alt+Ctrl+F12. A key past F12 has no name.
TEST(KeyBindingNames, ModifiersGoInFrontCtrlFirst) {
  EXPECT_EQ(KeyBindingName(VK_F5, 0), "F5");
  EXPECT_EQ(KeyBindingName(VK_F1, 2), "Alt+F1");
  EXPECT_EQ(KeyBindingName(VK_F12, 7), "Shift+Alt+Ctrl+F12");
  EXPECT_EQ(KeyBindingName(VK_F12 + 1, 0), "");
}

// The dialog edits the live lists while it is open, so Cancel has to restore them, and the files
// are written on OK alone.
TEST_F(StockViewTest, TheKeyEditorRefusesATakenKeyAndCancelPutsBothListsBackUnwritten) {
  AppFixture::WriteFile(fx.Program("L2Charts/201.CHT"), "x");
  CKeyboardItem system;
  system.event = {3, 0, -444, static_cast<int>(VK_F5), 1, ""};
  CKeyboardItem broken;
  // The key after F12 has no name, so the editor leaves this record out of its rows.
  broken.event = {3, 0, -444, static_cast<int>(VK_F12) + 1, 0, ""};
  KeyBindings() = {system, broken};
  CWndEventArray& page = view->GetPageRoot()->m_pageEvents;
  // The first record opens page 201. The second has a positive target, which is no page, and is
  // dropped on opening as well.
  page = {{3, 0, -201, static_cast<int>(VK_F2), 0, "甲"}, {3, 0, 5, static_cast<int>(VK_F3), 0, ""}};
  // A copy, because page refers to the live list that the dialog changes.
  const CWndEventArray pageBefore = page;
  // Both files are written before the dialog opens, so the comparisons below have exact content to
  // go by.
  SaveKeyBindings();
  view->SavePage(view->m_strPagePath);
  const std::string keyFile = AppFixture::ReadFile(NativePath(KeyBindingsPath()));
  const std::string pageFile = AppFixture::ReadFile(NativePath(view->m_strPagePath));

  CScriptedUiRunner runner;
  std::vector<std::string> told;
  std::vector<std::vector<std::string>> rows;
  runner.OnNextModal(Look("key-events", [&](CDialog& d) -> INT_PTR {
    CListCtrl& list = List(d, CDlgKeyEventEditor::kList);
    for (int r = 0; r < list.GetItemCount(); ++r) rows.push_back(RowTexts(list, r));
    // Ctrl+F5 as a page key: the system key has it.
    Combo(d, CDlgKeyEventEditor::kKey).SelectString(-1, "F5");
    d.CheckDlgButton(CDlgKeyEventEditor::kCtrl, BST_CHECKED);
    d.CheckRadioButton(CDlgKeyEventEditor::kPageKey, CDlgKeyEventEditor::kSystemKey, CDlgKeyEventEditor::kPageKey);
    AnswerMessage(runner, told);
    d.SendMessage(WM_COMMAND, CDlgKeyEventEditor::kAdd);
    // A system key for all three modifiers and F6 with a target stock goes after the system rows.
    Combo(d, CDlgKeyEventEditor::kKey).SelectString(-1, "F6");
    // Ctrl is still checked from the refused attempt, so adding these two makes all three
    // modifiers.
    d.CheckDlgButton(CDlgKeyEventEditor::kAlt, BST_CHECKED);
    d.CheckDlgButton(CDlgKeyEventEditor::kShift, BST_CHECKED);
    d.CheckRadioButton(CDlgKeyEventEditor::kPageKey, CDlgKeyEventEditor::kSystemKey, CDlgKeyEventEditor::kSystemKey);
    d.CheckDlgButton(CDlgKeyEventEditor::kStockCheck, BST_CHECKED);
    Combo(d, CDlgKeyEventEditor::kStock).SelectString(-1, "深证成指");
    Combo(d, CDlgKeyEventEditor::kTargetPage).SelectString(-1, "444");
    d.SendMessage(WM_COMMAND, CDlgKeyEventEditor::kAdd);
    // The new row stands at 1, behind the other system key, which moves the page key down to row
    // 2.
    EXPECT_EQ(RowTexts(list, 1), (std::vector<std::string>{"系统键", "Shift+Alt+Ctrl+F6", "444"}));
    // The page key keeps its own key when modified; its menu name changes.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(d.GetDlgItemText(CDlgKeyEventEditor::kMenuName), "甲");
    d.SetDlgItemText(CDlgKeyEventEditor::kMenuName, "乙");
    d.SendMessage(WM_COMMAND, CDlgKeyEventEditor::kModify);
    // Already changed before the dialog ends: Ctrl+F5 and the new key are in the list, and the
    // broken record is not.
    EXPECT_EQ(KeyBindings().size(), 2u);
    EXPECT_EQ(KeyBindings()[1].stockId, 1399001);
    return IDCANCEL;
  }));
  view->SendMessage(WM_COMMAND, 33507);
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"系统键", "Ctrl+F5", "444"}, {"本页面响应键", "F2", "201"}}));
  EXPECT_EQ(told, (std::vector<std::string>{"键盘事件已经存在"}));
  // Cancelled: both lists are back as they were, the records dropped on opening too, and neither
  // file was written.
  ASSERT_EQ(KeyBindings().size(), 2u);
  // The size was 2 during the edit as well, so it is this key that proves the old list is back.
  EXPECT_EQ(KeyBindings()[1].event.reserved1, static_cast<int>(VK_F12) + 1);
  ASSERT_EQ(page.size(), pageBefore.size());
  for (std::size_t i = 0; i < page.size(); ++i) {
    EXPECT_EQ(page[i].target, pageBefore[i].target);
    EXPECT_EQ(page[i].reserved1, pageBefore[i].reserved1);
    EXPECT_EQ(page[i].text, pageBefore[i].text);
  }
  EXPECT_EQ(AppFixture::ReadFile(NativePath(KeyBindingsPath())), keyFile);
  EXPECT_EQ(AppFixture::ReadFile(NativePath(view->m_strPagePath)), pageFile);

  // OK writes both files.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = dynamic_cast<CDialog&>(w);
    Combo(d, CDlgKeyEventEditor::kKey).SelectString(-1, "F9");
    d.CheckRadioButton(CDlgKeyEventEditor::kPageKey, CDlgKeyEventEditor::kSystemKey, CDlgKeyEventEditor::kPageKey);
    Combo(d, CDlgKeyEventEditor::kTargetPage).SelectString(-1, "201");
    d.SendMessage(WM_COMMAND, CDlgKeyEventEditor::kAdd);
    return IDOK;
  });
  view->SendMessage(WM_COMMAND, 33507);
  // F2 and the new F9. The F3 record with the window target was dropped on opening, and OK makes
  // that final.
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[1].reserved1, static_cast<int>(VK_F9));
  EXPECT_NE(AppFixture::ReadFile(NativePath(KeyBindingsPath())), keyFile);  // the broken record is gone
  EXPECT_NE(AppFixture::ReadFile(NativePath(view->m_strPagePath)), pageFile);
  EXPECT_TRUE(runner.Failures().empty());
}

}  // namespace
}  // namespace quotarium::test
