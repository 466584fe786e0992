// The notifier window: the side it slides from, its slide out, wait and slide back, hovering,
// clicks, a message during the slide back, and the region cut from its skin.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include <filesystem>
#include <memory>

#include "app/shell/TaskbarNotifier.h"
#include "platform/ui/Image.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// A skin of the size given, its top left corner in the see-through colour RGB(1,2,3).
std::string WriteSkin(const AppFixture& fx, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(220, 232, 250));
  QPainter(&image).fillRect(0, 0, 10, 10, QColor(1, 2, 3));
  const std::string path = fx.Program("BengBeng.bmp").string();
  std::filesystem::create_directories(fx.Program(""));
  image.save(QString::fromStdString(path), "BMP");
  return path;
}

class TaskbarNotifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(notifier.Create(nullptr));
    ASSERT_TRUE(target.CreateEx(0, nullptr, "main", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    target.OnMessage(UM_NOTIFIER_CLICKED, [this](WPARAM, LPARAM) -> LRESULT { return ++clicks, 0; });
    ASSERT_TRUE(notifier.SetSkin(WriteSkin(fx, 200, 100), 1, 2, 3));
    notifier.SetTextFont("宋体", 90, 0, CTaskbarNotifier::kBold | CTaskbarNotifier::kUnderline);
    notifier.SetTextColors(RGB(0, 0, 0), RGB(192, 0, 0));
    notifier.SetTextRect(CRect(10, 45, 180, 90));
    notifier.SetCloseRect(CRect(180, 3, 192, 15));
    notifier.SetNotifyWindow(&target);
    // Two steps of 50 pixels each way.
    notifier.SetTimes(20, 60, 20, 50);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  }
  void TearDown() override { target.DestroyWindow(); }
  bool WaitState(CTaskbarNotifier::State s, int ms = 60000) {
    return QTest::qWaitFor([&] { return notifier.GetState() == s; }, ms);
  }

  AppFixture fx;
  CTaskbarNotifier notifier;
  CWnd target;
  CRect work;
  int clicks = 0;
};

TEST(TaskbarSide, FollowsWhereTheWorkAreaLeavesRoomOnTheScreen) {
  const CSize screen(1920, 1080);
  EXPECT_EQ(CTaskbarNotifier::TaskbarSide(CRect(0, 0, 1860, 1080), screen), CTaskbarNotifier::kRight);
  EXPECT_EQ(CTaskbarNotifier::TaskbarSide(CRect(60, 0, 1920, 1080), screen), CTaskbarNotifier::kLeft);
  EXPECT_EQ(CTaskbarNotifier::TaskbarSide(CRect(0, 40, 1920, 1080), screen), CTaskbarNotifier::kTop);
  EXPECT_EQ(CTaskbarNotifier::TaskbarSide(CRect(0, 0, 1920, 1040), screen), CTaskbarNotifier::kBottom);
  EXPECT_EQ(CTaskbarNotifier::TaskbarSide(CRect(0, 0, 1920, 1080), screen), CTaskbarNotifier::kBottom);
}

