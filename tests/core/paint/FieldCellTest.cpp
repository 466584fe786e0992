// Field cells drawn offscreen: which text, in which colour, where.
#include "core/paint/FieldCell.h"

#include <gtest/gtest.h>

#include "core/boards/BoardList.h"
#include "core/paint/CellFonts.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "tests/core/boards/GoodsFixture.h"
#include "tests/core/paint/DrawHelpersQtApp.h"

namespace quotarium::test {
namespace {

// The three text colours and the ground all differ, so a recorded colour tells which scheme entry
// the cell picked.
constexpr COLORREF kRise = RGB(255, 0, 0);
constexpr COLORREF kFlat = RGB(200, 200, 200);
constexpr COLORREF kFall = RGB(0, 255, 0);
constexpr COLORREF kCellGround = RGB(0, 0, 0);

// Draws one CFieldCell into a memory bitmap while the recorder keeps the text, colour and
// rectangle of what is written. Tests compare those records instead of glyph pixels, and read
// pixels just for filled backgrounds.
struct CellCanvas : ::testing::Test {
  CDC dc;
  CBitmap bitmap;
  CTextDrawRecorder recorder;
  CFieldCell cell;

  void SetUp() override {
    // This points at the live scheme, so the entries have to be set before a cell draws. The tests
    // then do not depend on the default colours.
    COLORREF* scheme = GetColorScheme();
    scheme[0] = kCellGround;
    scheme[kColorRise] = kRise;
    scheme[kColorFlat] = kFlat;
    scheme[kColorFall] = kFall;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 200, 24);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 24, kCellGround);
    cell.SetRect(0, 0, 120, 24);
  }
  // Joins the records in drawing order with a bar after each one, so a comparison checks the order
  // and the number of pieces as well as the text.
  std::string Texts() const {
    std::string all;
    for (const CTextDrawRecord& r : recorder.Records()) all += r.text + "|";
    return all;
  }
  // Find also matches part of a text: looking for a bare dash finds the one recorded with spaces
  // around it. Text that was not drawn gives CLR_INVALID, so the comparison fails instead of
  // reading through a null pointer.
  COLORREF ColorOf(const std::string& text) const {
    const CTextDrawRecord* r = recorder.Find(text);
    return r != nullptr ? r->color : CLR_INVALID;
  }
};

TEST_F(CellCanvas, AnUnknownStockDrawsNothing) {
  cell.id = 600899;
  cell.fieldId = 4;
  cell.DrawField(&dc, true, false);
  EXPECT_TRUE(recorder.Records().empty());
}

TEST_F(CellCanvas, PricesAreColouredAgainstTheReferenceBeforeTheMissingTest) {
  // The last price is 0 and the reference 10000. The colour is chosen first, and 0 < 10000 gives
  // the fall colour, which the dash for a missing price then keeps.
  AddGoods(600800, kCatShA, 0, 10000);
  cell.id = 600800;
  cell.fieldId = 4;
  cell.DrawField(&dc, true, false);
  EXPECT_EQ(Texts(), " — |");
  EXPECT_EQ(ColorOf("—"), kFall);

  recorder.Clear();
  // A preset value replaces the stock's own price. Prices are in thousandths, so 10230 is 10.23,
  // above the reference of 10.00.
  cell.preset = CompactNumber(10230);
  cell.DrawField(&dc, true, false);
  EXPECT_EQ(Texts(), "10.23|");
  EXPECT_EQ(ColorOf("10.23"), kRise);
  EXPECT_GE(recorder.Records()[0].rect.right, 110);  // right-aligned
}

// A change in percent carries its sign however the cell lays it out: a header drawn with the cell's
// own format shows a fall as the list does.
TEST_F(CellCanvas, AChangeInPercentShowsItsSignInEveryLayout) {
  struct Case {
    std::uint32_t id, last;
    const char* text;
    COLORREF color;
  };
  // The change is (9362 - 10000) / 10000 = -6.38 % for the first stock and +6.38 % for the second.
  for (const Case& c : {Case{600810, 9362, "-6.38", kFall}, Case{600811, 10638, "+6.38", kRise}}) {
    AddGoods(c.id, kCatShA, c.last, 10000);
    cell.id = c.id;
    cell.fieldId = -140;
    cell.textFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    for (const bool useCellFormat : {false, true}) {
      recorder.Clear();
      cell.DrawField(&dc, true, useCellFormat);
      // The number is found by its decimals, so a wrong or absent sign shows up as a readable
      // mismatch in the next check and not as a missing record. The percent sign is a record of
      // its own.
      const CTextDrawRecord* number = recorder.Find(".38");
      ASSERT_NE(number, nullptr) << Texts();
      EXPECT_EQ(number->text, c.text) << "with the cell's format: " << useCellFormat;
      EXPECT_EQ(number->color, c.color);
      EXPECT_NE(recorder.Find("%"), nullptr);
    }
  }
}

TEST_F(CellCanvas, SplitCountsInRiseFlatAndFall) {
  AddGoods(600801, kCatShA, 10000, 10000);
  cell.id = 600801;
  cell.fieldId = -204;
  // One value packs two counts: the low 16 bits are 0x12 = 18 and the high 16 bits are 5. Price
  // and reference are equal, so the red and green cannot come from a price change.
  cell.preset = CompactNumber(0x00050012);
  cell.DrawField(&dc, true, false);
  ASSERT_EQ(recorder.Records().size(), 3u);
  EXPECT_EQ(ColorOf("18"), kRise);
  EXPECT_EQ(ColorOf("/"), kFlat);
  EXPECT_EQ(ColorOf("5"), kFall);
  EXPECT_LT(recorder.Find("18")->rect.right, recorder.Find("5")->rect.left + 1);  // high part rightmost
}

