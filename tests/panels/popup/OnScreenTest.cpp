// The shared pop-ups on a real X server, where the colour keys and window shapes apply: the
// information pop-up at a frame's corner, a tooltip on a dialog control, the multi-line tip over a
// panel and a picture menu opened from a strip (and switched by moving onto the next title).
// Runs only on the xcb platform (under Xvfb); the screenshots go to QUOTARIUM_GRAB_DIR.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "panels/picmenu/IconMenuItem.h"
#include "panels/picmenu/PicMenu.h"
#include "panels/popup/DlgPopFrame.h"
#include "panels/popup/MainPopups.h"
#include "panels/small/BlockEmpty.h"
#include "panels/tips/TipBS.h"
#include "panels/tips/TipMulti.h"
#include "panels/tips/TipPopup.h"
#include "panels/tips/TipSmall.h"
#include "panels/tips/TipWnd.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/WinApp.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

void Wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs events until the condition holds, a minute at most.
bool WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

QImage Screen(const std::string& name) {
  QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  if (const char* folder = std::getenv("QUOTARIUM_GRAB_DIR"))
    image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
  return image;
}

// A button picture of four rows (normal, hot, current, spare), drawn for the strip.
CImage ButtonRows(int width, int rowHeight) {
  QImage q(width, rowHeight * 4, QImage::Format_RGB32);
  const QColor rows[4] = {QColor(30, 50, 90), QColor(50, 90, 150), QColor(170, 40, 40), QColor(30, 50, 90)};
  for (int r = 0; r < 4; ++r)
    for (int y = 0; y < rowHeight; ++y)
      for (int x = 0; x < width; ++x) {
        const bool edge = x == 0 || y == 0 || x == width - 1 || y == rowHeight - 1;
        q.setPixel(x, r * rowHeight + y, edge ? qRgb(90, 120, 170) : rows[r].rgb());
      }
  CImage image;
  image.SetQImage(q);
  return image;
}

class Strip : public CWnd {
 public:
  Strip() : strip(this) {
    OnMessage(MsgPicMenuHot, [this](WPARAM, LPARAM) -> LRESULT { return strip.OnHotItemMsg(), 0; });
  }
  void OnPaint() override {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, RGB(16, 28, 52));
    strip.Draw(&dc);
  }
  void OnLButtonDown(UINT, CPoint p) override { strip.OnLButtonDown(p); }
  CPicMenu strip;
};

