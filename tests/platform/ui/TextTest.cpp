/*
 * Checks how text is measured, laid out and drawn, and how fonts are made from face names and
 * sizes. Most tests draw on the fixture's bitmap and then compare the boxes and strings noted by
 * its CTextDrawRecorder with what GetTextExtent measures. Expected positions are worked out from
 * measured sizes, so they do not depend on the exact widths of a face. Tests that draw several
 * times clear the recorder in between or look at the last record.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/ui/Dc.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// GoogleTest builds a new fixture for each test, so records, colours and a remade font do not
// carry over to the next one.
struct TextCanvas : ::testing::Test {
  CDC dc;
  CBitmap bitmap;
  CFont font;
  CTextDrawRecorder recorder;
  void SetUp() override {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 300, 200);
    // The bitmap has to be selected before the fill, which gives the tests their known black
    // background.
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 300, 200, RGB(0, 0, 0));
    font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
  }
  int LineHeight() { return dc.GetTextExtent("Ag").cy; }
};

TEST_F(TextCanvas, SingleLineCentredBothWays) {
  CRect rc(0, 0, 200, 40);
  dc.DrawText("600000", &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  ASSERT_EQ(recorder.Records().size(), 1u);
  const CRect box = recorder.Records()[0].rect;
  const CSize ext = dc.GetTextExtent("600000");
  EXPECT_EQ(box.Width(), ext.cx);
  // Whole-number division: a text 42 pixels wide would start at (200 - 42) / 2 = 79.
  EXPECT_EQ(box.left, (200 - ext.cx) / 2);
  EXPECT_EQ(box.top, (40 - ext.cy) / 2);
}

TEST_F(TextCanvas, RightAlignedAndBottomLine) {
  CRect rc(10, 10, 110, 60);
  dc.DrawText("12.34", &rc, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  const CRect box = recorder.Records().at(0).rect;
  EXPECT_EQ(box.right, 110);
  EXPECT_EQ(box.bottom, 60);
}

TEST_F(TextCanvas, CalcRectMeasuresWithoutDrawing) {
  // The rectangle goes in empty, so the size that comes out can only be the text's own.
  CRect rc(5, 5, 5, 5);
  const int h = dc.DrawText("浦发银行", &rc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_TRUE(recorder.Records().empty());
  EXPECT_EQ(rc.Width(), dc.GetTextExtent("浦发银行").cx);
  EXPECT_EQ(rc.Height(), LineHeight());
  EXPECT_EQ(h, LineHeight());
  // This point lies where the text would have been drawn, but a background pixel alone proves
  // little; the empty record list above is the stronger check.
  EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 0, 0));
}

TEST_F(TextCanvas, WordBreakWrapsAtBlanksAndBetweenChineseCharacters) {
  // As wide as the wider of the two expected lines plus 2 pixels, so two words fit on a line and a
  // third does not, whatever the face.
  const int w = std::max(dc.GetTextExtent("alpha beta").cx, dc.GetTextExtent("gamma delta").cx) + 2;
  CRect rc(0, 0, w, 0);
  const int h = dc.DrawText("alpha beta gamma delta", &rc, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(h, 2 * LineHeight());
  EXPECT_LE(rc.Width(), w);
  CRect draw(0, 0, w, 200);
  dc.DrawText("alpha beta gamma delta", &draw, DT_WORDBREAK);
  // The measuring call before left no record, so both belong to this drawing. The blank at the
  // break is in neither line.
  ASSERT_EQ(recorder.Records().size(), 2u);
  EXPECT_EQ(recorder.Records()[0].text, "alpha beta");
  EXPECT_EQ(recorder.Records()[1].text, "gamma delta");
  EXPECT_EQ(recorder.Records()[1].rect.top, LineHeight());
  recorder.Clear();
  const int cjk = dc.GetTextExtent("上证指数").cx;
  // Room for four characters and one pixel more. The text has no blanks, so the break must fall
  // between two characters.
  CRect narrow(0, 0, cjk + 1, 200);
  dc.DrawText("上证指数深证成指", &narrow, DT_WORDBREAK);
  ASSERT_EQ(recorder.Records().size(), 2u);
  EXPECT_EQ(recorder.Records()[0].text, "上证指数");
  // Line ends break lines without DT_SINGLELINE; with it they are left out.
  recorder.Clear();
  CRect wide(0, 0, 300, 200);
  // A carriage return with its line feed is one break: the lines are a, b and c, with no empty one
  // between.
  dc.DrawText("a\r\nb\nc", &wide, 0);
  EXPECT_EQ(recorder.Records().size(), 3u);
  recorder.Clear();
  dc.DrawText("a\r\nb", &wide, DT_SINGLELINE);
  ASSERT_EQ(recorder.Records().size(), 1u);
  EXPECT_EQ(recorder.Records()[0].text, "ab");
}

TEST_F(TextCanvas, EndEllipsisFitsTheRectangle) {
  CRect rc(0, 0, dc.GetTextExtent("深圳发展银行").cx / 2, 20);
  dc.DrawText("深圳发展银行", &rc, DT_SINGLELINE | DT_END_ELLIPSIS);
  const auto& r = recorder.Records().at(0);
  // More than three bytes means that some of the text is left before the dots.
  EXPECT_TRUE(r.text.size() > 3 && r.text.substr(r.text.size() - 3) == "...");
  EXPECT_LE(r.rect.Width(), rc.Width());
  recorder.Clear();
  CRect big(0, 0, 300, 20);
  dc.DrawText("深圳发展银行", &big, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(recorder.Records().at(0).text, "深圳发展银行");
}

TEST_F(TextCanvas, PrefixesAndTabs) {
  CRect rc(0, 0, 300, 20);
  // A single & marks the next letter and is not drawn, while && draws one &. DT_NOPREFIX turns
  // both rules off.
  dc.DrawText("&File && more", &rc, DT_SINGLELINE);
  EXPECT_EQ(recorder.Records().at(0).text, "File & more");
  recorder.Clear();
  dc.DrawText("&File", &rc, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(recorder.Records().at(0).text, "&File");
  recorder.Clear();
  dc.DrawText("a\tb", &rc, DT_SINGLELINE | DT_EXPANDTABS);
  const std::string expanded = recorder.Records().at(0).text;
  EXPECT_EQ(expanded.find('\t'), std::string::npos);
  // The tab carries the b to at least eight average character widths from the start.
  EXPECT_GE(dc.GetTextExtent(expanded).cx, 8 * QFontMetrics(font.GetQFont()).averageCharWidth());
}

TEST_F(TextCanvas, ChineseTextDrawsWithACjkFaceInTheTextColour) {
  const QFont& f = font.GetQFont();
  // Asks the font itself for the glyph, since Qt would otherwise quietly draw it from a fallback
  // face.
  EXPECT_TRUE(QFontMetrics(f).inFontUcs4(U'浦'));
  EXPECT_TRUE(f.family() == "WenQuanYi Micro Hei" || f.family().startsWith("Noto Sans CJK"));
  dc.SetTextColor(RGB(255, 0, 0));
  dc.TextOut(10, 10, "浦发银行");
  const CTextDrawRecord* r = recorder.Find("浦发银行");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->color, RGB(255, 0, 0));
  int red = 0;
  const QImage& img = *dc.GetTargetImage();
  for (int y = r->rect.top; y < r->rect.bottom; ++y)
    for (int x = r->rect.left; x < r->rect.right; ++x) red += qRed(img.pixel(x, y)) > 128 && qGreen(img.pixel(x, y)) < 80;
  EXPECT_GT(red, 60);  // four characters' strokes
}

TEST_F(TextCanvas, OpaqueBackgroundAndAlignment) {
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(RGB(0, 0, 255));
  // The point given to TextOut is now the right end of the baseline, so the box ends at x 200 and
  // starts one ascent above y 100.
  dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
  dc.TextOut(200, 100, "8");
  const CRect box = recorder.Records().at(0).rect;
  EXPECT_EQ(box.right, 200);
  EXPECT_LT(box.top, 100);
  EXPECT_EQ(dc.GetPixel(box.left, box.top), RGB(0, 0, 255));
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  EXPECT_EQ(box.top, 100 - tm.tmAscent);
}

TEST(Fonts, FaceTableAndSizes) {
  EXPECT_EQ(MapFaceName("宋体"), "WenQuanYi Micro Hei");
  // rfind from position 0 tests for a prefix, so any regional variant of the family passes.
  EXPECT_EQ(MapFaceName("黑体").rfind("Noto Sans CJK", 0), 0u);
  EXPECT_FALSE(MapFaceName("Tahoma").empty());
  EXPECT_FALSE(MapFaceName("楷体").empty());
  CFont bold;
  bold.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 1, 0, GB2312_CHARSET, 0, 0, 0, 0, "微软雅黑");
  // A negative height is the character height in pixels: -16 gives a pixel size of 16.
  EXPECT_EQ(bold.GetQFont().pixelSize(), 16);
  EXPECT_TRUE(bold.GetQFont().bold());
  EXPECT_TRUE(bold.GetQFont().underline());
  LOGFONT lf;
  ASSERT_TRUE(bold.GetLogFont(&lf));
  // The name comes back as it was asked for.
  EXPECT_EQ(lf.lfFaceName, "微软雅黑");
  CFont points;
  points.CreatePointFont(90, "宋体");
  // The size is in tenths of a point: 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels.
  EXPECT_EQ(points.GetQFont().pixelSize(), 12);
}

TEST_F(TextCanvas, KeptWidthsGoWithTheFontTheyWereMeasuredIn) {
  const int small = dc.GetTextExtent("浦发银行 600000").cx;
  EXPECT_EQ(small, QFontMetrics(font.GetQFont()).horizontalAdvance(QString::fromUtf8("浦发银行 600000")));
  // Asked a second time, the same text must give the same width, kept or not.
  EXPECT_EQ(dc.GetTextExtent("浦发银行 600000").cx, small);
  // The same object made again at twice the size measures afresh, and right alignment follows.
  font.DeleteObject();
  // The font is not selected again: dc must measure with what the object holds now.
  font.CreateFont(-28, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
  const int large = dc.GetTextExtent("浦发银行 600000").cx;
  EXPECT_EQ(large, QFontMetrics(font.GetQFont()).horizontalAdvance(QString::fromUtf8("浦发银行 600000")));
  // Half as much again, not exactly double, because advances are rounded at each size.
  EXPECT_GT(large, small * 3 / 2);
  CRect rc(0, 0, 290, 40);
  dc.DrawText("浦发银行 600000", &rc, DT_SINGLELINE | DT_RIGHT);
  ASSERT_FALSE(recorder.Records().empty());
  // A width kept from the small font would put the left edge at 290 - small, too far right.
  EXPECT_EQ(recorder.Records().back().rect.left, 290 - large);
}

}  // namespace
