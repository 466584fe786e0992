// 形态匹配设计 and its page 设计匹配方法: the pattern's kinds, the items ticked and weighted, the
// refusals, and the methods saved into Self\Method.dat.
#include "formula/dialogs/match/DlgMatchDesign.h"

#include "formula/match/MatchPatternList.h"
#include "platform/base/VirtualKeys.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"

namespace {

// Drives a modeless CDlgMatchDesign by calling its handlers and sending its commands, then reads
// the controls and the pattern directly. The matching methods live in a list shared by the whole
// program, so SetUp saves and empties it and TearDown puts it back. Tests therefore start with no
// stored method and leave none behind in memory.
struct MatchDesignTest : formuladialogs::FormulaDialogTest {
  std::vector<CMatchMethod> methods;
  std::string defaultMethod;
  std::unique_ptr<CDlgMatchDesign> dialog;

  void SetUp() override {
    FormulaDialogTest::SetUp();
    methods = MatchPatternList().m_arrMethods;
    defaultMethod = MatchPatternList().m_strDefaultMethod;
    MatchPatternList().m_arrMethods.clear();
    MatchPatternList().m_strDefaultMethod.clear();
  }
  void TearDown() override {
    // The window is destroyed while its owner still exists, which is why the base TearDown comes
    // last.
    if (dialog != nullptr && dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    dialog.reset();
    MatchPatternList().m_arrMethods = methods;
    MatchPatternList().m_strDefaultMethod = defaultMethod;
    FormulaDialogTest::TearDown();
  }

  // A pattern of ten real bars of the stock.
  static CMatchPattern BoxedPattern() {
    CMatchPattern p;
    p.m_nKind = CMatchPattern::kRealBars;
    p.m_nStock = 600000;
    p.m_nPeriod = 4;
    p.m_nMultiplier = 1;
    for (std::uint32_t d = 0; d < 10; ++d) {
      CKLineBar b;
      // The times run from 20240102 to 20240111 and the prices from 10 to 19, so the bars are
      // distinct and stay within one month.
      b.time = 20240102 + d;
      b.open = b.high = b.low = b.close = 10 + d;
      b.volume = 100;
      p.m_arrBars.InsertSorted(b);
    }
    // Equals the number of bars inserted above; change it together with the loop bound.
    p.m_nEnd = 10;
    p.UseDefaultMethod();
    return p;
  }
  void Open(const CMatchPattern& pattern) {
    dialog = std::make_unique<CDlgMatchDesign>(&owner);
    // The pattern must be in place before Create, because the controls take their first state from
    // it.
    dialog->m_pattern = pattern;
    ASSERT_TRUE(dialog->Create(CDlgMatchDesign::IDD, &owner));
  }
  CDlgMatchMethod& Page() { return dialog->m_page; }
  // A click on the row's box.
  void Tick(int row) {
    CRect cell;
    // The click position is taken from the cell's rectangle, a few pixels inside its left edge,
    // where the box is drawn. Another position in the cell need not count as a tick.
    ASSERT_TRUE(Page().m_items.GetSubItemRect(row, 0, LVIR_BOUNDS, cell));
    Page().OnListClick(row, 0, CPoint(cell.left + 4, cell.top + 2));
  }
  std::string Cell(int row, int column) { return Page().m_items.GetItemText(row, column); }
};

TEST_F(MatchDesignTest, ABoxedPatternOpensOnRealBarsCollapsed) {
  Open(BoxedPattern());
  EXPECT_EQ(dialog->GetWindowText(), "形态匹配设计");
  EXPECT_TRUE(dialog->m_realBars.IsWindowEnabled());
  EXPECT_EQ(dialog->m_realBars.GetCheck(), BST_CHECKED);
  EXPECT_FALSE(dialog->IsExpanded());
  EXPECT_EQ(dialog->m_advanced.GetWindowText(), "高级>>");
  // Reads the page's own style bit, since IsWindowVisible would also depend on whether the parent
  // is shown.
  EXPECT_FALSE(Page().GetStyle() & WS_VISIBLE);
  CRect collapsed;
  dialog->GetWindowRect(&collapsed);
  dialog->SendMessage(WM_COMMAND, CDlgMatchDesign::kAdvanced);
  CRect expanded;
  dialog->GetWindowRect(&expanded);
  EXPECT_EQ(dialog->m_advanced.GetWindowText(), "高级<<");
  EXPECT_TRUE(Page().GetStyle() & WS_VISIBLE);
  EXPECT_GT(expanded.Height(), collapsed.Height());
  // The dialog grows downwards only; its top edge stays where it was.
  EXPECT_EQ(expanded.top, collapsed.top);
  EXPECT_EQ(Page().m_items.GetItemCount(), 5);
  // The tick is part of the cell's text, as a prefix, and not a check state of the list.
  EXPECT_EQ(Cell(0, 0), std::string(CDlgMatchMethod::kTicked) + "价格走势匹配");
  // The share is the item's weight over the sum of the enabled weights: 200 of 200 here. An item
  // that is off shows no share.
  EXPECT_EQ(Cell(0, 1), "100.0%");
  EXPECT_EQ(Cell(0, 2), "200");
  EXPECT_EQ(Cell(1, 1), "");
  EXPECT_NE(Page().m_methodText.GetWindowText().find("匹配股票: 600000 日线"), std::string::npos);
}

TEST_F(MatchDesignTest, APatternWithoutBarsSwitchesToTheDrawnTrendAtMidHeight) {
  CMatchPattern p;
  p.m_nKind = CMatchPattern::kRealBars;
  p.UseDefaultMethod();
  Open(p);
  EXPECT_FALSE(dialog->m_realBars.IsWindowEnabled());
  // Makes sure that the two points found below were added by the switch.
  ASSERT_EQ(dialog->m_pattern.m_arrPoints.GetSize(), 0);
  // SetCheck sends no notification, so the command is sent as well to get the effect of a real
  // click.
  dialog->m_drawnTrend.SetCheck(BST_CHECKED);
  dialog->SendMessage(WM_COMMAND, CDlgMatchDesign::kDrawnTrend);
  EXPECT_EQ(dialog->m_pattern.m_nKind, CMatchPattern::kDrawnTrend);
  ASSERT_EQ(dialog->m_pattern.m_arrPoints.GetSize(), 2);
  // The height is worked out from the pattern's own range: a range of 10 to 20 would put both
  // points at 15, a flat line.
  const double mid = (dialog->m_pattern.m_dTop + dialog->m_pattern.m_dBottom) / 2;
  EXPECT_EQ(dialog->m_pattern.m_arrPoints[0].y, mid);
  EXPECT_EQ(dialog->m_pattern.m_arrPoints[1].y, mid);
  // A drawn trend shows only the system rows with the price item at 100 %, and clicks do nothing.
  EXPECT_EQ(Page().m_items.GetItemCount(), 5);
  EXPECT_EQ(Cell(0, 1), "100.0%");
  EXPECT_EQ(Cell(0, 2), "100");
  EXPECT_FALSE(Page().m_name.IsWindowEnabled());
  EXPECT_NE(Page().m_methodText.GetWindowText().find("匹配价格形态拟和曲线"), std::string::npos);
  Tick(2);
  EXPECT_EQ(Page().m_method.m_arrItems[2].m_bEnabled, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MatchDesignTest, TheItemsAreTickedWeightedAndTheLastOneKept) {
  Open(BoxedPattern());
  Answer();
  // The box is refused its change: the item must still be enabled after the message, or the method
  // would have nothing to match.
  Tick(0);  // the only enabled item
  EXPECT_EQ(boxes, std::vector<std::string>{"必须有一个匹配项目！"});
  EXPECT_EQ(Page().m_method.m_arrItems[0].m_bEnabled, 1);
  Tick(1);
  EXPECT_EQ(Page().m_method.m_arrItems[1].m_bEnabled, 1);
  // Weights 200 and 100 add up to 300, which gives 66.7% and 33.3%. Enabling one item changes the
  // share of the others.
  EXPECT_EQ(Cell(0, 1), "66.7%");
  EXPECT_EQ(Cell(1, 1), "33.3%");
  EXPECT_EQ(Cell(1, 2), "100");
  // The weight is edited in place: Enter stores it.
  Page().m_items.SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  CRect cell;
  ASSERT_TRUE(Page().m_items.GetSubItemRect(1, 2, LVIR_BOUNDS, cell));
  Page().OnListClick(1, 2, cell.CenterPoint());
  ASSERT_TRUE(Page().m_weight.IsWindowEnabled());
  EXPECT_EQ(Page().m_weight.GetWindowText(), "100");
  // With 600 the sum is 800, so the second row's share becomes 600/800, or 75.0%.
  Page().m_weight.SetWindowText("600");
  MSG enter;
  enter.hwnd = Page().m_weight.GetSafeHwnd();
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  // TRUE means that the key was used up by the weight edit, so Enter does not also press the
  // dialog's default button.
  EXPECT_TRUE(Page().PreTranslateMessage(&enter));
  EXPECT_FALSE(Page().m_weight.IsWindowEnabled());
  EXPECT_EQ(Cell(1, 1), "75.0%");
  EXPECT_EQ(Cell(1, 2), "600");
  // Without the weight edit, Enter goes on to the dialog.
  EXPECT_FALSE(Page().PreTranslateMessage(&enter));
  EXPECT_EQ(Page().m_itemText.GetWindowText(), "成交量匹配, 找出成交量形状类似的形态") << "the selected row's";
  Page().OnItemSelected(3);
  EXPECT_EQ(Page().m_itemText.GetWindowText(), "K线阴阳匹配, 找出K线阴阳类似的形态");
}

TEST_F(MatchDesignTest, SystemItemsStayAndAShortMethodIsTheDefault) {
  CMatchPattern p = BoxedPattern();
  // Three items with a changed weight are neither padded nor kept: the page shows five, and the
  // first weighs 200 again instead of 7, so the whole method was replaced.
  p.m_method.m_arrItems.resize(3);
  p.m_method.m_arrItems[0].m_nWeight = 7;
  Open(p);
  EXPECT_EQ(Page().m_items.GetItemCount(), 5);
  EXPECT_EQ(Page().m_method.m_arrItems[0].m_nWeight, 200u);
  for (int row = 0; row < 5; ++row) {
    Page().m_items.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    // One answer for each row, queued before the command that opens the box.
    Answer();
    Page().SendMessage(WM_COMMAND, CDlgMatchMethod::kDeleteIndicator);
  }
  EXPECT_EQ(boxes, std::vector<std::string>(5, "不能删除系统匹配项！"));
  EXPECT_EQ(Page().m_method.m_arrItems.size(), 5u);
}

TEST_F(MatchDesignTest, TheNameMustBeNewAndOkTakesTheDesign) {
  formuladialogs::AddPattern("双底");
  Open(BoxedPattern());
  Answer();
  dialog->OnOK();
  dialog->m_name.SetWindowText("双底");
  Answer();
  dialog->OnOK();
  EXPECT_EQ(boxes, (std::vector<std::string>{"形态名称不能为空！", "已经有一个名为'双底'的形态存在！"}));
  // A refused OK leaves the pattern alone, although 双底 was already typed.
  EXPECT_TRUE(dialog->m_pattern.m_strName.empty());
  dialog->m_name.SetWindowText("三连阳");
  dialog->m_description.SetWindowText("三天");
  // Adds a second enabled item on the page, so the count of 2 after OK shows that the page's
  // method was taken over.
  Tick(1);
  dialog->OnOK();
  EXPECT_EQ(dialog->m_pattern.m_strName, "三连阳");
  EXPECT_EQ(dialog->m_pattern.m_strDescribe, "三天");
  EXPECT_EQ(dialog->m_pattern.m_method.CountEnabled(), 2) << "the page's method";
}

TEST_F(MatchDesignTest, MethodsAreSavedChosenMadeDefaultAndDeleted) {
  Open(BoxedPattern());
  CDlgMatchMethod& page = Page();
  Answer();
  page.SendMessage(WM_COMMAND, CDlgMatchMethod::kSaveMethod);
  EXPECT_EQ(boxes, std::vector<std::string>{"匹配名称不能为空！"});
  // A new name made the default: the file records it.
  Tick(2);
  page.m_name.SetWindowText("涨跌");
  // Making a new name the default also stores the method; the only save so far was refused.
  page.SendMessage(WM_COMMAND, CDlgMatchMethod::kSetDefault);
  // A separate list reads the file, so the checks see what was written and not what the dialog
  // holds in memory.
  CMatchPatternList stored;
  stored.LoadMatchMethods();
  EXPECT_EQ(stored.m_strDefaultMethod, "涨跌");
  ASSERT_EQ(stored.m_arrMethods.size(), 1u);
  EXPECT_EQ(stored.m_arrMethods[0].CountEnabled(), 2);
  EXPECT_EQ(page.m_name.GetCount(), 1);
  // The same name typed again is a duplicate.
  page.m_name.SetCurSel(-1);
  page.m_name.SetWindowText("涨跌");
  Answer();
  page.SendMessage(WM_COMMAND, CDlgMatchMethod::kSaveMethod);
  EXPECT_EQ(boxes.back(), "已经有一个名为'涨跌'的匹配方法存在！");
  // Deleting the chosen method resets the page to the default items.
  page.m_name.SetCurSel(0);
  page.SendMessage(WM_COMMAND, CDlgMatchMethod::kDeleteMethod);
  // Loading must replace what the list held, since the method from the first load would otherwise
  // still be in it.
  stored.LoadMatchMethods();
  EXPECT_TRUE(stored.m_arrMethods.empty());
  EXPECT_EQ(page.m_name.GetCount(), 0);
  // Down from 2, so the item ticked earlier went with the deleted method.
  EXPECT_EQ(page.m_method.CountEnabled(), 1);
}

}  // namespace