TEST(PopupsOnScreen, DockTipsAndPictureMenu) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  PopupSkin skin;
  CWinApp app;
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, CRect(20, 20, 1020, 720), nullptr, 0));
  app.m_pMainWnd = &frame;
  CBlockEmpty page(nullptr);
  ASSERT_TRUE(page.CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &frame, 1));
  CMainPopups popups;
  popups.Create(&frame);
  popups.Install();
  CDlgPopFrame* pop = popups.GetPopFrame();
  pop->ShowPanel(CDlgPopFrame::kTypeFundamentals);
  pop->ShowWindow(SW_SHOWNA);
  popups.PlacePopup(&frame);
  Wait(300);
  Screen("screen_popup_narrow");
  pop->Toggle();
  CRect wide;
  WaitUntil([&] {
    pop->GetWindowRect(&wide);
    return wide.Width() == 1000 - 141 - 15;
  });
  EXPECT_EQ(wide.Width(), 1000 - 141 - 15);
  Screen("screen_popup_wide");
  pop->Toggle();

  // A tooltip on a dialog control.
  CWnd dialog, control;
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, "dlg", WS_POPUP | WS_VISIBLE, CRect(80, 80, 400, 260), &frame, 0));
  ASSERT_TRUE(control.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 20, 160, 44), &dialog, 1001));
  CTipWnd tooltip;
  ASSERT_TRUE(tooltip.Create(&dialog));
  tooltip.AddTool(&control, "收盘后下载当日的日线数据\r包括除权和分红信息", nullptr, 1);
  Wait(200);
  CPoint on(60, 12);
  control.ClientToScreen(&on);
  QCursor::setPos(on.x, on.y);
  MSG move;
  move.hwnd = control.GetSafeHwnd();
  move.message = WM_MOUSEMOVE;
  move.lParam = MAKELPARAM(60, 12);
  tooltip.RelayEvent(&move);
  EXPECT_TRUE(WaitUntil([&] { return tooltip.IsWindowVisible() != FALSE; }));
  Screen("screen_tooltip");
  tooltip.SendMessage(WM_LBUTTONDOWN, 0, 0);
  Wait(200);
  Screen("screen_tooltip_second_part");
  dialog.ShowWindow(SW_HIDE);
  tooltip.ShowWindow(SW_HIDE);

  // The multi-line tip over the panel.
  auto* multi = popups.GetTipMulti();
  multi->m_ptFixed = CPoint(300, 300);
  PanelTip().Show({"浦发银行 600000", "现价 10.52", "涨幅 +1.25%", "成交 12.3万手"}, 4, &page);
  EXPECT_TRUE(WaitUntil([&] { return multi->IsWindowVisible() != FALSE; }));
  Screen("screen_tipmulti");
  PanelTip().Hide();

  // The connection tip, a value tip and the title list.
  CTipBS connection;
  ASSERT_TRUE(connection.Create(&frame));
  connection.m_nMode = 1;
  connection.SetText("网络连接中断，点击重新登录", 700, 700);
  popups.GetTipSmall(0)->SetText("10.52");
  popups.GetTipSmall(0)->SetWindowPos(nullptr, 500, 200, 50, 18, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  CTipPopup* list = popups.GetTipPopup();
  list->SetItems({{CInfoItem::kCategoryRealTime, 20261217, 93512, "沪指高开0.3%"}, {3, 20261216, 0, "年度报告摘要"}});
  list->m_nSelected = 1;
  list->SetWindowPos(nullptr, 500, 260, 220, 2 * (list->GetLineHeight() + 1) + 2,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  EXPECT_TRUE(WaitUntil([&] { return connection.IsWindowVisible() != FALSE; }));
  Screen("screen_small_tips");
  connection.ShowWindow(SW_HIDE);
  popups.GetTipSmall(0)->ShowWindow(SW_HIDE);
  list->ShowWindow(SW_HIDE);

  // A picture menu: open the first title, move onto the second, choose nothing.
  Strip host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "strip", WS_POPUP | WS_VISIBLE, CRect(60, 420, 560, 444), &frame, 0));
  CImage picture = ButtonRows(64, 20);
  for (const char* caption : {"指标", "周期", "画线"}) {
    auto* title = new CPicMenuItem("BlockPic", "PicIndBtn");
    title->m_strCaption = caption;
    title->m_nPlacement = CPicMenuItem::kLeftAligned;
    title->m_menu.CreatePopupMenu();
    title->m_menu.AppendMenu(MF_STRING, 40001, std::string(caption) + "一");
    title->m_menu.AppendMenu(MF_STRING, 40002, std::string(caption) + "二");
    host.strip.AddItem(title);
  }
  host.strip.LoadSkin();
  for (const auto& item : host.strip.Items()) {
    item->m_pImage = &picture;
    item->m_nImageWidth = 64;
    item->m_nRowHeight = 20;
  }
  host.strip.SetRect(0, 0, 500, 24);
  host.strip.SetCurrentIndex(2);
  host.Invalidate();
  Wait(200);
  // Inside the menus' loops: the first title's menu, then, with the cursor on the second title,
  // another menu in its place; a minute at most.
  std::vector<std::string> menus;
  QWidget* firstMenu = nullptr;
  QElapsedTimer clock;
  clock.start();
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* open = QApplication::activePopupWidget();
    if (menus.empty() && open != nullptr) {
      menus.push_back("first");
      firstMenu = open;
      Screen("screen_picmenu_first");
      CPoint next = host.strip.Items()[1]->m_rect.CenterPoint();
      host.ClientToScreen(&next);
      QCursor::setPos(next.x, next.y);
    } else if (menus.size() == 1 && open != nullptr && open != firstMenu && open->isVisible()) {
      menus.push_back("second");
      Screen("screen_picmenu_second");
      open->close();
    } else if (clock.elapsed() > 60000 && open != nullptr) {
      open->close();
    }
  });
  watch.start(20);
  CPoint first = host.strip.Items()[0]->m_rect.CenterPoint();
  CPoint firstScreen = first;
  host.ClientToScreen(&firstScreen);
  QCursor::setPos(firstScreen.x, firstScreen.y);
  host.strip.OnLButtonDown(first);
  WaitUntil([&] { return menus.size() == 2 || clock.elapsed() > 60000; });
  watch.stop();
  EXPECT_EQ(menus, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(host.strip.GetHotCode(), 101);
  app.m_pMainWnd = nullptr;
}

}  // namespace
}  // namespace quotarium::test
