// The shared pop-ups of the running terminal against the real quotesim program: the information
// pop-up docks at the main window's lower right corner above the status bar and widens on its
// toggle, a tooltip shows on a dialog's control and the multi-line tip over a page panel. On an X
// server the screen is grabbed (the colour keys apply there); the pictures go to
// QUOTARIUM_GRAB_DIR.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

#include "app/pages/tree/PageNode.h"
#include "app/pages/view/StockBaseView.h"
#include "net/dialogs/DlgDownload.h"
#include "panels/base/BlockWnd.h"
#include "panels/popup/DlgPopFrame.h"
#include "panels/tips/TipMulti.h"
#include "panels/tips/TipWnd.h"
#include "platform/ui/UiRunner.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"

namespace {

void Wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool OnXServer() { return QGuiApplication::platformName() == "xcb"; }

// The screen on an X server, else the frame's own picture.
void Grab(CWnd& frame, const char* name) {
  const char* folder = std::getenv("QUOTARIUM_GRAB_DIR");
  if (folder == nullptr) return;
  const QImage image =
      OnXServer() ? QGuiApplication::primaryScreen()->grabWindow(0).toImage() : GrabWindow(frame);
  image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// One window's own picture.
void GrabOne(CWnd& wnd, const char* name) {
  if (const char* folder = std::getenv("QUOTARIUM_GRAB_DIR"))
    GrabWindow(wnd).save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

CRect InClient(const CWnd& frame, const CWnd& wnd) {
  CRect r;
  wnd.GetWindowRect(&r);
  frame.ScreenToClient(&r);
  return r;
}

// The first panel of the active page that is shown.
CBlockWnd* ShownPanel(CMainFrame& frame) {
  auto* view = dynamic_cast<CStockBaseView*>(frame.ActiveView());
  if (view == nullptr || view->GetPageRoot() == nullptr) return nullptr;
  CBlockWnd* found = nullptr;
  view->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) {
    if (found == nullptr && panel.GetSafeHwnd() != nullptr && panel.IsWindowVisible()) found = &panel;
  });
  return found;
}

TEST(PopupsEndToEndTest, InformationPopupDocksAboveTheStatusBarAndTipsShowOverTheTerminal) {
  ShellFixture f;
  auto server = std::make_unique<quotarium::test::QuoteSimProcess>(5, 200, 20101220, 103000);
  ASSERT_NE(server->Port(), 0);
  WriteProfileString("L2LB", "Address", "127.0.0.1");
  WriteProfileInt("L2LB", "Port", server->Port());
  WriteProfileInt("L2LB", "Protocol", 0);
  ASSERT_TRUE(f.app->InitInstance());
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->ConnectionState() == 4; }, 60000));
  CMainFrame& frame = *f.Frame();
  frame.MoveWindow(40, 30, 960, 630);
  CRect client;
  frame.GetClientRect(&client);
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return InClient(frame, frame.StatusBar()).bottom == client.bottom; }))
      << "the status bar at the bottom";
  CRect bar = InClient(frame, frame.StatusBar());

  // The information pop-up: narrow at the corner, clear of the status bar; wide on its toggle.
  ASSERT_NE(frame.Popups(), nullptr);
  CDlgPopFrame* pop = frame.Popups()->GetPopFrame();
  ASSERT_NE(pop, nullptr);
  pop->ShowPanel(CDlgPopFrame::kTypeFundamentals);
  pop->ShowWindow(SW_SHOWNA);
  frame.PlacePopup();
  const CRect corner(client.right - 141 - 217, client.bottom - 58 - 151, client.right - 141, client.bottom - 58);
  ShellFixture::WaitFor([&] { return InClient(frame, *pop) == corner; });
  const CRect narrow = InClient(frame, *pop);
  EXPECT_EQ(narrow, corner);
  EXPECT_LE(narrow.bottom, bar.top);
  Grab(frame, "terminal_popup_narrow");
  GrabOne(*pop, "terminal_popup_itself");
  pop->Toggle();
  const CRect widened(15, narrow.top, client.right - 141, narrow.bottom);
  ShellFixture::WaitFor([&] { return InClient(frame, *pop) == widened; });
  const CRect wide = InClient(frame, *pop);
  EXPECT_EQ(wide, widened);
  Grab(frame, "terminal_popup_wide");
  // The frame grows: the pop-up docks at the new corner.
  frame.MoveWindow(40, 30, 1100, 700);
  frame.GetClientRect(&client);
  const CRect grown(15, client.bottom - 58 - 151, client.right - 141, client.bottom - 58);
  ShellFixture::WaitFor([&] { return InClient(frame, *pop) == grown; });
  EXPECT_EQ(InClient(frame, *pop), grown);
  pop->Toggle();
  pop->ShowWindow(SW_HIDE);

  // A tooltip on the download dialog's progress bar: shown after the cursor rests, below it.
  CDlgDownload* downloads = frame.DownloadDialog();
  ASSERT_NE(downloads, nullptr);
  downloads->ShowWindow(SW_SHOWNA);
  CTipWnd tooltip;
  ASSERT_TRUE(tooltip.Create(downloads));
  CWnd& control = downloads->Progress();
  tooltip.AddTool(&control, "收盘后下载当日的日线数据\r包括除权和分红信息", nullptr, 1);
  Wait(200);
  CPoint on(10, 5);
  control.ClientToScreen(&on);
  SetCursorPos(on.x, on.y);
  const auto relay = [&](UINT message, int x, int y) {
    MSG m{};
    m.hwnd = control.GetSafeHwnd();
    m.message = message;
    m.lParam = MAKELPARAM(x, y);
    tooltip.RelayEvent(&m);
  };
  QElapsedTimer rest;
  rest.start();
  relay(WM_MOUSEMOVE, 10, 5);
  Wait(200);
  // A loaded machine may let the whole delay pass in that wait.
  if (rest.elapsed() < tooltip.m_nDelay) EXPECT_FALSE(tooltip.IsWindowVisible()) << "shown before the delay";
  // The delay's timer may come late on a loaded machine, when another of the terminal's windows
  // (the news notifier sliding in) may lie under the cursor, or the start-up downloads may have
  // ended and hidden the dialog: the cursor then leaves and comes back, as a person's would, to
  // the dialog shown again.
  bool shown = false;
  for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
    if (attempt > 0) {
      downloads->ShowWindow(SW_SHOWNA);
      relay(WM_LBUTTONDOWN, 10, 5);
      relay(WM_MOUSEMOVE, -500, -500);
      SetCursorPos(on.x, on.y);
      relay(WM_MOUSEMOVE, 10, 5);
    }
    shown = ShellFixture::WaitFor([&] { return tooltip.IsWindowVisible() != FALSE; }, 20000);
  }
  ASSERT_TRUE(shown);
  CRect tip;
  tooltip.GetWindowRect(&tip);
  EXPECT_GT(tip.top, on.y);
  Grab(frame, "terminal_tooltip");
  tooltip.ShowWindow(SW_HIDE);
  downloads->ShowWindow(SW_HIDE);

  // The multi-line tip over a panel of the start page, beside the resting cursor. The cursor is
  // there first: a move over a panel without tip lines of its own hides the tip, and so does
  // leaving the panel.
  CBlockWnd* panel = ShownPanel(frame);
  ASSERT_NE(panel, nullptr);
  CRect area;
  panel->GetWindowRect(&area);
  const CPoint point = area.CenterPoint();
  SetCursorPos(point.x, point.y);
  Wait(200);
  CTipMulti* multi = frame.Popups()->GetTipMulti();
  ASSERT_NE(multi, nullptr);
  multi->m_ptFixed = point;
  PanelTip().Show({"浦发银行 600000", "现价 10.52", "涨幅 +1.25%", "成交 12.3万手"}, 4, panel);
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return multi->IsWindowVisible() != FALSE; }));
  CRect lines;
  multi->GetWindowRect(&lines);
  EXPECT_TRUE(lines.Width() > 60 && lines.Height() > 4 * 12) << lines.Width() << "x" << lines.Height();
  // Its lines read on the grey body: some text pixel stands far from the body's grey.
  const QImage picture = GrabWindow(*multi);
  const CRect text = multi->GetTextRect();
  int contrast = 0;
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = text.left; x < text.right; ++x) contrast = std::max(contrast, qGray(picture.pixel(x, y)) - 59);
  EXPECT_GT(contrast, 100);
  Grab(frame, "terminal_tipmulti");
  PanelTip().Hide();
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return multi->IsWindowVisible() == FALSE; }));

  server.reset();
  f.CloseMainWindow();
  f.app->ExitInstance();
}

}  // namespace
