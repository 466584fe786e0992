#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/Dialog.h"
#include "skin/controls/SkinButton.h"

namespace {

constexpr UINT kPicture = 1200;
constexpr UINT kCaption = 1201;
constexpr UINT kToggle = 1202;
constexpr COLORREF kGrey = RGB(192, 192, 192);

// A 6 × 4 red bitmap with a light grey (transparent) left column.
CImage KeyedBitmap() {
  QImage q(6, 4, QImage::Format_RGB32);
  q.fill(QColor(255, 0, 0));
  for (int y = 0; y < 4; ++y) q.setPixel(0, y, qRgb(192, 192, 192));
  CImage image;
  image.SetQImage(q);
  return image;
}

class ButtonHost : public CDialog {
 public:
  ButtonHost() {
    Layout().Caption("按钮").Size(200, 100);
    AddSkinButton(Layout(), kPicture, "", CDialogLayout::At(10, 10, 40, 20), 0, picture);
    AddSkinButton(Layout(), kCaption, "确认", CDialogLayout::At(60, 10, 60, 20), BS_DEFPUSHBUTTON, caption);
    AddSkinButton(Layout(), kToggle, "开关", CDialogLayout::At(130, 10, 50, 20), BS_AUTOCHECKBOX, toggle);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED) {
      ++clicks;
      lastCheck = toggle.GetCheck();
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  CSkinButton picture;
  CSkinFocusButton caption;
  CSkinButton toggle;
  int clicks = 0;
  int lastCheck = -1;
};

class SkinButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(0, nullptr));
    host.ShowWindow(SW_SHOW);
    QApplication::setActiveWindow(host.GetWidget());
    CImage bitmap = KeyedBitmap();
    ASSERT_EQ(picture().SetBitmaps(&bitmap, kGrey, nullptr, 0), 0u);
  }
  CSkinButton& picture() { return host.picture; }
  QImage Shot(CWnd& w) { return GrabWindow(w); }
  static COLORREF At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  }
  // Left edge of the red picture on the middle row.
  static int RedLeft(const QImage& image) {
    for (int x = 0; x < image.width(); ++x)
      if (At(image, x, image.height() / 2) == RGB(255, 0, 0)) return x;
    return -1;
  }
  ButtonHost host;
};

TEST_F(SkinButtonTest, FlatHoverAndPressedPictures) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  CRect rc;
  picture().GetClientRect(&rc);

  const QImage flat = Shot(picture());
  EXPECT_EQ(At(flat, 0, 0), face);
  EXPECT_EQ(At(flat, rc.right - 1, rc.bottom - 1), face);
  const int left = RedLeft(flat);
  EXPECT_EQ(left, (rc.Width() - 6) / 2 + 1);  // the grey column shows the face
  EXPECT_EQ(At(flat, left - 1, rc.Height() / 2), face);

  picture().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(picture().IsHovered());
  const QImage hover = Shot(picture());
  EXPECT_EQ(At(hover, 0, 0), light);
  EXPECT_EQ(At(hover, rc.right - 1, rc.bottom - 1), shadow);
  EXPECT_EQ(RedLeft(hover), left);

  auto* widget = qobject_cast<QAbstractButton*>(picture().GetWidget());
  widget->setDown(true);
  const QImage pressed = Shot(picture());
  EXPECT_EQ(At(pressed, 0, 0), shadow);
  EXPECT_EQ(At(pressed, rc.right - 1, rc.bottom - 1), light);
  EXPECT_EQ(RedLeft(pressed), left + 1);
  widget->setDown(false);

  picture().SendMessage(WM_MOUSELEAVE);
  EXPECT_FALSE(picture().IsHovered());
  EXPECT_EQ(At(Shot(picture()), 0, 0), face);
}

TEST_F(SkinButtonTest, DraggingOntoTheButtonDoesNotLightIt) {
  picture().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_FALSE(picture().IsHovered());
}

TEST_F(SkinButtonTest, ImageSitsBesideTheCaption) {
  CImage bitmap = KeyedBitmap();
  host.caption.SetBitmaps(&bitmap, kGrey, nullptr, 0);
  const QImage shot = Shot(host.caption);
  EXPECT_EQ(RedLeft(shot), 3 + 1);
  EXPECT_TRUE(host.caption.IsDefault());
}

TEST_F(SkinButtonTest, GreyCopyServesAsTheNormalImage) {
  CImage bitmap = KeyedBitmap();
  QImage grey = bitmap.GetQImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 1; x < 6; ++x) grey.setPixel(x, y, qRgb(76, 76, 76));
  CImage normal;
  normal.SetQImage(grey);
  picture().SetBitmaps(&bitmap, kGrey, &normal, kGrey);
  EXPECT_EQ(RedLeft(Shot(picture())), -1);
  picture().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_NE(RedLeft(Shot(picture())), -1);
}

TEST_F(SkinButtonTest, CheckBoxTogglesBeforeTheParentHears) {
  EXPECT_TRUE(host.toggle.IsCheckBox());
  QTest::mouseClick(host.toggle.GetWidget(), Qt::LeftButton);
  EXPECT_EQ(host.clicks, 1);
  EXPECT_EQ(host.lastCheck, 1);
  EXPECT_EQ(CWnd::GetFocus(), &host.toggle);
  QTest::mouseClick(host.toggle.GetWidget(), Qt::LeftButton);
  EXPECT_EQ(host.lastCheck, 0);
}

TEST_F(SkinButtonTest, DoubleClickGivesTwoClicks) {
  QWidget* w = host.caption.GetWidget();
  // A real double click: press, release, double click, release.
  QTest::mouseClick(w, Qt::LeftButton);
  QTest::mouseDClick(w, Qt::LeftButton);
  QTest::mouseRelease(w, Qt::LeftButton);
  EXPECT_EQ(host.clicks, 2);
}

TEST_F(SkinButtonTest, DisablingTheFocusedButtonMovesTheFocusOn) {
  host.caption.SetFocus();
  ASSERT_EQ(CWnd::GetFocus(), &host.caption);
  host.caption.EnableWindow(FALSE);
  EXPECT_EQ(CWnd::GetFocus(), &host.toggle);
}

TEST_F(SkinButtonTest, FailedImagesLeaveNoImage) {
  CImage empty;
  EXPECT_EQ(picture().SetBitmaps(&empty, kGrey, nullptr, 0), 1u);
  EXPECT_EQ(RedLeft(Shot(picture())), -1);
  EXPECT_EQ(picture().SetIcon(&empty, nullptr), 1u);
  // A resource that does not exist is no error: the button just has no image.
  EXPECT_EQ(picture().SetBitmaps(99999, kGrey), 0u);
  EXPECT_EQ(picture().SetBitmaps(163, kGrey, kSkinImageGray, 0), 0u);
}

TEST_F(SkinButtonTest, TooltipTextIsReplaced) {
  EXPECT_FALSE(picture().SetTooltipText(nullptr));
  picture().SetTooltipText("第一");
  picture().SetTooltipText("第二");
  EXPECT_EQ(picture().GetWidget()->toolTip().toStdString(), "第二");
  picture().SetTooltipText("第三", FALSE);
  EXPECT_TRUE(picture().GetWidget()->toolTip().isEmpty());
}

}  // namespace
