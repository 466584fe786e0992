#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListCtrl.h"
#include "skin/controls/BlinkStatic.h"
#include "skin/controls/ColorSwatchButton.h"
#include "skin/controls/PaintHeaderCtrl.h"
#include "skin/controls/PenButton.h"

namespace {

// A pixel of about that colour (text is smoothed at its edges).
bool HasPixel(const QImage& image, QRgb rgb) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(rgb)) + std::abs(qGreen(p) - qGreen(rgb)) + std::abs(qBlue(p) - qBlue(rgb)) <= 48)
        return true;
    }
  return false;
}

class ControlsHost : public CDialog {
 public:
  ControlsHost() {
    Layout().Caption("控件").Size(220, 120);
    Layout().Button(1190, "", CDialogLayout::At(10, 10, 20, 14), BS_OWNERDRAW, &swatch);
    Layout().Static(1300, "数值", CDialogLayout::At(40, 10, 60, 10), 0, &blink);
    Layout().Button(1400, "确定", CDialogLayout::At(10, 40, 60, 20), BS_OWNERDRAW, &pen);
    Layout().Button(1401, "取消", CDialogLayout::At(90, 40, 60, 20), BS_PUSHBUTTON, &other);
  }
  CColorSwatchButton swatch;
  CBlinkStatic blink;
  CPenButton pen;
  CButton other;
};

class SmallControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(0, nullptr));
    host.ShowWindow(SW_SHOW);
    QApplication::setActiveWindow(host.GetWidget());
  }
  QImage Shot(CWnd& w) {
    QApplication::processEvents();
    return GrabWindow(w);
  }
  ControlsHost host;
};

TEST_F(SmallControlsTest, SwatchSampleLetterIsTheComplementAndBlackOnGrey) {
  const struct {
    COLORREF color;
    COLORREF letter;
  } cases[] = {{RGB(0, 0, 255), RGB(255, 255, 0)}, {RGB(128, 128, 128), RGB(0, 0, 0)}, {RGB(0, 255, 96), RGB(255, 0, 159)}};
  for (const auto& c : cases) {
    EXPECT_EQ(CColorSwatchButton::SampleColor(c.color), c.letter);
    host.swatch.m_color = c.color;
    host.swatch.m_bSample = TRUE;
    host.swatch.Invalidate();
    QImage shot = Shot(host.swatch);
    const QRgb letter = qRgb(GetRValue(c.letter), GetGValue(c.letter), GetBValue(c.letter));
    EXPECT_EQ(shot.pixel(shot.width() / 2, 1) & 0xFFFFFF, qRgb(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)) & 0xFFFFFF);
    EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFF, 0u);  // the black frame
    // Only the inside is searched: the frame is black too.
    EXPECT_TRUE(HasPixel(shot.copy(1, 1, shot.width() - 2, shot.height() - 2), letter)) << std::hex << c.color;
    host.swatch.m_bSample = FALSE;
    host.swatch.Invalidate();
    EXPECT_FALSE(HasPixel(Shot(host.swatch).copy(1, 1, shot.width() - 2, shot.height() - 2), letter));
  }
}

TEST_F(SmallControlsTest, BlinkStaticColoursAndTheirSystemDefaults) {
  host.blink.SetTextColor(RGB(255, 0, 0));
  host.blink.SetBkColor(RGB(0, 0, 80));
  EXPECT_EQ(host.blink.GetTextColor(), RGB(255, 0, 0));
  const QImage blink = Shot(host.blink);
  EXPECT_EQ(blink.pixel(blink.width() - 2, blink.height() / 2) & 0xFFFFFF, qRgb(0, 0, 80) & 0xFFFFFF);
  EXPECT_TRUE(HasPixel(Shot(host.blink), qRgb(255, 0, 0)));
  host.blink.SetTextColor(static_cast<COLORREF>(-1));
  host.blink.SetBkColor(static_cast<COLORREF>(-1));
  EXPECT_EQ(host.blink.GetTextColor(), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(host.blink.GetBkColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(HasPixel(Shot(host.blink), qRgb(255, 0, 0)));
}

TEST_F(SmallControlsTest, PenButtonEdgesForHotAndFocusAndPressedText) {
  const QRgb orange = qRgb(250, 196, 88);  // the hot left edge
  const QRgb blue = qRgb(153, 198, 252);   // the focused left edge
  host.other.SetFocus();
  QImage idle = Shot(host.pen);
  EXPECT_FALSE(HasPixel(idle, orange));
  EXPECT_FALSE(HasPixel(idle, blue));

  // The cursor comes: a move asks for hover tracking, the hover lights the edges.
  QWidget* w = host.pen.GetWidget();
  QTest::mouseMove(w, QPoint(10, 10));
  host.pen.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(10, 10));
  EXPECT_TRUE(host.pen.IsHot());
  EXPECT_TRUE(HasPixel(Shot(host.pen), orange));
  host.pen.SendMessage(WM_MOUSELEAVE);
  EXPECT_FALSE(host.pen.IsHot());

  host.pen.SetFocus();
  QImage focused = Shot(host.pen);
  EXPECT_TRUE(HasPixel(focused, blue));
  EXPECT_FALSE(HasPixel(focused, orange));

  // Pressed: the dark text pixels move one right and one down.
  auto textBox = [](const QImage& img) {
    QRect box;
    for (int y = 3; y < img.height() - 3; ++y)
      for (int x = 4; x < img.width() - 4; ++x)
        if (qGray(img.pixel(x, y)) < 60) box |= QRect(x, y, 1, 1);
    return box;
  };
  const QRect before = textBox(focused);
  ASSERT_FALSE(before.isEmpty());
  static_cast<QAbstractButton*>(w)->setDown(true);
  const QRect pressed = textBox(Shot(host.pen));
  static_cast<QAbstractButton*>(w)->setDown(false);
  EXPECT_EQ(pressed.topLeft(), before.topLeft() + QPoint(1, 1));
}

TEST(PaintHeaderCtrl, DoublesTheHeaderAndPaintsItsFace) {
  CDialog host;
  host.Layout().Caption("列表").Size(200, 120);
  ASSERT_TRUE(host.Create(0, nullptr));
  CListCtrl plain;
  CListCtrl doubled;
  CPaintHeaderCtrl header;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &host, 1));
  ASSERT_TRUE(doubled.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 100, 200, 200), &host, 2));
  ASSERT_TRUE(doubled.SubclassHeader(header));
  for (CListCtrl* list : {&plain, &doubled}) {
    list->InsertColumn(0, "时间", LVCFMT_LEFT, 60);
    list->InsertColumn(1, "条件", LVCFMT_LEFT, 80);
    list->InsertItem(0, "09:30");
  }
  host.ShowWindow(SW_SHOW);
  QApplication::processEvents();
  const int standard = plain.GetHeaderCtrl()->GetWidget()->sizeHint().height();
  EXPECT_EQ(header.GetWidget()->sizeHint().height(), 2 * standard);
  EXPECT_EQ(header.GetWidget()->height(), 2 * standard);
  const QImage face = GrabWindow(header);
  EXPECT_EQ(face.pixel(face.width() - 5, 3) & 0xFFFFFF, qRgb(236, 233, 216) & 0xFFFFFF);
  EXPECT_EQ(face.pixel(5, face.height() - 2) & 0xFFFFFF, qRgb(198, 193, 180) & 0xFFFFFF);
  EXPECT_EQ(face.pixel(5, face.height() - 1) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(HasPixel(face, qRgb(0, 0, 0)));  // the captions
}

}  // namespace
