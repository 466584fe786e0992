// The screening page's lists: the groups and items a class gives, the strip of chosen conditions,
// the saved sets and the two condition editors, each reporting to a window standing in for the
// screening panel.
#include <cmath>

#include "formula/dialogs/small/DlgInputCondName.h"
#include "formula/smartsel/BlockRapidSelResult.h"
#include "formula/smartsel/BlockSelGoodsCond.h"
#include "formula/smartsel/BlockSelGoodsCond2.h"
#include "formula/smartsel/BlockSelfCond.h"
#include "platform/ui/Image.h"
#include "platform/ui/Timers.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "tests/formula/smartsel/SmartSelFixture.h"

namespace {

using namespace smartseltest;

// Leaves min, max and fdbl at their defaults, so a test that needs a custom range sets them on the
// built class. yszzt takes part in the list's operator byte along with op.
CXGFilter Filter(const char* name, int op, double v1, double v2 = 0, int yszzt = 0) {
  CXGFilter f;
  f.name = name;
  f.op = op;
  f.val1 = v1;
  f.val2 = v2;
  f.yszzt = yszzt;
  return f;
}

// id is a signed 32-bit number because the tests pass both negative field ids, such as -140, and
// category masks that use the top bit. With showType 1 the group gets a slider, as 涨幅 does in
// EditorTest.
CXGCondition Group(const char* name, std::int32_t id, std::vector<CXGFilter> filters = {}, int showType = 0) {
  CXGCondition g;
  g.name = name;
  g.id = id;
  g.filters = std::move(filters);
  g.showType = showType;
  return g;
}

// type picks how a list fills its groups: 1 for scopes, 2 for values, 3 for ratings. It has to fit
// the list under test, whose own type is the second constructor argument.
CXGDefClass Class(int type, int style, std::vector<CXGCondition> groups, int selmode = 2) {
  CXGDefClass c;
  c.name = "类";
  c.type = type;
  c.style = style;
  c.selmode = selmode;
  c.conditions = std::move(groups);
  return c;
}

// Sets only the two texts, which is enough for marking and for the strip. An empty filter stands
// for a whole group.
CXGCondItem Chosen(const char* condition, const char* filter) {
  CXGCondItem c;
  c.condition = condition;
  c.filter = filter;
  return c;
}

// The goods table is shared by the whole process, so the test clears it at both ends. The boards
// must be in the table and classified before the scope class is set, since its items come from
// there.
TEST(SelCond, AClassGivesItsGroupsAndTheItemsOfItsType) {
  GoodsTable().Clear();
  Stock(2002003, 0, 0, "银行");   // an industry board
  Stock(2001005, 0, 0, "芯片");   // a concept board
  GoodsFind(2002003)->Classify();
  GoodsFind(2001005)->Classify();
  DiagnosisGradeMap().Build();

  CBlockSelGoodsCond values(nullptr, 1);
  CXGDefClass def = Class(2, 2, {Group("涨幅", -140, {Filter("涨", 3, 2.9, -2.9, 17)})});
  ASSERT_EQ(values.SetData(CBlockSelCond::kSetClass, &def), 0);
  ASSERT_EQ(values.m_groups.size(), 1u);
  // -140 is 0xFFFFFF74 as 32 bits, so 0xFF74 remains. The scope class further down keeps its id
  // whole.
  EXPECT_EQ(values.m_groups[0]->id, 0xFF74) << "a field id keeps its low 16 bits";
  const CSelCondItem& item = *values.m_groups[0]->items.at(0);
  // Values are cut toward zero: 2.9 gives 2 and -2.9 gives -2, where rounding down would give -3.
  // Operator 3 becomes the upper hex digit of 0x31, and yszzt 17 leaves the lower digit 1.
  EXPECT_EQ(std::make_tuple(item.val1, item.val2, int(item.op)), std::make_tuple(2, -2, 0x31));

  // Numbers of an imported file beyond 32 bits are held at its ends, not beyond: no overflow.
  CBlockSelGoodsCond wild(nullptr, 1);
  // 1e300 doesn't fit an int32, and converting it directly is undefined in C++. Only the lowest
  // hex digit of the operator, F, survives, which gives 0xF1.
  CXGDefClass odd = Class(2, 2, {Group("涨幅", -140, {Filter("大", 0x7FFFFFFF, 1e300, -1e300, 17),
                                                      Filter("无", 3, std::nan(""), 0, 0)})});
  ASSERT_EQ(wild.SetData(CBlockSelCond::kSetClass, &odd), 0);
  const CSelCondItem& big = *wild.m_groups.at(0)->items.at(0);
  EXPECT_EQ(std::make_tuple(big.val1, big.val2, int(big.op)), std::make_tuple(INT32_MAX, INT32_MIN, 0xF1));
  // NaN compares false with both limits, so holding a value between them does not settle it; it
  // has to come out as 0.
  EXPECT_EQ(wild.m_groups.at(0)->items.at(1)->val1, 0);

  // Style 1: every group is one condition, whatever filters it holds.
  CBlockSelGoodsCond whole(nullptr, 1);
  def.style = 1;
  whole.SetData(CBlockSelCond::kSetClass, &def);
  EXPECT_TRUE(whole.m_groups.at(0)->items.empty());

  // A scope class: the market group from its filters, the boards of the other group's category.
  CBlockSelGoodsCond2 scope(nullptr, 2);
  CXGDefClass scopeDef =
      Class(1, 2, {Group("市场", 0, {Filter("沪A", 0, 2)}), Group("行业板块", static_cast<std::int32_t>(0x80400000u))});
  scope.SetData(CBlockSelCond::kSetClass, &scopeDef);
  EXPECT_EQ(static_cast<std::uint32_t>(scope.m_groups[1]->id), 0x80400000u) << "a mask keeps all 32 bits";
  ASSERT_EQ(scope.m_groups[0]->items.size(), 1u);
  EXPECT_EQ(scope.m_groups[0]->items[0]->val1, 2);
  // One item, although the table holds two boards: the concept board 2001005 is outside the
  // category this group asks for.
  ASSERT_EQ(scope.m_groups[1]->items.size(), 1u);
  EXPECT_EQ(scope.m_groups[1]->items[0]->text, "银行");
  EXPECT_EQ(scope.m_groups[1]->items[0]->val1, 2003) << "the board's code";

  // A rating class: the grades in text order, each an equality with its number.
  CBlockSelGoodsCond2 grades(nullptr, 3);
  CXGDefClass gradeDef = Class(3, 2, {Group("评级", -8008)});
  grades.SetData(CBlockSelCond::kSetClass, &gradeDef);
  const auto& items = grades.m_groups.at(0)->items;
  // The grades come from DiagnosisGradeMap, built at the top of the test. In byte order "A"
  // precedes its longer forms, and '+' precedes '-', hence A, A+, A-.
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items[0]->text, "A");
  EXPECT_EQ(items[1]->text, "A+");
  EXPECT_EQ(items[1]->val1, 12);
  EXPECT_EQ(items[2]->text, "A-");
  EXPECT_EQ(int(items[0]->op), 0x40);

