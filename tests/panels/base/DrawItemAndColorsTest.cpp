// Divider hit geometry and drag, and the built-in colour tables.
#include <gtest/gtest.h>

#include "core/util/ColorScheme.h"
#include "panels/base/BlockWnd.h"
#include "panels/base/DrawItem.h"
#include "panels/colors/DefaultColors.h"

namespace quotarium::test {
namespace {

TEST(DrawItem, HitGeometryOfBothOrientations) {
  CDrawItem h;
  h.m_rcGrab = CRect(10, 0, 100, 200);
  h.m_nPos = 50;
  // Rows position .. position + line width, both included.
  EXPECT_FALSE(h.HitTest(20, 49));
  EXPECT_TRUE(h.HitTest(20, 50));
  EXPECT_TRUE(h.HitTest(20, 52));
  EXPECT_FALSE(h.HitTest(20, 53));
  EXPECT_FALSE(h.HitTest(9, 50));

  CDrawItem v;
  v.m_nOrientation = 0;
  v.m_rcGrab = CRect(0, 10, 300, 40);
  v.m_nPos = 80;
  // Columns position - 2 .. position + 1.
  EXPECT_FALSE(v.HitTest(77, 20));
  EXPECT_TRUE(v.HitTest(78, 20));
  EXPECT_TRUE(v.HitTest(81, 20));
  EXPECT_FALSE(v.HitTest(82, 20));
  EXPECT_FALSE(v.HitTest(80, 40));
}

TEST(DrawItem, DragStaysInsideTheGrabRectangleAndEndClearsTheCapture) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
  CDrawItem item;
  item.m_rcGrab = CRect(0, 20, 200, 120);
  item.m_rcLine = CRect(0, 0, 200, 200);
  item.BeginDrag(&window, 5, 30);
  EXPECT_TRUE(g_bMouseCapture);
  EXPECT_EQ(item.m_nPos, 30);
  EXPECT_TRUE(item.DragTo(5, 60));
  EXPECT_FALSE(item.DragTo(5, 150));
  EXPECT_EQ(item.m_nPos, 60);
  item.EndDrag(&window);
  EXPECT_FALSE(g_bMouseCapture);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(item.m_nPos, 60);

  // Also without a single move.
  item.BeginDrag(&window, 5, 40);
  item.EndDrag(&window);
  EXPECT_FALSE(g_bMouseCapture);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST(DefaultColors, PaletteAndTableInBothForms) {
  COLORREF palette[16] = {};
  InitColorPalette16(palette);
  EXPECT_EQ(palette[4], 0x0000A0u);
  EXPECT_EQ(palette[10], 0x60FF00u);

  COLORREF table[48];
  for (COLORREF& c : table) c = 0xABCDEFu;
  BuildDefaultColorTable(table, FALSE);
  EXPECT_EQ(table[0], 0x000000u);
  EXPECT_EQ(table[2], 0xFFFF00u);
  EXPECT_EQ(table[24], 0x808040u);
  EXPECT_EQ(table[27], 0xFFFFFFu);
  EXPECT_EQ(table[34], 0x808080u);
  EXPECT_EQ(table[41], 0x800000u);
  EXPECT_EQ(table[43], 0x0000A0u);
  EXPECT_EQ(table[46], 0xABCDEFu);
  BuildDefaultColorTable(table, TRUE);
  EXPECT_EQ(table[2], 0x0100000Bu);
  EXPECT_EQ(table[45], 0x0100000Bu);
  EXPECT_EQ(table[41], 0x01000001u);
}

TEST(DefaultColors, FillTheSchemeWhenItsColourFileIsMissing) {
  InstallDefaultColorTables();
  SetColorSchemeServices({[] { return std::string("/nonexistent/colour/folder/"); }, nullptr});
  COLORREF table[kColorSchemeSize] = {};
  table[50] = 7;
  LoadColorScheme("", table);
  EXPECT_EQ(table[2], 0xFFFF00u);
  EXPECT_EQ(table[45], 0xFFFF00u);
  // The entries past the 46 defaults take their own values instead of staying black.
  EXPECT_EQ(table[46], 0x202056u);
  EXPECT_EQ(table[47], 0x555501u);
  EXPECT_EQ(table[50], 0x553A2Bu);
  EXPECT_EQ(table[58], 0xFFFFFFu);
  EXPECT_EQ(table[61], 0xE8D8D0u);  // tip text, as the shipped skin has it
  EXPECT_EQ(table[63], 0x8A5A3Fu);
  SetColorSchemeServices({});
  SetDefaultColorFill(nullptr);
}

}  // namespace
}  // namespace quotarium::test
