// Pages in child frames of a main frame: the frame's shape, activation, the system commands and
// the page history with the menu bar's buttons.
#include <gtest/gtest.h>

#include "app/pages/frame/ChildFrame.h"
#include "app/pages/frame/PageHistory.h"
#include "app/pages/tree/PageServices.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/NewMenuBar.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "tests/app/pages/PageFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace quotarium::test {
namespace {

using namespace cht;

// One resource id serves the main frame and both document templates, so the string and menu under
// it must be registered before LoadFrame runs.
constexpr UINT kPageTemplate = 7130;

// The main frame's side of the pages, recorded.
class RecordingServices : public IPageServices {
 public:
  void HidePagePopups() override { ++hides; }
  void HidePriceQueryBar() override { ++queryBarHides; }
  void SetActiveBarItem(int page) override { tabs.push_back(page); }
  // The comma operator counts the question first and then returns confirm, so a test answers by
  // setting that field; the default false means cancel.
  bool ConfirmClose(CWnd*) override { return ++asks, confirm; }
  int hides = 0, queryBarHides = 0, asks = 0;
  bool confirm = false;
  std::vector<int> tabs;
};

// OnSysCommand records the command without calling the base class, so a forwarded SC_CLOSE or
// SC_MINIMIZE leaves the window as it is and the test can go on.
class MainFrame : public CMDIFrameWnd {
 public:
  std::vector<UINT> sysCommands;
  void OnSysCommand(UINT id, LPARAM) override { sysCommands.push_back(id); }
};

// A view of a report page: Esc closes its frame.
class ReportView : public CStockBaseView {};

class ChildFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The services live in the fixture, so TearDown has to clear this pointer before they are
    // destroyed.
    SetPageServices(&services);
    RegisterStringResource(kPageTemplate, "\nPage\nPage\n(*.CHT)\n.CHT");
    RegisterMenuResource(kPageTemplate, [](CMenu&) {});
    frame = new MainFrame;
    ASSERT_TRUE(frame->LoadFrame(kPageTemplate, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    frame->MoveWindow(0, 0, 900, 600);
    frame->ShowWindow(SW_SHOW);
    // The two templates differ only in the view class, which lets the Esc test compare page and
    // report frames under otherwise equal conditions.
    pages.reset(MakeDocTemplate<CStockDoc, CChildFrame, CStockView>(kPageTemplate));
    reports.reset(MakeDocTemplate<CStockDoc, CChildFrame, ReportView>(kPageTemplate));
  }
  void TearDown() override {
    // Documents close while the main frame and the services still exist, because their child
    // frames live inside that frame.
    pages->CloseAllDocuments(TRUE);
    reports->CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    SetPageServices(nullptr);
  }
  // Opens a page in a new child frame, as the application's page opening does.
  CChildFrame* Open(CDocTemplate& t, int number, const std::string& page) {
    CDocument* doc = t.OpenDocumentFile("");
    auto* view = dynamic_cast<CStockBaseView*>(doc->GetViews()[0]);
    auto* child = dynamic_cast<CChildFrame*>(view->GetParentFrame());
    // The number is set before the MDIActivate below, so that activation already sees it; it also
    // names the file, e.g. 111 gives L2Charts/111.CHT.
    child->m_nPageNumber = number;
    const std::string name = "L2Charts/" + std::to_string(number) + ".CHT";
    AppFixture::WriteFile(fx.Program(name), page);
    // EXPECT rather than ASSERT, since GoogleTest's fatal assertions need a function returning
    // void.
    EXPECT_EQ(view->LoadPage(fx.Program(name).string(), 0, nullptr, nullptr), 0);
    child->MDIActivate();
    return child;
  }
  static CStockBaseView* ViewOf(CChildFrame* f) { return dynamic_cast<CStockBaseView*>(f->GetActiveView()); }

  AppFixture fx;
  CWinApp app;
  RecordingServices services;
  MainFrame* frame = nullptr;
  std::unique_ptr<CDocTemplate> pages, reports;
};

// A valid page with a vertical split: a plain panel with window id 1 beside a type 48 panel with
// window id 2.
const std::string kTwoPanels = Fixed(2002) + Header(0) + Split(true, 1, 1) + Leaf(0, 1) + Leaf(48, 2);

TEST_F(ChildFrameTest, CaptionlessMaximisedFramesTellTheirPagesAboutActivation) {
  CChildFrame* a = Open(*pages, 111, kTwoPanels);
  EXPECT_FALSE(a->GetStyle() & WS_CAPTION);
  EXPECT_FALSE(a->GetStyle() & WS_SYSMENU);
  EXPECT_TRUE(a->IsZoomed());
  EXPECT_EQ(ViewOf(a)->m_bPageActive, 1);
  // Two entries move the current position past 0, so the later return to 0 is a visible change.
  // The final size of 2 shows that the return drops no entries.
  PageHistory().Add("x", 0, nullptr, nullptr);
  PageHistory().Add("y", 0, nullptr, nullptr);
  ASSERT_GT(PageHistory().GetCurrent(), 0);
  CChildFrame* b = Open(*pages, 222, kTwoPanels);
  EXPECT_EQ(ViewOf(a)->m_bPageActive, 0);
  EXPECT_EQ(ViewOf(b)->m_bPageActive, 1);
  // Only a lower bound, as opening a frame may activate it more than once; the plain switch back
  // to the first frame must add exactly one.
  EXPECT_GE(services.hides, 1);
  // Back to the start page: its tab is highlighted and the history returns to its first entry.
  const int hides = services.hides;
  a->MDIActivate();
  EXPECT_EQ(ViewOf(a)->m_bPageActive, 1);
  EXPECT_EQ(ViewOf(b)->m_bPageActive, 0);
  EXPECT_EQ(services.hides, hides + 1);
  EXPECT_EQ(services.tabs.back(), 111);
  EXPECT_EQ(PageHistory().GetCurrent(), 0);
  EXPECT_EQ(PageHistory().GetEntries().size(), 2u);
}

TEST_F(ChildFrameTest, SystemCommandsGoToTheMainWindowAfterTheCloseOption) {
  CChildFrame* a = Open(*pages, 301, kTwoPanels);
  a->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
  // Windows uses the low four bits of the WM_SYSCOMMAND parameter itself, so they must be masked
  // off: 0xF122 has to arrive as SC_RESTORE, 0xF120.
  a->SendMessage(WM_SYSCOMMAND, SC_RESTORE + 2);
  // chkOnece 0: the close-option dialog is asked; cancelling keeps everything open.
  a->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_EQ(services.asks, 1);
  uitest::Pump();
  // Comparing the whole list also proves that the cancelled close forwarded nothing.
  EXPECT_EQ(frame->sysCommands, (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE}));
  services.confirm = true;
  a->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  uitest::Pump();
  // One hide after two close requests: the cancelled one must not count.
  EXPECT_EQ(services.queryBarHides, 1);
  EXPECT_EQ(frame->sysCommands.back(), SC_CLOSE);
  // The document survives even a confirmed close, because the child frame passes the command on
  // and the main frame here only records it.
  EXPECT_EQ(pages->GetDocuments().size(), 1u);
}