  // Nothing is marked before the first choice in the list.
  const std::vector<CXGCondItem> chosen = {Chosen("涨幅", "涨")};
  EXPECT_FALSE(values.IsChosen(chosen, "涨幅", "涨"));
  // Set by hand because this list has no window to click in.
  values.m_nCurGroup = 0;
  EXPECT_TRUE(values.IsChosen(chosen, "涨幅", "涨"));
  // A missing class gives -1, while a request code the list does not know gives 1, even with a
  // valid pointer.
  EXPECT_EQ(values.SetData(CBlockSelCond::kSetClass, nullptr), -1);
  EXPECT_EQ(values.SetData(7, &def), 1);
  GoodsTable().Clear();
}

// The lists are created as children of hub and send their UM_SEL messages to it, so its window has
// to exist before a test creates one.
struct ListTest : PageFixture {
  FakeHub hub;
  void SetUp() override {
    PageFixture::SetUp();
    ASSERT_TRUE(hub.CreateTop());
  }
};

TEST_F(ListTest, TheStripIsOneRowWithoutConditionsAndItsMarkRemovesTheConditionClicked) {
  CBlockRapidSelResult strip(nullptr, 0);
  strip.m_pOwnerView = &view;
  ASSERT_TRUE(strip.Create(&hub));
  strip.MoveWindow(0, 0, 600, 60);
  // The strip sets its own height: it was given 60 pixels and keeps 23, one row.
  EXPECT_EQ(strip.GetHeight(), 23);
  EXPECT_TRUE(strip.m_entries.empty());

  hub.chosen = {Chosen("市场", ""), Chosen("涨幅", "涨2%"), Chosen("涨幅", "跌2%")};
  // The strip asks the hub for the conditions through UM_SEL_GET, so it must be laid out again
  // after hub.chosen changes.
  strip.LayoutContent();
  ASSERT_EQ(strip.m_entries.size(), 5u) << "three boxes, 清空 and 保存";
  std::vector<std::pair<std::string, std::string>> removed;
  // The handler copies the names out because the pointers are only used during the message. A null
  // group means all conditions. hub.chosen is left alone, so entry 3 is still 清空 after the first
  // removal.
  hub.OnMessage(UM_SEL_REMOVE, [&removed](WPARAM w, LPARAM l) -> LRESULT {
    removed.push_back({w != 0 ? reinterpret_cast<const CSelCondGroup*>(w)->name : "<all>",
                       l != 0 ? reinterpret_cast<const CSelCondItem*>(l)->text : ""});
    return -1;
  });
  // Entry 2 is the second of two conditions from the group 涨幅, so the item text has to tell them
  // apart.
  const CRect mark = strip.m_entries[2].mark;
  strip.OnLButtonUp(0, mark.CenterPoint().x, mark.CenterPoint().y);
  const CRect clear = strip.m_entries[3].box;
  strip.OnLButtonUp(0, clear.CenterPoint().x, clear.CenterPoint().y);
  EXPECT_EQ(removed, (std::vector<std::pair<std::string, std::string>>{{"涨幅", "跌2%"}, {"<all>", ""}}));
  strip.DestroyWindow();
}

