// Tick steps, label units and the value mapping of the value axes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QImage>

#include "charts/paint/ChartMetrics.h"
#include "charts/axis/ValueAxis.h"
#include "core/util/ColorScheme.h"
#include "panels/colors/DefaultColors.h"
#include "platform/ui/Dc.h"
#include "skin/fonts/SharedFonts.h"

namespace {

// The maximum comes before the minimum. The rectangle starts at y 0, so the pixels expected below
// are plain offsets from the top of the axis.
CValueAxis Axis(double max, double min, int height, int decimals, std::int16_t mode = AXIS_NORMAL) {
  CValueAxis a;
  a.m_rc = CRect(0, 0, 50, height);
  a.m_dMax = max;
  a.m_dMin = min;
  a.m_nDecimals = static_cast<std::int16_t>(decimals);
  a.m_nMode = mode;
  return a;
}

TEST(ValueAxis, AFlatRangeOpensToOneStepOfTheLastDecimal) {
  CValueAxis a = Axis(10.0, 10.0, 100, 2);
  a.CalcTicks();
  EXPECT_TRUE(a.m_bValid);
  EXPECT_DOUBLE_EQ(a.m_dMax, 10.01);
  EXPECT_DOUBLE_EQ(a.m_dMin, 9.99);
  EXPECT_DOUBLE_EQ(a.m_dTickStep, 0.01);

  // With no decimals the step is 1 and only the top moves: 5 to 5 becomes 5 to 6, whereas the
  // two-decimal range above grew by 0.01 at both ends.
  CValueAxis whole = Axis(5.0, 5.0, 100, 0);
  whole.CalcTicks();
  EXPECT_DOUBLE_EQ(whole.m_dMax, 6.0);
  EXPECT_DOUBLE_EQ(whole.m_dMin, 5.0);
}

TEST(ValueAxis, LargeLabelStepsGetAUnitAndCaption) {
  // GetChartMetrics returns a reference to shared settings. The copy is put back as soon as
  // CalcTicks has used the small character height, so later tests see the usual metrics.
  ChartMetrics saved = GetChartMetrics();
  GetChartMetrics().smallCharHeight = 2;
  CValueAxis a = Axis(300000, 0, 100, -1);
  a.CalcTicks();
  GetChartMetrics() = saved;
  // The range of 300000 gets labels 20000 apart, and the unit of 10 shortens each by a digit:
  // 40000 is written as 4000.
  EXPECT_DOUBLE_EQ(a.m_dLabelStep, 20000);
  EXPECT_EQ(a.m_nUnit, 10u);
  EXPECT_EQ(a.GetUnitCaption(), "x10");
  EXPECT_EQ(a.FormatLabel(40000), "4000");

  // Captions count large units in 万 (10 thousand) and 亿 (100 million): 100000 is 10 * 10000, so
  // x10万, and 1000000000 is 10 * 100000000, so x10亿. A unit of 1 needs no caption.
  struct {
    std::uint32_t unit;
    const char* caption;
  } const cases[] = {{1, ""}, {10, "x10"}, {100000, "x10万"}, {1000000000, "x10亿"}};
  for (const auto& c : cases) {
    a.m_nUnit = c.unit;
    EXPECT_EQ(a.GetUnitCaption(), c.caption) << c.unit;
  }
}

TEST(ValueAxis, PercentModeWorksInPercentOfTheBase) {
  CValueAxis a = Axis(11, 9.5, 200, -1, AXIS_PERCENT);
  a.m_dBase = 10;
  a.CalcTicks();
  ASSERT_TRUE(a.m_bValid);
  // The base itself stands at 100, not at 0: 11 / 10 gives 110 and 9.5 / 10 gives 95.
  EXPECT_DOUBLE_EQ(a.m_dPctMax, 110);
  EXPECT_DOUBLE_EQ(a.m_dPctMin, 95);
  // The format is printf style, so the sign is doubled there and comes out once in the finished
  // label.
  EXPECT_EQ(a.GetLabelFormat().substr(a.GetLabelFormat().size() - 2), "%%");
  EXPECT_EQ(a.FormatLabel(100).back(), '%');
}

TEST(ValueAxis, LogModeNeverTakesTheLogOfZero) {
  CValueAxis a = Axis(100, 0, 200, 2, AXIS_LOG);
  a.CalcTicks();
  // A minimum of 0 is raised to 0.0001, which makes the axis six decades long, from 0.0001 to 100.
  EXPECT_DOUBLE_EQ(a.m_dMin, 0.0001);
  EXPECT_EQ(a.ValueToPixel(100, false), 0);
  // Zero lies below the raised minimum. With true as the second argument the result is held inside
  // the axis, at the last of its 200 rows.
  const int y = a.ValueToPixel(0, true);
  EXPECT_EQ(y, 199);
  // Six decades over 200 pixels make one pixel a factor of about 1.07, so the trip through a whole
  // pixel can miss 1 by some 7 percent, within the tolerance of 0.1.
  EXPECT_NEAR(a.PixelToValue(a.ValueToPixel(1, false)), 1, 0.1);
}

TEST(ValueAxis, DegenerateAxesMapToTheMiddle) {
  // CalcTicks is not called here, so the range stays flat and the mapping itself has to avoid
  // dividing by zero; it answers with the middle, 50 of 100.
  CValueAxis flat = Axis(10, 10, 100, 2);
  EXPECT_EQ(flat.ValueToPixel(3, false), 50);
  CValueAxis zero = Axis(20, 10, 0, 2);
  // With no height every value maps to y 40, and any pixel maps back to the middle of the range,
  // (20 + 10) / 2 = 15.
  zero.m_rc = CRect(0, 40, 50, 40);
  EXPECT_EQ(zero.ValueToPixel(15, false), 40);
  EXPECT_DOUBLE_EQ(zero.PixelToValue(7), 15);
  zero.CalcTicks();
  EXPECT_FALSE(zero.m_bValid);
}

TEST(ValueAxis, InvertedAxesPutTheMinimumOnTop) {
  CValueAxis a = Axis(20, 10, 100, 2);
  a.m_bInverted = 1;
  EXPECT_EQ(a.ValueToPixel(10, false), 0);
  // The maximum would fall on 100, one past the last row, and is held at 99. Pixel 50 is halfway
  // down, 10 + 10 * 50 / 100 = 15.
  EXPECT_EQ(a.ValueToPixel(20, true), 99);
  EXPECT_DOUBLE_EQ(a.PixelToValue(50), 15);
}

TEST(ValueAxis, ARangeThatIsNotFiniteComputesNoTicks) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each bad number is tried as the maximum, as the minimum and, with a sound range of 9 to 11, as
  // the reference of a change axis.
  for (double bad : {inf, -inf, nan}) {
    CValueAxis a = Axis(bad, 0, 200, -1);
    a.CalcTicks();
    EXPECT_FALSE(a.m_bValid);
    CValueAxis b = Axis(1, bad, 200, -1);
    b.CalcTicks();
    EXPECT_FALSE(b.m_bValid);
    CValueAxis c = Axis(11, 9, 200, -1, AXIS_CHANGE);
    c.m_dRef = bad;
    c.CalcTicks();
    EXPECT_FALSE(c.m_bValid);
  }
  // Both ends are finite here, but their difference of 2e308 overflows a double to infinity, so
  // checking the ends alone would not be enough.
  CValueAxis huge = Axis(1e308, -1e308, 200, -1);
  huge.CalcTicks();
  EXPECT_FALSE(huge.m_bValid);
}