TEST_F(ChildFrameTest, EscapeClosesReportFramesButNotPageFrames) {
  CChildFrame* page = Open(*pages, 302, kTwoPanels);
  // The key message is handed straight to PreTranslateMessage, so the test needs neither keyboard
  // focus nor a queued key.
  MSG esc{page->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  page->PreTranslateMessage(&esc);
  uitest::Pump();
  EXPECT_EQ(pages->GetDocuments().size(), 1u);
  CChildFrame* report = Open(*reports, 303, kTwoPanels);
  esc.hwnd = report->GetSafeHwnd();
  report->PreTranslateMessage(&esc);
  // The wait ends once the document is gone, so the close need not be complete when
  // PreTranslateMessage returns.
  uitest::Pump([&] { return reports->GetDocuments().empty(); });
  EXPECT_TRUE(reports->GetDocuments().empty());
}

TEST_F(ChildFrameTest, HistoryDropsWhatFollowsTheCurrentPageAndKeepsTheButtonsTrue) {
  CNewMenuBar bar;
  ASSERT_TRUE(bar.CreateBar(frame, WS_CHILD | WS_VISIBLE, AFX_IDW_MENUBAR));
  const NewMenuBarButton buttons[] = {{"后退", kHistoryBackButton, 0, 0}, {"前进", kHistoryForwardButton, 0, 0}};
  bar.AddButtons(buttons, 2);
  // A local history, separate from the shared PageHistory(), starts empty. Declared after the bar,
  // it is destroyed first and its bar pointer stays valid throughout.
  CPageHistory history;
  std::string path;
  int key = 0, first = 0;
  CBoard board;
  EXPECT_FALSE(history.Back(path, key, first, board));  // an empty history opens nothing
  EXPECT_FALSE(history.Forward(path, key, first, board));
  history.SetMenuBar(&bar);
  CBoard hs;
  hs.SetSystemType(1);
  const int stocks[] = {600000, 600001};
  history.Add("A", 1, nullptr, nullptr);
  history.Add("B", 2, stocks, &hs);
  history.Add("C", 3, nullptr, nullptr);
  EXPECT_EQ(bar.GetBtnStatus(kHistoryForwardButton), kButtonDisabled);
  // From C at index 2 this steps to B at index 1, and the outputs take B's first stock and board.
  ASSERT_TRUE(history.Back(path, key, first, board));
  EXPECT_EQ(path, "B");
  EXPECT_EQ(first, 600000);
  EXPECT_EQ(board.boardName, hs.boardName);
  EXPECT_EQ(bar.GetBtnStatus(kHistoryForwardButton), kButtonEnabled);
  ASSERT_TRUE(history.Back(path, key, first, board));
  EXPECT_EQ(path, "A");
  EXPECT_EQ(bar.GetBtnStatus(kHistoryBackButton), kButtonDisabled);
  // At index 0 Back still returns true and delivers A again; false is expected only from an empty
  // history.
  ASSERT_TRUE(history.Back(path, key, first, board));  // the first entry stays current
  EXPECT_EQ(path, "A");
  // A was added without a board, so the board name left by B must have been cleared.
  EXPECT_TRUE(board.boardName.empty());
  // Adding at index 0 drops B and C, which leaves A and D with D current at index 1.
  history.Add("D", 4, nullptr, nullptr);
  ASSERT_EQ(history.GetEntries().size(), 2u);
  EXPECT_EQ(history.GetEntries()[1].pagePath, "D");
  EXPECT_EQ(history.GetCurrent(), 1);
  EXPECT_EQ(bar.GetBtnStatus(kHistoryBackButton), kButtonEnabled);
  EXPECT_EQ(bar.GetBtnStatus(kHistoryForwardButton), kButtonDisabled);
  ASSERT_TRUE(history.Forward(path, key, first, board));  // the last entry stays current
  EXPECT_EQ(path, "D");
  bar.DestroyWindow();
}

}  // namespace
}  // namespace quotarium::test