TEST_F(ListTest, SavingAsksTheNameAgainAfterATooLongOneAndStopsOnNoAfterATakenOne) {
  CBlockRapidSelResult strip(nullptr, 0);
  strip.m_pOwnerView = &view;
  ASSERT_TRUE(strip.Create(&hub));
  strip.MoveWindow(0, 0, 600, 60);
  hub.chosen = {Chosen("涨幅", "涨2%")};
  strip.LayoutContent();
  Texts saved;
  // Answers as the panel does: -1 for a name already taken, 0 for a saved one.
  hub.OnMessage(UM_SEL_SAVE, [&saved](WPARAM w, LPARAM) -> LRESULT {
    const std::string& name = *reinterpret_cast<const std::string*>(w);
    saved.push_back(name);
    return name == "旧" ? -1 : 0;
  });
  // Each name is put into the dialog's edit as a paste would, past the typing limit.
  const auto name = [this](const std::string& text) {
    runner.OnNextModal([text](CWnd& w) -> INT_PTR {
      EXPECT_EQ(w.GetWindowText(), "保存条件");
      w.GetDlgItem(CDlgInputCondName::kName)->SetWindowText(text);
      static_cast<CDialog&>(w).OnOK();
      return -1;
    });
  };
  // The limit counts GBK bytes, two for each 汉: thirty make 60, and the added "a" makes 61.
  std::string sixty, sixtyOne;
  for (int i = 0; i < 30; ++i) sixty += "汉";
  sixtyOne = sixty + "a";
  const CRect save = strip.m_entries.back().box;

  // One click runs the whole chain: 61 bytes are refused, Yes opens the dialog again, 旧 is refused
  // by the hub, and No ends it. The four answers below follow that order.
  name(sixtyOne);
  AnswerBox(IDYES);  // asks again
  name("旧");
  AnswerBox(IDNO);  // ends the saving
  strip.OnLButtonUp(0, save.CenterPoint().x, save.CenterPoint().y);
  EXPECT_EQ(boxes, (Texts{"输入名称过长，请重新输入", "该条件已存在，请重新输入！"}));
  EXPECT_EQ(saved, (Texts{"旧"})) << "a name over 60 bytes is not offered to the panel";

  name(sixty);
  strip.OnLButtonUp(0, save.CenterPoint().x, save.CenterPoint().y);
  EXPECT_EQ(saved, (Texts{"旧", sixty}));
  EXPECT_EQ(boxes.size(), 2u) << "a name of 60 bytes is kept without a word";
  strip.DestroyWindow();
}

