// The banded scroll bar paints the same pixels as the plain one, at rest and with a part pressed.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include "platform/ui/controls/BandedScrollBar.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// A plain scroll bar that can say where its parts lie.
class PlainScrollBar : public QScrollBar {
 public:
  PlainScrollBar() : QScrollBar(Qt::Vertical) {}
  QPoint CentreOf(QStyle::SubControl part) const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, this).center();
  }
};

void Arrange(QScrollBar& bar, int height) {
  bar.setRange(0, 4600);
  bar.setPageStep(7);
  bar.setValue(1200);
  bar.resize(16, height);
  bar.show();
}

TEST(BandedScrollBarTest, PaintsThePixelsOfThePlainScrollBar) {
  // Heights below one band, of one band and a bit, and of several bands with a short last one.
  for (int height : {40, CBandedScrollBar::kBandLines + 1, 150, 417}) {
    SCOPED_TRACE(height);
    PlainScrollBar plain;
    CBandedScrollBar banded(Qt::Vertical);
    Arrange(plain, height);
    Arrange(banded, height);
    uitest::Pump();
    EXPECT_EQ(banded.grab().toImage(), plain.grab().toImage());
  }
}

TEST(BandedScrollBarTest, APressedPartLooksPressedAsOnThePlainScrollBar) {
  for (QStyle::SubControl part : {QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubPage}) {
    SCOPED_TRACE(part);
    PlainScrollBar plain;
    CBandedScrollBar banded(Qt::Vertical);
    Arrange(plain, 300);
    Arrange(banded, 300);
    uitest::Pump();
    const QPoint at = plain.CentreOf(part);
    QTest::mousePress(&plain, Qt::LeftButton, {}, at);
    QTest::mousePress(&banded, Qt::LeftButton, {}, at);
    EXPECT_EQ(banded.value(), plain.value());
    const QImage pressed = plain.grab().toImage();
    EXPECT_EQ(banded.grab().toImage(), pressed);
    QTest::mouseRelease(&plain, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&banded, Qt::LeftButton, {}, at);
    EXPECT_EQ(banded.grab().toImage(), plain.grab().toImage());
    EXPECT_NE(plain.grab().toImage(), pressed) << "the pressed look is one of its own";
  }
}

}  // namespace
