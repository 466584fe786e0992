/*
 * Drives the MFC-style window layer (frames, documents, menus, docking, resources) through real Qt
 * widgets and checks what results. Most cases use a fixture that registers resources, builds a
 * main frame and hands a document template to the application. Command handlers at view, frame and
 * application level append a word to one shared log, so comparing the log shows which handler ran
 * and in what order. Menus and modal loops block, so their answers must be scripted or put on a
 * timer before the call that opens them. The later cases build their own windows and need no
 * documents.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/Dc.h"
#include "platform/ui/DockContext.h"
#include "platform/ui/Document.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// The ids differ in who handles them: the view, the main frame, the application, both view and
// application, or nobody. The tests read the routing order and the greying of menu items from
// these differences.
constexpr UINT kViewCmd = 32001;
constexpr UINT kFrameCmd = 32002;
constexpr UINT kAppCmd = 32003;
constexpr UINT kGrayCmd = 32004;
constexpr UINT kCheckCmd = 32005;
constexpr UINT kNoHandlerCmd = 32006;
constexpr UINT kBothCmd = 32007;
constexpr UINT kAccelCmd = 32008;
constexpr UINT kPageTemplate = 7129;

// Global, so it outlives each fixture; SetUp clears it, or words from one test would count in the
// next.
std::vector<std::string> g_log;

class TestApp : public CWinApp {
 public:
  // The view handles kBothCmd as well, with another word, so the log shows which of the two
  // handlers was reached.
  TestApp() {
    OnCommandId(kAppCmd, [] { g_log.push_back("app"); });
    OnCommandId(kBothCmd, [] { g_log.push_back("app both"); });
  }
};

class PageDoc : public CDocument {};

class PageView : public CView {
 public:
  // kGrayCmd has a handler that logs although its update handler disables it, so a disabled
  // command that got through would leave "gray ran" behind. kCheckCmd needs its empty handler
  // because an item without a handler is greyed by the update pass.
  PageView() {
    OnCommandId(kViewCmd, [] { g_log.push_back("view"); });
    OnCommandId(kBothCmd, [] { g_log.push_back("view both"); });
    OnUpdateCommandUI(kGrayCmd, [](CCmdUI* ui) { ui->Enable(FALSE); });
    OnCommandId(kGrayCmd, [] { g_log.push_back("gray ran"); });
    OnUpdateCommandUI(kCheckCmd, [](CCmdUI* ui) { ui->SetCheck(1); });
    OnCommandId(kCheckCmd, [] {});
  }
  // Fills the whole client area with one colour, so the pixel test can sample the centre of the
  // view without caring about layout.
  void OnDraw(CDC* dc) override {
    CRect rc;
    GetClientRect(&rc);
    dc->FillSolidRect(&rc, RGB(0, 0, 0));
  }
  int draws = 0;
};

// Caption-less page frames, always maximised.
class PageFrame : public CMDIChildWnd {
 public:
  // Runs before the window exists, so the child is born maximised, without a caption or a sunken
  // edge. Those would take space from its client area, and the tests expect that area to match the
  // MDI client exactly.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    cs.style &= ~(WS_CAPTION | WS_SYSMENU);
    cs.style |= WS_MAXIMIZE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
  }
  // Drops the requested show command, so activation cannot restore the child to a smaller size.
  void ActivateFrame(int) override { CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED); }
  // Records the flag before passing the call on. The last entry is therefore the newest state, and
  // the length tells how many notices the frame has received.
  void OnMDIActivate(BOOL activate, CWnd* a, CWnd* d) override {
    activations.push_back(activate);
    CMDIChildWnd::OnMDIActivate(activate, a, d);
  }
  std::vector<BOOL> activations;
};

class MainFrame : public CMDIFrameWnd {
 public:
  MainFrame() { OnCommandId(kFrameCmd, [] { g_log.push_back("frame"); }); }
  // The base call comes first because the status bar needs the frame as its parent; -1 passes a
  // failed creation on. RecalcLayout then makes room for the bar, which did not exist during the
  // base call.
  int OnCreate(LPCREATESTRUCT cs) override {
    if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
    status.Create(this);
    const UINT panes[] = {0, 0};
    status.SetIndicators(panes, 2);
    RecalcLayout();
    return 0;
  }
  CStatusBar status;
};

// gtest builds a new fixture for each test, so app, frame and template start afresh. SetUp must
// register the resources before LoadFrame, which looks them up by the same id.
struct Shell : ::testing::Test {
  TestApp app;
  MainFrame* frame = nullptr;
  CDocTemplate* pages = nullptr;

  void SetUp() override {
    g_log.clear();
    // Newline-separated fields in the MFC document string order: window title (empty here),
    // document name, file-new name, filter text, filter extension. The second field gives the
    // first document its title, "Stock" plus 1.
    RegisterStringResource(kPageTemplate, "\nStock\nStock\nStock Files (*.cht)\n.cht");
    RegisterMenuResource(kPageTemplate, [](CMenu& m) {
      CMenu sub;
      sub.CreatePopupMenu();
      sub.AppendMenu(MF_STRING, kViewCmd, "看图");
      sub.AppendMenu(MF_STRING, kNoHandlerCmd, "无处理");
      // Detach takes the handle away from the local sub, so the popup stays with m when sub goes
      // out of scope.
      m.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "画面");
    });
    RegisterAcceleratorResource(kPageTemplate, {{FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(kAccelCmd)}});
    frame = new MainFrame;
    frame->OnCommandId(kAccelCmd, [] { g_log.push_back("accel"); });
    // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs; it can
    // use frame because the pointer is already set.
    ASSERT_TRUE(frame->LoadFrame(kPageTemplate, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    frame->MoveWindow(0, 0, 800, 600);
    frame->ShowWindow(SW_SHOW);
    pages = MakeDocTemplate<PageDoc, PageFrame, PageView>(kPageTemplate);
    app.AddDocTemplate(pages);
  }
  void TearDown() override {
    // Documents are closed while the main frame still exists, since their child frames live inside
    // it.
    app.CloseAllDocuments(TRUE);
    // No quit for the main window's end: with no main loop running it would end every modal loop
    // and menu of the tests after this one at once.
    app.m_pMainWnd = nullptr;
    if (IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    uitest::Pump();
  }
};

TEST_F(Shell, CaptionLessMaximisedChildHoldsItsView) {
  CDocument* doc = pages->OpenDocumentFile("");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "Stock1");
  ASSERT_EQ(doc->GetViews().size(), 1u);
  CView* view = doc->GetViews()[0];
  auto* child = dynamic_cast<PageFrame*>(view->GetParentFrame());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(frame->MDIGetActive(), child);
  EXPECT_TRUE(child->IsZoomed());
  EXPECT_FALSE(child->GetStyle() & WS_CAPTION);
  CRect client, childRect, viewRect;
  frame->GetMDIClient()->GetClientRect(&client);
  child->GetClientRect(&childRect);
  view->GetClientRect(&viewRect);
  // Both are client rectangles with their origin at 0,0, so equality means equal size: the child
  // loses nothing to a border or caption.
  EXPECT_EQ(childRect, client);
  EXPECT_EQ(viewRect, client);
  // The client lies between the menu strip and the status bar.
  CRect frameRect;
  frame->GetClientRect(&frameRect);
  EXPECT_LT(client.Height(), frameRect.Height());
  EXPECT_EQ(frame->status.GetParent(), frame);
  // The view paints into the frame's picture.
  const QImage img = uitest::Grab(*frame);
  // The picture is in main frame coordinates, so the centre of the view goes through screen
  // coordinates to pick up the offset of the menu strip.
  CPoint mid(viewRect.Width() / 2, viewRect.Height() / 2);
  view->ClientToScreen(&mid);
  frame->ScreenToClient(&mid);
  EXPECT_EQ(uitest::PixelOf(img, mid.x, mid.y), RGB(0, 0, 0));
  // Resizing the main frame keeps the child filling the client.
  frame->MoveWindow(0, 0, 640, 480);
  frame->GetMDIClient()->GetClientRect(&client);
  view->GetClientRect(&viewRect);
  EXPECT_EQ(viewRect, client);
}

TEST_F(Shell, ActivationMovesBetweenChildrenAndClosingEndsTheDocument) {
  CDocument* a = pages->OpenDocumentFile("");
  CDocument* b = pages->OpenDocumentFile("");
  ASSERT_TRUE(a && b);
  auto* fa = dynamic_cast<PageFrame*>(a->GetViews()[0]->GetParentFrame());
  auto* fb = dynamic_cast<PageFrame*>(b->GetViews()[0]->GetParentFrame());
  EXPECT_EQ(frame->MDIGetActive(), fb);
  // Opening b took the activation away from a, so the newest entry of a is FALSE.
  EXPECT_EQ(fa->activations.back(), FALSE);
  fa->MDIActivate();
  EXPECT_EQ(frame->MDIGetActive(), fa);
  EXPECT_EQ(fb->activations.back(), FALSE);
  EXPECT_EQ(fa->activations.back(), TRUE);
  EXPECT_EQ(frame->GetActiveFrame()->GetActiveView(), a->GetViews()[0]);
  // SendMessage returns only after the close is handled, so the counts can be checked without
  // pumping. The frame held the only view of a, and the document goes with it.
  fa->SendMessage(WM_CLOSE);
  EXPECT_EQ(pages->GetDocuments().size(), 1u);
  EXPECT_EQ(frame->MDIGetActive(), fb);
}

// Closing the active frame activates the one under it and leaves the others alone; the keyboard
// given to the main frame goes on to the active frame's view.
TEST_F(Shell, ClosingTheActiveFrameActivatesTheNextAndTheMainFrameHandsTheKeyboardOn) {
  CDocument* a = pages->OpenDocumentFile("");
  CDocument* b = pages->OpenDocumentFile("");
  CDocument* c = pages->OpenDocumentFile("");
  ASSERT_TRUE(a && b && c);
  auto* fa = dynamic_cast<PageFrame*>(a->GetViews()[0]->GetParentFrame());
  auto* fb = dynamic_cast<PageFrame*>(b->GetViews()[0]->GetParentFrame());
  auto* fc = dynamic_cast<PageFrame*>(c->GetViews()[0]->GetParentFrame());
  ASSERT_EQ(frame->MDIGetActive(), fc);
  // A copy of the whole history, not a reference, so that any later notice to a shows up as a
  // difference.
  const std::vector<BOOL> aBefore = fa->activations;
  const std::size_t bBefore = fb->activations.size();
  fc->SendMessage(WM_CLOSE);
  EXPECT_EQ(frame->MDIGetActive(), fb);
  EXPECT_EQ(fa->activations, aBefore);  // a was not active and is not told it stops being so
  // Exactly one new notice is allowed. A FALSE followed by a TRUE would end in the right state but
  // fail here.
  ASSERT_EQ(fb->activations.size(), bBefore + 1);
  EXPECT_EQ(fb->activations.back(), TRUE);

  // Qt gives keyboard focus only within an active window, so one is set by hand; it is cleared at
  // the end so that later tests do not inherit it.
  QApplication::setActiveWindow(frame->GetWidget());
  frame->SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), b->GetViews()[0]);
  QApplication::setActiveWindow(nullptr);
}

TEST_F(Shell, ScriptedPopupSendsItsCommandThroughTheRoutingOrder) {
  CDocument* doc = pages->OpenDocumentFile("");
  CView* view = doc->GetViews()[0];
  CScriptedUiRunner ui;
  CMenu menu;
  menu.CreatePopupMenu();
  for (UINT id : {kViewCmd, kFrameCmd, kAppCmd, kBothCmd}) menu.AppendMenu(MF_STRING, id, "x");
  // Each choice is scripted before its menu opens, because TrackPopupMenu returns only once the
  // menu has been answered.
  for (UINT id : {kViewCmd, kFrameCmd, kAppCmd, kBothCmd}) {
    ui.ChooseFromNextMenu(id);
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, frame));
  }
  EXPECT_TRUE(g_log.empty());  // the command is posted, as the system does
  uitest::Pump([] { return g_log.size() >= 4; });
  // kBothCmd leaves only "view both": the view is asked before the application, and the first
  // handler found ends the routing.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view", "frame", "app", "view both"}));
  EXPECT_TRUE(ui.Failures().empty());
  // With TPM_RETURNCMD nothing is sent.
  g_log.clear();
  ui.ChooseFromNextMenu(kViewCmd);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, view), static_cast<BOOL>(kViewCmd));
  uitest::Pump();
  EXPECT_TRUE(g_log.empty());
}

TEST_F(Shell, UpdatePassDisablesAndChecksItems) {
  pages->OpenDocumentFile("");
  CScriptedUiRunner ui;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kGrayCmd, "灰");
  menu.AppendMenu(MF_STRING, kCheckCmd, "勾");
  menu.AppendMenu(MF_STRING, kNoHandlerCmd, "无");
  menu.AppendMenu(MF_STRING, kViewCmd, "有");
  UINT states[4] = {};
  // The states are read inside the callback, while the menu is open and the update pass has been
  // applied. Returning 0 chooses nothing.
  ui.OnNextMenu([&](CMenu& m) {
    for (UINT i = 0; i < 4; ++i) states[i] = m.GetMenuState(i, MF_BYPOSITION);
    return 0u;
  });
  menu.TrackPopupMenu(0, 0, 0, frame);
  EXPECT_TRUE(states[0] & MF_GRAYED);
  EXPECT_TRUE(states[1] & MF_CHECKED);
  EXPECT_TRUE(states[2] & MF_GRAYED);  // no handler anywhere
  EXPECT_FALSE(states[3] & MF_GRAYED);
  ui.ChooseFromNextMenu(kGrayCmd);
  // Choosing a greyed item counts as a script failure and the menu returns 0. The single failure
  // expected next also shows that the earlier menu, closed without a choice, added none.
  EXPECT_FALSE(menu.TrackPopupMenu(0, 0, 0, frame));
  ASSERT_EQ(ui.Failures().size(), 1u);
  // A disabled command that arrives anyway is not run.
  frame->SendMessage(WM_COMMAND, kGrayCmd, 0);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(Shell, RealPopupMenuRunsTheUpdatePassAndReturnsTheChoice) {
  pages->OpenDocumentFile("");
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kGrayCmd, "灰");
  menu.AppendMenu(MF_STRING, kViewCmd, "看图");
  std::vector<bool> enabled;
  // Must be set up before TrackPopupMenu, which blocks in the loop of the menu; the timer fires
  // inside that loop. The captured locals stay valid because the call has not returned yet.
  QTimer::singleShot(0, [&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    for (QAction* a : popup->actions()) enabled.push_back(a->isEnabled());
    popup->actions().at(1)->trigger();
    // Triggering an action from code does not close a QMenu, so the popup is closed explicitly to
    // let TrackPopupMenu return.
    popup->close();
  });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 20, 20, frame), static_cast<BOOL>(kViewCmd));
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
}

TEST_F(Shell, FrameMenuBarOpensItsPopupThroughTheRunner) {
  pages->OpenDocumentFile("");
  CScriptedUiRunner ui;
  ui.ChooseFromNextMenu(kViewCmd);
  CControlBar* strip = frame->GetControlBar(AFX_IDW_MENUBAR);
  ASSERT_NE(strip, nullptr);
  // The point is in the strip's own coordinates and lands on its only entry, whose popup holds
  // kViewCmd.
  QTest::mouseClick(strip->GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
  EXPECT_EQ(ui.MenuCount(), 1);
  uitest::Pump([] { return !g_log.empty(); });
  EXPECT_EQ(g_log, std::vector<std::string>{"view"});
}

TEST_F(Shell, AcceleratorsBecomeCommands) {
  CDocument* doc = pages->OpenDocumentFile("");
  QWidget* viewWidget = doc->GetViews()[0]->GetWidget();
  QTest::keyClick(viewWidget, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(g_log, std::vector<std::string>{"accel"});
  // The same key without Ctrl must not match the accelerator, so the log stays at one entry.
  QTest::keyClick(viewWidget, Qt::Key_S);
  EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(Shell, StatusBarPanes) {
  frame->status.SetPaneText(1, "已连接");
  EXPECT_EQ(frame->status.GetPaneText(1), "已连接");
  // The recorder has to exist before the frame is grabbed, since it collects text as it is drawn.
  CTextDrawRecorder rec;
  uitest::Grab(*frame);
  EXPECT_NE(rec.Find("已连接"), nullptr);
}

TEST(Idle, TheLoopRunsIdleProcessingWhenTheQueueIsEmpty) {
  struct IdleApp : CWinApp {
    int idles = 0;
    BOOL InitInstance() override {
      frame = new CFrameWnd;
      frame->CreateFrame("", WS_POPUP, CRect(0, 0, 100, 100));
      m_pMainWnd = frame;
      return TRUE;
    }
    BOOL OnIdle(LONG count) override {
      // The count is 0 at the start of an idle period, so idles counts periods, not calls. The
      // test for exactly 2 posts the close once, even if more idle periods follow before it is
      // handled.
      if (count == 0 && ++idles == 2) m_pMainWnd->PostMessage(WM_CLOSE);  // closing the main window quits
      return CWinApp::OnIdle(count);
    }
    CFrameWnd* frame = nullptr;
  } app;
  EXPECT_EQ(app.Run(), 0);
  EXPECT_GE(app.idles, 2);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(Idle, AQuitOutsideTheLoopEndsTheNextRunAndNoOtherLoop) {
  // Destroying the main window outside Run, as a test's tear-down does, asks for a quit.
  struct QuitApp : CWinApp {
    BOOL InitInstance() override { return TRUE; }
  } app;
  auto* frame = new CFrameWnd;
  frame->CreateFrame("", WS_POPUP, CRect(0, 0, 100, 100));
  app.m_pMainWnd = frame;
  frame->DestroyWindow();
  // A modal loop or a menu run afterwards still runs.
  QEventLoop loop;
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    loop.exit(7);
  });
  // The 7 can only come from the lambda, which tells a normal end of the loop from one cut short
  // by the pending quit.
  EXPECT_EQ(loop.exec(), 7);
  EXPECT_TRUE(ran);
  // The quit waits for the application's loop, which it ends at once.
  EXPECT_EQ(app.Run(), 0);
}

TEST(ToolFrames, FloatAboveTheirOwner) {
  auto* main = new CFrameWnd;
  ASSERT_TRUE(main->CreateFrame("主", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200)));
  auto* tool = new CNewMiniDockFrameWnd;
  ASSERT_TRUE(tool->CreateMiniFrame("画线", CRect(10, 10, 110, 60), main));
  EXPECT_EQ(tool->GetParent(), main);
  EXPECT_TRUE(tool->GetWidget()->isWindow());
  EXPECT_TRUE(tool->GetExStyle() & WS_EX_TOOLWINDOW);
  // The handle is kept by value so that the last check need not touch tool after its owner is
  // destroyed.
  HWND toolHandle = tool->m_hWnd;
  main->DestroyWindow();  // owned windows go with their owner
  EXPECT_FALSE(IsWindow(toolHandle));
}

// A bar floating in a tool frame: the frame takes the bar's size, and a press on the bar drags the
// frame by the cursor's way until the release, while the bar's own handlers hear nothing of it.
// The tracked floating frame is the bar's fixed size with a caption and a sizing border around it,
// less the bar's border lines. A release that went elsewhere ends the drag at the next move.
TEST(ToolFrames, ABarDragsItsFloatingFrameByTheCursorsWay) {
  struct Bar : CControlBar {
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(80, 30); }
    // Counts only the moves that reach the bar itself. It must stay 0 during a drag and rise again
    // afterwards.
    void OnMouseMove(UINT, CPoint) override { ++moves; }
    int moves = 0;
  };
  auto* main = new CFrameWnd;
  ASSERT_TRUE(main->CreateFrame("主", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400)));
  auto* tool = new CNewMiniDockFrameWnd;
  ASSERT_TRUE(tool->CreateMiniFrame("条", CRect(100, 100, 140, 140), main));
  Bar bar;
  ASSERT_TRUE(bar.Create(nullptr, "条", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), tool, 0xE820));
  // The frame was created 40 by 40; the layout resizes it so that its client area is the bar's
  // fixed 80 by 30.
  tool->RecalcLayout();
  tool->ShowWindow(SW_SHOWNA);
  ASSERT_TRUE(uitest::Pump([&] { return tool->IsWindowVisible(); }));
  CRect client;
  tool->GetClientRect(&client);
  EXPECT_EQ(client.Size(), CSize(80, 30));

  bar.EnableDocking(0);
  CDockContext* context = bar.GetDockContext();
  ASSERT_NE(context, nullptr);
  // Enabling docking again must keep the existing context, or pointers to it would go stale.
  bar.EnableDocking(0);
  EXPECT_EQ(bar.GetDockContext(), context);
  EXPECT_EQ(context->GetDockSite(), main);

  CRect frameAt, barAt;
  tool->GetWindowRect(&frameAt);
  bar.GetWindowRect(&barAt);
  // The cursor's way in screen points, sent to wherever the bar is when it moves.
  CPoint cursor = barAt.TopLeft() + CSize(20, 10);
  // Recomputed on each call because the bar moves under the cursor. The press is at (20, 10);
  // after the step (30, 15) the cursor is at (50, 25) in the bar, and once the frame has followed
  // it is at (20, 10) again.
  const auto local = [&] {
    CPoint p = cursor;
    bar.ScreenToClient(&p);
    return QPoint(p.x, p.y);
  };
  QTest::mousePress(bar.GetWidget(), Qt::LeftButton, Qt::NoModifier, local());
  ASSERT_TRUE(context->IsTracking());
  CRect floating = barAt;
  // Only the top gets the caption height, while InflateRect pushes out all four sides. With a
  // sizing border of 4, for example, each side moves by 4 - 2 = 2.
  floating.top -= GetSystemMetrics(SM_CYSMCAPTION);
  floating.InflateRect(GetSystemMetrics(SM_CXFRAME) - 2, GetSystemMetrics(SM_CYFRAME) - 2);
  EXPECT_EQ(context->m_rectFrameDrag, floating);
  EXPECT_EQ(context->m_rectDrag, barAt);
  // The second step goes back in x, so the drag is tested in both directions. The expected
  // rectangles add up the steps, to (-20, 55) in the end.
  for (const CSize step : {CSize(30, 15), CSize(-50, 40)}) {
    cursor = cursor + step;
    QTest::mouseMove(bar.GetWidget(), local());
    frameAt.OffsetRect(step.cx, step.cy);
    floating.OffsetRect(step.cx, step.cy);
    CRect now;
    tool->GetWindowRect(&now);
    EXPECT_EQ(now, frameAt);
    EXPECT_EQ(context->m_rectFrameDrag, floating);
  }
  QTest::mouseRelease(bar.GetWidget(), Qt::LeftButton, Qt::NoModifier, local());
  EXPECT_FALSE(context->IsTracking());
  EXPECT_EQ(bar.moves, 0);
  QTest::mouseMove(bar.GetWidget(), local());
  EXPECT_EQ(bar.moves, 1);

  QTest::mousePress(bar.GetWidget(), Qt::LeftButton, Qt::NoModifier, local());
  ASSERT_TRUE(context->IsTracking());
  // Built by hand so that it reports no button held although the press was never released, as when
  // the release went to another window.
  QMouseEvent loose(QEvent::MouseMove, QPointF(local()), QPointF(bar.GetWidget()->mapToGlobal(local())), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(bar.GetWidget(), &loose);
  EXPECT_FALSE(context->IsTracking());
  // The bar is a local object, so its window is ended here, before its parent frames go and before
  // it leaves scope.
  bar.DestroyWindow();
  main->DestroyWindow();
}

TEST(Modal, ScriptedAnswerEndsTheLoop) {
  CScriptedUiRunner ui;
  struct Dialog : CWnd {};
  Dialog dlg;
  ASSERT_TRUE(dlg.CreateEx(0, nullptr, "对话", WS_POPUP | WS_CAPTION, CRect(0, 0, 200, 100), nullptr, 0));
  ui.OnNextModal([](CWnd& w) {
    EXPECT_EQ(w.GetWindowText(), "对话");
    return static_cast<INT_PTR>(IDOK);
  });
  EXPECT_EQ(dlg.RunModalLoop(), IDOK);
  ui.OnNextModal([](CWnd& w) {
    // A result given to EndModalLoop wins over the value the callback returns, so this run yields
    // IDCANCEL and not IDOK.
    w.EndModalLoop(IDCANCEL);
    return static_cast<INT_PTR>(IDOK);
  });
  EXPECT_EQ(dlg.RunModalLoop(), IDCANCEL);
  // With no answer left the runner does not hang: the loop ends with IDCANCEL and one failure is
  // noted.
  EXPECT_EQ(dlg.RunModalLoop(), IDCANCEL);  // nothing scripted
  EXPECT_EQ(ui.Failures().size(), 1u);
}

TEST(Resources, MissingIdsGiveAVisiblePlaceholder) {
  // Starts as true so that the check proves the loader wrote false.
  bool found = true;
  const QImage img = LoadResourceImage(ResourceKind::Bitmap, 64999, &found);
  EXPECT_FALSE(found);
  EXPECT_FALSE(img.isNull());
  CBitmap bmp;
  // The call reports failure yet leaves a bitmap with a size, so callers that ignore the result
  // still have something to draw.
  EXPECT_FALSE(bmp.LoadBitmap(64999));
  EXPECT_GT(bmp.GetBitmapDimension().cx, 0);
  CMenu menu;
  EXPECT_FALSE(menu.LoadMenu(64999));
  EXPECT_EQ(menu.GetMenuItemCount(), 1u);
  EXPECT_EQ(LoadResourceString(64999), "#64999");
  RegisterResourceImage(ResourceKind::Bitmap, 64998, [] {
    QImage q(3, 3, QImage::Format_RGB32);
    q.fill(Qt::red);
    return q;
  });
  CBitmap drawn;
  EXPECT_TRUE(drawn.LoadBitmap(64998));
  EXPECT_EQ(drawn.GetBitmapDimension(), CSize(3, 3));
  // Compiled-in images: the dialog OK button with its four looks.
  CBitmap ok;
  EXPECT_TRUE(ok.LoadBitmap(163));
  EXPECT_EQ(ok.GetBitmapDimension(), CSize(256, 22));
}

TEST(Menus, ItemsStatesAndOwnership) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, "一");
  menu.AppendMenu(MF_SEPARATOR);
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, 2, "二");
  sub.AppendMenu(MF_STRING, 3, "三");
  HMENU subHandle = sub.m_hMenu;
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(subHandle), "子");
  sub.DestroyMenu();  // held by menu: it stays
  EXPECT_TRUE(CMenu::IsMenu(subHandle));
  EXPECT_EQ(menu.GetMenuItemCount(), 3u);
  // A separator reports id 0, while an item that opens a popup reports -1, because it has no
  // command of its own.
  EXPECT_EQ(menu.GetMenuItemID(1), 0u);
  EXPECT_EQ(menu.GetMenuItemID(2), static_cast<UINT>(-1));
  // The return value is the previous check state, so 0 means the item was found and was unchecked;
  // an unknown id gives -1, as the last check shows.
  EXPECT_EQ(menu.CheckMenuItem(3, MF_CHECKED), 0u);  // by command, found in the sub-menu
  EXPECT_TRUE(menu.GetSubMenu(2)->GetMenuState(3, MF_BYCOMMAND) & MF_CHECKED);
  // The same item is greyed by position 0 and then read back by command 1, so both ways of
  // addressing must agree.
  menu.EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
  EXPECT_TRUE(menu.GetMenuState(1, MF_BYCOMMAND) & MF_GRAYED);
  // Checks 2 and clears the rest of the range 2 to 3, which removes the mark set on 3 above.
  EXPECT_TRUE(menu.GetSubMenu(2)->CheckMenuRadioItem(2, 3, 2, MF_BYCOMMAND));
  EXPECT_TRUE(menu.GetMenuState(2, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(menu.GetMenuState(3, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "一");
  // Deleting the item destroys its sub-menu too, since the parent was the last to hold it.
  menu.DeleteMenu(2, MF_BYPOSITION);
  EXPECT_FALSE(CMenu::IsMenu(subHandle));
  EXPECT_EQ(menu.CheckMenuItem(99, MF_CHECKED), static_cast<UINT>(-1));
}

}  // namespace