TEST(ValueAxis, HorizontalAxisGrowsToTheRight) {
  CHorzValueAxis a;
  a.m_rc = CRect(10, 0, 110, 20);
  a.m_dMin = 0;
  a.m_dMax = 50;
  // The left edge at 10 counts: 25 of 50 is half of the 100 pixel width, so 10 + 50 = 60.
  EXPECT_EQ(a.ValueToPixel(25, false), 60);
  EXPECT_DOUBLE_EQ(a.PixelToValue(110), 50);
  EXPECT_EQ(a.GetLength(), 100);
}

// The texts a vertical axis of the given width paints for its range and decimals.
std::vector<CTextDrawRecord> PaintedLabels(CValueAxis& a) {
  BuildDefaultColorTable(GetColorScheme(), FALSE);
  // The axis is taken by reference, so the ticks computed here are still in it for the caller to
  // look at.
  a.CalcTicks();
  QImage image(a.m_rc.right + 20, a.m_rc.bottom + 4, QImage::Format_RGB32);
  image.fill(0);
  CDC dc;
  dc.AttachImage(&image);
  // The recorder is not handed the device context, so it has to exist before Paint to collect the
  // texts.
  CTextDrawRecorder recorder;
  a.Paint(&dc, false);
  return recorder.Records();
}

