// The text view: the title band, the line cap, the bar and the wheel, and where group mode puts
// each group's icon, label, text and note (read back from the drawn pixels).
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "info/text/BlockTextView.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRunner.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {
namespace {

// Lays out text in a view of 300 by 200 pixels and checks line counts, scroll state and, for
// groups, the drawn pixels. Each part of a group has a colour of its own on black, so a colour
// test finds that part in the grabbed image. Columns gives the leftmost and rightmost hit within
// one row, and the rows are then compared with each other. Expected heights come from the view's
// own font and line pitch, so no font size is written into the tests.
constexpr COLORREF kBack = RGB(0, 0, 0);
constexpr COLORREF kBody = RGB(0, 255, 0);
constexpr COLORREF kLabel = RGB(255, 0, 0);
constexpr COLORREF kNote = RGB(0, 0, 255);

struct TextView : ::testing::Test {
  FakeOwnerView view;
  CBlockTextView text{nullptr};
  void SetUp() override {
    ASSERT_TRUE(view.CreateTop());
    text.m_pOwnerView = &view;
    ASSERT_TRUE(text.Create(nullptr));
    // The sums in the tests rest on this size: 300 for the right edge and 200 for the lines that
    // fit.
    text.MoveWindow(0, 0, 300, 200);
  }
  void Plain(const std::string& body) { text.SetText(body, nullptr, kBody, kBack, TRUE); }
};

std::string Lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "行" + std::to_string(i) + "\n";
  return s;
}

TEST_F(TextView, AnEmptyTitleHasNoBandAndATitleOneLineOfPadding) {
  Plain("正文");
  EXPECT_EQ(text.TitleBottom(), 0);
  text.SetTitle("公司概况", nullptr, kBody, kBack, 0);
  // The padding of 5 counts twice, on top of the font's height; what is left of the 200 pixels
  // goes to the lines.
  EXPECT_EQ(text.TitleBottom(), 2 * 5 + text.m_pTitleFont->GetHeight());
  EXPECT_EQ(text.m_nVisibleLines, (200 - text.TitleBottom()) / text.LinePitch());
}

TEST_F(TextView, TheBarComesOnlyWhenLinesDoNotFitAndOnlyThenTakesTheWheel) {
  const int fit = 200 / text.LinePitch();
  Plain(Lines(fit - 1));
  EXPECT_FALSE(text.m_bBarShown);
  EXPECT_FALSE(text.OnMouseWheel(0, -120, 0, 0));
  EXPECT_EQ(text.m_rcFill.right, 300);

  Plain(Lines(fit + 3));
  EXPECT_TRUE(text.m_bBarShown);
  // The bar takes 11 pixels off the right side of the text.
  EXPECT_EQ(text.m_rcFill.right, 300 - 11);
  EXPECT_EQ(text.m_nMaxTop, text.LineCount() - fit);
  EXPECT_TRUE(text.OnMouseWheel(0, -240, 0, 0));
  EXPECT_EQ(text.m_nTop, 2);
  EXPECT_TRUE(text.OnMouseWheel(0, -1200, 0, 0));
  EXPECT_EQ(text.m_nTop, text.m_nMaxTop);
  EXPECT_EQ(text.m_scrollBar.GetScrollPos(), text.m_nMaxTop);
}

TEST_F(TextView, ALongTextStopsAtThreeHundredLines) {
  Plain(Lines(400));
  EXPECT_EQ(text.m_lines.size(), 300u);
  // The cap keeps the beginning of the text: counted from 0, the 300th line is number 299.
  EXPECT_EQ(text.m_lines.back(), "行299");
}

TEST_F(TextView, TitleOrTextAfterTheGroupsSwitchTheGroupImagesOff) {
  text.SetListMode(1, 80);
  text.SetLines({CTextLine{"", "一", "", nullptr}}, nullptr, kBody, nullptr, kNote, kBack, TRUE);
  EXPECT_TRUE(text.m_bShowGroupImages);
  text.SetTitle("标题", nullptr, kBody, kBack, 0);
  EXPECT_FALSE(text.m_bShowGroupImages);
  // The images are off after SetTitle, so the groups are set again to turn them on before SetText
  // is tried.
  text.SetLines({CTextLine{"", "一", "", nullptr}}, nullptr, kBody, nullptr, kNote, kBack, TRUE);
  // Even an empty text switches the images off.
  text.SetText("", nullptr, kBody, kBack, TRUE);
  EXPECT_FALSE(text.m_bShowGroupImages);
  // An empty array empties the groups and lays nothing out.
  text.SetLines({}, nullptr, kBody, nullptr, kNote, kBack, TRUE);
  EXPECT_TRUE(text.m_groups.empty());
  EXPECT_EQ(text.LineCount(), 0);
}