TEST_F(ListTest, SavedSetsApplyAndDeleteAndScrollToTheirLastNames) {
  CBlockSelfCond list(nullptr);
  list.m_pOwnerView = &view;
  list.SetData(CBlockSelCond::kSetNotifyTarget, &hub);
  ASSERT_TRUE(list.Create(&hub));
  // A delete mark of 10 by 10 pixels at the end of each row.
  CImage mark;
  mark.Create(10, 10, 32);
  // The list is given the address of a local image, so mark has to stay alive while the list
  // handles clicks.
  list.m_pDelImage = &mark;
  list.MoveWindow(0, 0, 300, 400);
  list.OnLButtonUp(0, 20, 5);
  EXPECT_TRUE(hub.applied.empty()) << "no sets: clicks do nothing";

  hub.names = {"一", "二", "三"};
  // The names come from the hub through UM_SEL_NAMES, and this layout brings in the three new
  // ones. The row height is read afterwards.
  list.RecalcLayout();
  const int row = list.m_nListRowHeight;
  // One and a half row heights down is the middle of the second row, index 1.
  list.OnLButtonUp(0, 20, row + row / 2);
  EXPECT_EQ(hub.applied, (Texts{"二"}));
  EXPECT_EQ(list.m_nCurrent, 1);
  // Five pixels from the right edge is the middle of the 10-pixel mark. The same height with x =
  // 20 would apply the set instead.
  const CPoint onMark(list.m_rcList.right - 5, row + row / 2);
  AnswerBox(IDNO);
  list.OnLButtonUp(0, onMark.x, onMark.y);
  EXPECT_TRUE(hub.deleted.empty()) << "No keeps the set";
  AnswerBox(IDYES);
  list.OnLButtonUp(0, onMark.x, onMark.y);
  EXPECT_EQ(hub.deleted, (Texts{"二"}));
  // The fake hub only notes the deletion and still holds three names, so the list itself moves the
  // current row.
  EXPECT_EQ(list.m_nCurrent, 0) << "the current row went: row 0 is current";
  EXPECT_EQ(boxes, (Texts{"是否要删除该自定义条件", "是否要删除该自定义条件"}));

  // Ten names where four rows fit: the bar shows, and its end shows names 7 to 10.
  hub.names.clear();
  for (int i = 1; i <= 10; ++i) hub.names.push_back(std::to_string(i));
  // The half row at the bottom does not count as visible, so four rows remain.
  list.MoveWindow(0, 0, 300, 4 * row + row / 2);
  list.RecalcLayout();
  EXPECT_TRUE(list.m_bar.m_bShown);
  EXPECT_EQ(list.m_bar.m_nVisible, 4);
  list.OnVScroll(SB_BOTTOM, 0, &list.m_bar.m_bar);
  // 10 names less 4 visible rows makes 6 the last possible first row. Clicks add it to the row
  // hit: row 0 gives index 6, name "7", and row 3 gives index 9, name "10".
  EXPECT_EQ(list.m_bar.m_nFirst, 6);
  list.OnLButtonUp(0, 20, row / 2);
  EXPECT_EQ(hub.applied.back(), "7");
  list.OnLButtonUp(0, 20, 3 * row + row / 2);
  EXPECT_EQ(hub.applied.back(), "10");
  list.DestroyWindow();
}