// Volume axes label whole numbers, large ranges shorten them by a unit in a caption, and every
// label lies inside the axis clear of its edges.
TEST(ValueAxis, VolumeLabelsAreWholeNumbersThatFitTheAxis) {
  // The top text is the label that must appear, not the end of the range: 2000 with x100 stands
  // for 200000 of 260000, and 3000 with x10万 for 3e8 of 3.4e8.
  struct {
    double max;
    int decimals;
    const char* top;
    const char* caption;
  } const cases[] = {
      {12000, 0, "10000", nullptr},
      {12000, -1, "10000", nullptr},
      {260000, 0, "2000", "x100"},
      {3.4e8, -1, "3000", "x10万"},
  };
  for (const auto& c : cases) {
    CValueAxis a = Axis(c.max, 0, 110, c.decimals);
    const std::vector<CTextDrawRecord> texts = PaintedLabels(a);
    ASSERT_FALSE(texts.empty()) << c.max;
    bool top = false, caption = false;
    for (const CTextDrawRecord& t : texts) {
      EXPECT_EQ(t.text.find('.'), std::string::npos) << c.max << " " << t.text;
      EXPECT_GE(t.rect.left, a.m_rc.left) << c.max << " " << t.text;
      EXPECT_LE(t.rect.right, a.m_rc.right) << c.max << " " << t.text;
      top = top || t.text == c.top;
      // The null test comes first because comparing a std::string with a null pointer is
      // undefined.
      caption = caption || (c.caption != nullptr && t.text == c.caption);
    }
    EXPECT_TRUE(top) << c.max;
    EXPECT_EQ(caption, c.caption != nullptr) << c.max;
    EXPECT_FALSE(a.m_arrTicks.empty());
  }
}

// Main-pane prices below a step of 1 paint as a price with the stock's decimals, coloured against
// the reference; a left axis keeps its labels ten pixels clear of the pane.
TEST(ValueAxis, PriceLabelsTakeTheStocksDecimalsAndTheRiseAndFallColours) {
  CValueAxis a = Axis(6.56, 6.42, 200, 2);
  a.m_bPriceStyle = 1;
  a.m_nSecurityId = 600006;
  // The reference lies midway between the ends, so labels fall on both sides of it.
  a.m_dRef = 6.49;
  const std::vector<CTextDrawRecord> texts = PaintedLabels(a);
  std::string joined;
  for (const CTextDrawRecord& t : texts) {
    // A price can be painted in pieces, so the whole price is looked for in the joined texts.
    joined += t.text;
    EXPECT_LE(t.rect.right, a.m_rc.right - 10 + 1) << t.text;
  }
  EXPECT_NE(joined.find("6.50"), std::string::npos) << joined;
  EXPECT_EQ(joined.find("6.500"), std::string::npos) << joined;
  for (const CTextDrawRecord& t : texts) {
    // The short texts are the last two digits alone: 55 is 6.55, above 6.49, and takes the rise
    // colour; 45 is 6.45, below it, and takes the fall colour.
    if (t.text == "55") EXPECT_EQ(t.color, PriceColorF(1, 0));
    if (t.text == "45") EXPECT_EQ(t.color, PriceColorF(0, 1));
  }
}

// A narrow right-hand axis of percent changes keeps its widest labels inside by moving them
// into the gap by the axis line.
TEST(ValueAxis, ChangeLabelsOfANarrowRightAxisStayInside) {
  QImage probe(10, 10, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&probe);
  CFont* old = dc.SelectObject(SharedFonts().Font(9));
  // The ends lie about 1.08 percent either side of the reference, so -1.0% is the widest label
  // expected. The axis below is only four pixels wider than that text.
  const int widest = dc.GetTextExtent("-1.0%").cx;
  dc.SelectObject(old);
  CValueAxis a = Axis(6.56, 6.42, 200, 1, AXIS_CHANGE);
  a.m_rc = CRect(0, 0, widest + 4, 200);
  a.m_bRightSide = 1;
  a.m_dRef = 6.49;
  const std::vector<CTextDrawRecord> texts = PaintedLabels(a);
  bool negative = false;
  for (const CTextDrawRecord& t : texts) {
    EXPECT_EQ(t.text.back(), '%') << t.text;
    EXPECT_GE(t.rect.left, a.m_rc.left) << t.text;
    EXPECT_LE(t.rect.right, a.m_rc.right) << t.text;
    negative = negative || t.text.front() == '-';
  }
  // Without a negative label the widest text would not have been painted, and the bounds above
  // would prove little.
  EXPECT_TRUE(negative);
}

}  // namespace