TEST_F(CellCanvas, OpenAndCloseOfAFuturesTrade) {
  CGoods* g = AddGoods(4000901, kCatFutures, 2500, 2500);
  g->quoteFlag = 1;
  // Volume and open interest change are both 10, so the whole trade opened positions on both
  // sides; -10 against the same volume means that both sides closed. The colour goes with
  // quoteFlag, 1 for rise and -1 for fall.
  g->currentVolume = CompactNumber(10);
  g->openInterestChange = CompactNumber(10);
  cell.id = 4000901;
  cell.fieldId = -705;
  cell.DrawField(&dc, true, false);
  EXPECT_EQ(Texts(), "双开|");
  EXPECT_EQ(ColorOf("双开"), kRise);
  recorder.Clear();
  g->openInterestChange = CompactNumber(-10);
  g->quoteFlag = -1;
  cell.DrawField(&dc, true, false);
  EXPECT_EQ(Texts(), "双平|");
  EXPECT_EQ(ColorOf("双平"), kFall);
  recorder.Clear();
  g->quoteFlag = 0;  // no last-trade direction: nothing
  cell.DrawField(&dc, true, false);
  EXPECT_TRUE(recorder.Records().empty());
}

TEST_F(CellCanvas, BuySellMarksFillTheCell) {
  AddGoods(600802, kCatShA, 10000, 10000);
  cell.id = 600802;
  cell.fieldId = -153;
  cell.preset = CompactNumber(1);
  cell.DrawField(&dc, true, false);
  EXPECT_EQ(Texts(), "B|");
  // A COLORREF holds red in its lowest byte, so 0x40FFFF is red 255, green 255, blue 64: a yellow
  // that stands out on the filled cell.
  EXPECT_EQ(ColorOf("B"), static_cast<COLORREF>(0x40FFFF));
  // This pixel near the corner is away from the centre of the cell, so it shows the background
  // fill. A negative mark fills with the fall colour and prints its size without the sign.
  EXPECT_EQ(dc.GetPixel(2, 2), kRise);
  recorder.Clear();
  cell.preset = CompactNumber(-3);
  cell.DrawField(&dc, true, false);
  EXPECT_EQ(Texts(), "3|");
  EXPECT_EQ(dc.GetPixel(2, 2), kFall);
}

TEST_F(CellCanvas, VolumesScaleWithTheirUnitInTheTextFont) {
  CGoods* g = AddGoods(600803, kCatShA, 10000, 10000);
  g->volume = CompactNumber(12345600);  // shares: 123456 lots
  cell.id = 600803;
  cell.fieldId = 500;
  cell.numberStyle = 2;
  cell.DrawField(&dc, true, false);
  // 12345600 shares / 100 = 123456 lots, or 12.3456 in units of ten thousand, rounded to 12.35.
  // The unit is drawn first and ends up to the right of the number.
  EXPECT_EQ(Texts(), "万手|12.35|");
  EXPECT_LE(recorder.Find("12.35")->rect.right, recorder.Find("万手")->rect.left + 1);
}

TEST_F(CellCanvas, CaptionsFallBackToTheColumnName) {
  cell.boardFlag = 1;
  cell.fieldId = 30;
  cell.DrawText(&dc, "", 0x20, 0);
  cell.fieldId = 3;
  // The colour 255 is RGB(255, 0, 0), the same value as kRise, which is why the last check can
  // compare with it. The empty caption makes the cell look up the column's name.
  cell.DrawText(&dc, "", 0x20, 255);
  EXPECT_EQ(Texts(), "名称|成交额|");
  EXPECT_EQ(ColorOf("成交额"), kRise);
}

// The main frame's fonts reach every cell through the installed families.
struct CountingFonts : CCellFonts {
  // Returns the same font in all three places and notes the request, so the test can tell that the
  // cell's own fontKind and bold were passed on.
  CFontFamily GetFamily(int kind, bool bold) override {
    ++calls;
    lastKind = kind;
    lastBold = bold;
    return {&font, &font, &font};
  }
  int GetTextHeight() override { return 20; }
  CFont font;
  int calls = 0;
  int lastKind = -1;
  bool lastBold = false;
};

TEST_F(CellCanvas, CellsTakeTheInstalledFonts) {
  CountingFonts fonts;
  fonts.font.CreatePointFont(120, "Arial");
  SetCellFonts(&fonts);
  AddGoods(600804, kCatShA, 10500, 10000);
  cell.id = 600804;
  cell.fieldId = 4;
  cell.fontKind = 1;
  cell.bold = 1;
  cell.DrawField(&dc, true, false);
  // The installed pointer refers to a local object, so it is taken out before that object is
  // destroyed; later tests would otherwise draw through a dangling pointer.
  SetCellFonts(nullptr);
  EXPECT_GT(fonts.calls, 0);
  EXPECT_EQ(fonts.lastKind, 1);
  EXPECT_TRUE(fonts.lastBold);
  EXPECT_EQ(Texts(), "10.50|");
}

TEST_F(CellCanvas, BoardNamesAreCutToTheCellWidth) {
  CBoard* board = BoardList().BlockFindOrAdd(1901);
  board->boardName = "一二三四五六七八九十";
  // With boardFlag set, the id 1901 is looked up among the boards and not among the stocks.
  cell.boardFlag = 1;
  cell.id = 1901;
  cell.fieldId = -1;
  cell.SetRect(0, 0, 1, 24);
  cell.DrawField(&dc, true, false);
  cell.SetRect(0, 0, 200, 24);
  cell.DrawField(&dc, true, false);
  ASSERT_EQ(recorder.Records().size(), 1u);  // the first cell had room for no character
  EXPECT_EQ(Texts(), "一二三四五六七八九十|");
}

}  // namespace
}  // namespace quotarium::test