// Gives each test an editor with two value groups: 涨幅, which has a slider and a custom range, and
// 现价, with a single item.
struct EditorTest : ListTest {
  CBlockSelGoodsCond editor{nullptr, 1};
  CXGDefClass def = Class(2, 2,
                          {Group("涨幅", -140, {Filter("涨2%", 3, 200), Filter("自定义", 2, 0)}, 1),
                           Group("现价", 4, {Filter("便宜", 1, 5000)})},
                          1);
  void SetUp() override {
    // The editor's timers fire as the test moves the clock on.
    UseManualTimerClock(true);
    ListTest::SetUp();
    // These limits go in before SetData, which builds the editor's groups from def. fdbl scales
    // the slider's numbers to the stored ones: with 100, position 1.5 is reported as 150.
    def.conditions[0].filters[1].min = -1000;
    def.conditions[0].filters[1].max = 1000;
    def.conditions[0].filters[1].fdbl = 100;
    editor.m_pOwnerView = &view;
    editor.SetData(CBlockSelCond::kSetClass, &def);
    editor.SetData(CBlockSelCond::kSetNotifyTarget, &hub);
    ASSERT_TRUE(editor.Create(&hub));
    editor.MoveWindow(0, 0, 480, 200);
  }
  // The editor goes first, while its parent and the manual clock are still there. The real clock
  // returns last, so no timer of the editor can fire on it.
  void TearDown() override {
    editor.DestroyWindow();
    ListTest::TearDown();
    UseManualTimerClock(false);
  }
  // Dereferences the result of the lookup, so it relies on 涨幅 having a slider.
  CSelRangeSlider& Slider() { return *editor.FindSlider("涨幅"); }
  // Takes numbers as the slider shows them, not the stored ones. The editor learns of the move
  // from the message, which names the slider by its window handle.
  void Move(double low, double high) {
    Slider().SetPosition(low, high);
    editor.SendMessage(RangeChangedMessage(), 0, reinterpret_cast<LPARAM>(Slider().GetSafeHwnd()));
  }
  // rcButton comes from the layout, so the editor must have its size before this click.
  void OpenSlider() {
    const CRect button = editor.m_groups[0]->rcButton;
    editor.OnLButtonUp(0, button.CenterPoint().x, button.CenterPoint().y);
  }
};

// The waiting second restarts at each move. The first move would have been due 1000 ms after it;
// at 300 + 999 = 1299 ms there is still no choice, and one more millisecond completes the second
// after the last move.
TEST_F(EditorTest, TwoSliderMovesInASecondChooseTheLastRangeOnce) {
  OpenSlider();
  EXPECT_EQ(editor.m_groups[0]->status, 1);
  EXPECT_TRUE(Slider().IsWindowVisible());
  AdvanceTimerClock(2000);  // two seconds after the editor was made
  EXPECT_TRUE(editor.m_bArmed);
  Move(1, 2);
  AdvanceTimerClock(300);
  Move(1.5, 3);
  AdvanceTimerClock(999);
  EXPECT_TRUE(hub.added.empty()) << "the second move starts the second again";
  AdvanceTimerClock(1);
  ASSERT_EQ(hub.added.size(), 1u);
  EXPECT_EQ(hub.added[0], std::make_pair(std::string("涨幅"), std::string("1.50~3.00")));
  EXPECT_EQ(hub.addedValues[0], std::make_pair(150, 300));
  EXPECT_EQ(editor.m_nCurGroup, 0);
}