TEST_F(TaskbarNotifierTest, SlidesOutWaitsWhileHoveredAndSlidesBack) {
  notifier.Show("浦发银行：年报预告");
  EXPECT_EQ(notifier.GetState(), CTaskbarNotifier::kHidden);  // the first step is a timer tick away
  EXPECT_EQ(notifier.GetPosition(), CPoint(work.right - 200, work.bottom));
  EXPECT_EQ(notifier.GetShowStep(), 10u);
  EXPECT_EQ(notifier.GetHideStep(), 10u);
  ASSERT_TRUE(WaitState(CTaskbarNotifier::kWaiting));
  EXPECT_EQ(notifier.GetPosition(), CPoint(work.right - 200, work.bottom - 100));
  EXPECT_TRUE(notifier.IsWindowVisible());
  std::filesystem::create_directories("/tmp/nav");
  GrabWindow(notifier).save("/tmp/nav/notifier.png");
  // Hovering outside the close box keeps it out past its time to live.
  notifier.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(50, 60));
  EXPECT_TRUE(notifier.IsHovering());
  GrabWindow(notifier).save("/tmp/nav/notifier-hover.png");
  QTest::qWait(250);
  EXPECT_EQ(notifier.GetState(), CTaskbarNotifier::kWaiting);
  notifier.SendMessage(WM_MOUSELEAVE, 0, 0);
  ASSERT_TRUE(WaitState(CTaskbarNotifier::kDisappearing));
  // A message during the slide back: out again at once, waiting with the new text.
  notifier.Show("第二条");
  EXPECT_EQ(notifier.GetState(), CTaskbarNotifier::kWaiting);
  EXPECT_EQ(notifier.GetPosition(), CPoint(work.right - 200, work.bottom - 100));
  EXPECT_EQ(notifier.GetText(), "第二条");
  ASSERT_TRUE(WaitState(CTaskbarNotifier::kHidden));
  EXPECT_FALSE(notifier.IsWindowVisible());
  EXPECT_EQ(clicks, 0);
}

TEST_F(TaskbarNotifierTest, AClickTellsTheMainWindowUnlessItIsInTheCloseBox) {
  notifier.Show("一");
  ASSERT_TRUE(WaitState(CTaskbarNotifier::kWaiting));
  notifier.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(185, 8));
  EXPECT_EQ(notifier.GetState(), CTaskbarNotifier::kHidden);
  QTest::qWait(20);
  EXPECT_EQ(clicks, 0);
  notifier.Show("二");
  ASSERT_TRUE(WaitState(CTaskbarNotifier::kWaiting));
  notifier.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 60));
  EXPECT_EQ(notifier.GetState(), CTaskbarNotifier::kHidden);
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 60000));
}

TEST_F(TaskbarNotifierTest, TheRegionLeavesOutTheKeyColourAndWholeColumnsOfFour) {
  ASSERT_NE(notifier.GetRegion(), nullptr);
  EXPECT_FALSE(notifier.GetRegion()->PtInRegion(5, 5));
  EXPECT_TRUE(notifier.GetRegion()->PtInRegion(50, 50));
  ASSERT_TRUE(notifier.SetSkin(WriteSkin(fx, 203, 40), 1, 2, 3));
  EXPECT_EQ(notifier.GetSkinSize(), CSize(203, 40));
  CRect box;
  notifier.GetRegion()->GetRgnBox(&box);
  EXPECT_EQ(box.right, 200);
  // A skin that cannot be read changes nothing.
  EXPECT_FALSE(notifier.SetSkin(fx.Program("missing.bmp").string(), 1, 2, 3));
  EXPECT_EQ(notifier.GetSkinSize(), CSize(203, 40));
  CTaskbarNotifier bare;
  EXPECT_EQ(bare.GetSkinSize(), CSize(100, 100));
  EXPECT_EQ(bare.GetRegion(), nullptr);
}

// The skin the program carries for a program folder without one: the text rectangle on its light
// body, the close box on its band, the corners see-through.
TEST_F(TaskbarNotifierTest, TheSkinTheProgramCarriesLeavesOutItsCornersAndFitsTheRectangles) {
  ASSERT_TRUE(notifier.SetSkin(":/res/program/BengBeng.bmp", 1, 2, 3));
  EXPECT_EQ(notifier.GetSkinSize(), CSize(200, 130));
  ASSERT_NE(notifier.GetRegion(), nullptr);
  EXPECT_FALSE(notifier.GetRegion()->PtInRegion(0, 0));
  EXPECT_FALSE(notifier.GetRegion()->PtInRegion(199, 129));
  EXPECT_TRUE(notifier.GetRegion()->PtInRegion(186, 9));
  EXPECT_TRUE(notifier.GetRegion()->PtInRegion(95, 80));
  CImage image;
  ASSERT_EQ(image.Load(":/res/program/BengBeng.bmp"), 0);
  const QColor body = image.GetQImage().pixelColor(95, 80);
  EXPECT_GT(body.lightness(), 200);  // black text reads on it
}

}  // namespace