// The leftmost and rightmost column of the band's pixels that pass the test; -1 when none do.
std::pair<int, int> Columns(const QImage& img, int top, int bottom, const std::function<bool(QRgb)>& is) {
  // -1 means no hit so far, which keeps a hit in column 0 apart from none.
  int lo = -1, hi = -1;
  for (int y = top; y < bottom && y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (is(img.pixel(x, y))) {
        if (lo < 0 || x < lo) lo = x;
        hi = std::max(hi, x);
      }
  return {lo, hi};
}

// The bounds are loose so that softened glyph edges count too, yet the colours stay apart: the
// yellow icon, with red at 255, is not taken for green.
bool Green(QRgb c) { return qGreen(c) > 100 && qRed(c) < 80 && qBlue(c) < 80; }
bool Red(QRgb c) { return qRed(c) > 100 && qGreen(c) < 80 && qBlue(c) < 80; }
bool Blue(QRgb c) { return qBlue(c) > 100 && qRed(c) < 80 && qGreen(c) < 80; }
bool Yellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80; }

TEST_F(TextView, AThreeLineGroupHasIconAndLabelFirstAndItsNoteLast) {
  CImage icon;
  ASSERT_TRUE(icon.Create(12, 12, 24));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) icon.SetPixel(x, y, RGB(255, 255, 0));
  text.SetListMode(1, 80);
  text.SetExtraColumn(TRUE, 40, kLabel, nullptr);
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "测";
  text.SetLines({CTextLine{"标签", twenty, "注记", &icon}, CTextLine{"", "测", "", nullptr}}, nullptr, kBody,
                nullptr, kNote, kBack, TRUE);
  // Twenty characters need three lines beside the icon and the label column, and the second group
  // needs one. Rows 0 to 2 below are thus the first group and row 3 is the second.
  ASSERT_EQ(text.m_groupLines[0].size(), 3u);
  ASSERT_EQ(text.m_groupLines[1].size(), 1u);
  // Has the view drawn at once, so that the grab shows the groups just set.
  text.Invalidate(FALSE);
  text.UpdateWindow();
  const QImage img = GrabWindow(text);
  const int pitch = text.LinePitch();
  std::vector<std::pair<int, int>> body, label, note, image;
  for (int row = 0; row < 4; ++row) {
    const int top = text.TitleBottom() + row * pitch, bottom = top + pitch;
    body.push_back(Columns(img, top, bottom, Green));
    label.push_back(Columns(img, top, bottom, Red));
    note.push_back(Columns(img, top, bottom, Blue));
    image.push_back(Columns(img, top, bottom, Yellow));
  }
  EXPECT_EQ(image[0].first, 0);
  EXPECT_EQ(image[1].first, -1);
  // The icon is 12 pixels wide and a gap of 2 follows it.
  EXPECT_GE(label[0].first, 12 + 2);
  EXPECT_EQ(label[1].first, -1);
  EXPECT_EQ(label[2].first, -1);
  EXPECT_EQ(note[0].first, -1);
  EXPECT_EQ(note[1].first, -1);
  // Measured against the right end of the text in the same row, which the note follows.
  EXPECT_GT(note[2].first, body[2].second);
  // Lines 2 and 3 start where line 1's text does: after the icon and the label column.
  EXPECT_GE(body[0].first, 12 + 2 + 40 + 2);
  EXPECT_EQ(body[1].first, body[0].first);
  EXPECT_EQ(body[2].first, body[0].first);
  // A group without an image gets no indent for it.
  EXPECT_EQ(body[3].first, body[0].first - 14);
}

}  // namespace
}  // namespace quotarium::test