TEST_F(EditorTest, ASliderMovedInTheFirstTwoSecondsChoosesNothing) {
  OpenSlider();
  AdvanceTimerClock(500);
  Move(1, 2);
  // 1500 ms after creation, a full second has passed since the move, so a move that had been
  // accepted would have been reported by now.
  AdvanceTimerClock(1000);
  EXPECT_TRUE(hub.added.empty());
  EXPECT_FALSE(editor.m_bArmed);
  AdvanceTimerClock(500);
  EXPECT_TRUE(editor.m_bArmed);
  EXPECT_TRUE(hub.added.empty()) << "nothing chosen when the two seconds end";
}

TEST_F(EditorTest, ItemsAreChosenByClickTheLastOneStaysTheRangeAndTheNinthIsRefused) {
  const auto& rise = *editor.m_groups[0];
  // Item 1 is 自定义, whose range is set with the slider; its empty rectangle also keeps clicks from
  // hitting it.
  EXPECT_TRUE(rise.items[1]->rect.IsRectEmpty()) << "the custom range is never an item";
  EXPECT_FALSE(editor.m_groups[1]->items[0]->rect.IsRectEmpty()) << "a group's only item shows";
  const CPoint at = rise.items[0]->rect.CenterPoint();
  editor.OnLButtonUp(0, at.x, at.y);
  EXPECT_EQ(hub.added.back(), std::make_pair(std::string("涨幅"), std::string("涨2%")));
  // Makes the hub refuse as the panel does when eight conditions are chosen. The editor shows the
  // message box on that answer and does no counting of its own here.
  hub.answer = -1;
  AnswerBox();
  editor.OnLButtonUp(0, at.x, at.y);
  EXPECT_EQ(boxes, (Texts{"选股条件超过8个"}));
  EXPECT_EQ(editor.GetScrollExtent(), 120);
}

TEST_F(ListTest, TheTabEditorListsThreeAColumnAndAnEmptyCellChoosesNothing) {
  CBlockSelGoodsCond2 tabs(nullptr, 2);
  std::vector<CXGFilter> seven;
  // Items are named 项1 to 项7, so the one in cell 6 is 项7.
  for (int i = 1; i <= 7; ++i) seven.push_back(Filter(("项" + std::to_string(i)).c_str(), 0, i));
  CXGDefClass def = Class(1, 2, {Group("市场", 0, seven), Group("行业板块", 0x400000)});
  tabs.SetData(CBlockSelCond::kSetClass, &def);
  tabs.SetData(CBlockSelCond::kSetNotifyTarget, &hub);
  tabs.m_pOwnerView = &view;
  ASSERT_TRUE(tabs.Create(&hub));
  tabs.MoveWindow(0, 0, 450, 300);
  // The extent is counted in rows here: seven items, three to a row, fill two rows and one cell of
  // a third.
  EXPECT_EQ(tabs.GetScrollExtent(), 3) << "seven items: three rows";
  const CRect last = tabs.CellRect(6);
  tabs.OnLButtonUp(0, last.CenterPoint().x, last.CenterPoint().y);
  // Cells 0 to 8 make up the three rows. Cell 8 has a rectangle but no item behind it, so a hit on
  // the rectangle alone must not count as a choice.
  const CRect empty = tabs.CellRect(8);
  tabs.OnLButtonUp(0, empty.CenterPoint().x, empty.CenterPoint().y);
  ASSERT_EQ(hub.added.size(), 1u) << "the empty third cell of the last row chooses nothing";
  EXPECT_EQ(hub.added[0].second, "项7");
  const CRect second = tabs.TabRect(1);
  tabs.OnLButtonUp(0, second.CenterPoint().x, second.CenterPoint().y);
  EXPECT_EQ(tabs.m_nCurTab, 1);
  tabs.DestroyWindow();
}

}  // namespace
