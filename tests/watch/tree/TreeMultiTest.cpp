/*
 * Sends mouse and key input to a multiple selection tree and checks the selected items, the caret,
 * the mouse capture flag and the notifications the owner receives. The owner turns each
 * notification it knows into a short text, so a test can compare a whole sequence, and it can
 * refuse a change of selection. All tests share one small tree with both branches open, because
 * runs and bands are counted over the visible rows. A test that checks notifications clears the
 * notes first, since earlier clicks leave theirs behind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "panels/base/BlockWnd.h"
#include "platform/ui/SystemMetrics.h"
#include "watch/tree/TreeMulti.h"

namespace {

constexpr UINT kTreeId = 1034;

// Gives an empty text for other codes, which OnNotify takes as the sign to leave the notification
// unhandled.
std::string CodeName(UINT code) {
  if (code == TVN_SELCHANGING) return "changing";
  if (code == TVN_SELCHANGED) return "changed";
  if (code == NM_CLICK) return "click";
  if (code == NM_RCLICK) return "rclick";
  if (code == TVN_BEGINDRAG) return "drag";
  if (code == TVN_BEGINRDRAG) return "rdrag";
  if (code == TVN_ITEMEXPANDING) return "expanding";
  return {};
}

// Notes each notification as "code old>new" with the items' texts.
class TreeOwner : public CWnd {
 public:
  std::vector<std::string> notes;
  std::string vetoFor;  // TVN_SELCHANGING for this item is refused
  // Set before the first item is inserted, because OnNotify reads item texts through it.
  CTreeMulti* tree = nullptr;
  bool captureDuringClick = false;

  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    const std::string code = CodeName(hdr->code);
    if (code.empty()) return FALSE;
    // Clicks carry only the plain header, so they are noted before the pointer is read as the
    // larger tree structure.
    if (hdr->code == NM_CLICK || hdr->code == NM_RCLICK) {
      notes.push_back(code);
      return TRUE;
    }
    auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
    if (hdr->code == TVN_BEGINDRAG || hdr->code == TVN_BEGINRDRAG || hdr->code == TVN_ITEMEXPANDING) {
      notes.push_back(code + " " + tree->GetItemText(nm->itemNew.hItem));
      return TRUE;
    }
    // A side without an item gives an empty text, so "changing >a3" has no old item and "changing
    // a1>" has no new one.
    const std::string old = tree->GetItemText(nm->itemOld.hItem);
    const std::string now = tree->GetItemText(nm->itemNew.hItem);
    notes.push_back(code + " " + old + ">" + now);
    // A result of 1 refuses the change. The item is compared on both sides, so leaving it is
    // refused as well as reaching it.
    if (hdr->code == TVN_SELCHANGING && !vetoFor.empty() && (now == vetoFor || old == vetoFor)) *result = 1;
    return TRUE;
  }
};

// The visible rows are A, a1, a2, a3, B, b1, b2 from top to bottom. The expected runs and bands
// follow this order, and the parent B counts as a row like the others.
struct MultiTree : ::testing::Test {
  TreeOwner owner;
  CTreeMulti tree;
  HTREEITEM A = nullptr, a1 = nullptr, a2 = nullptr, a3 = nullptr, B = nullptr, b1 = nullptr, b2 = nullptr;

  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0));
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                            CRect(0, 0, 300, 400), &owner, kTreeId));
    owner.tree = &tree;
    A = tree.InsertItem("A");
    a1 = tree.InsertItem("a1", A);
    a2 = tree.InsertItem("a2", A);
    a3 = tree.InsertItem("a3", A);
    B = tree.InsertItem("B");
    b1 = tree.InsertItem("b1", B);
    b2 = tree.InsertItem("b2", B);
    tree.Expand(A, TVE_EXPAND);
    tree.Expand(B, TVE_EXPAND);
    // Lets the shown window settle before the tests ask for item rectangles.
    QApplication::processEvents();
  }

  QWidget* Area() { return static_cast<QTreeWidget*>(tree.GetWidget())->viewport(); }
  QPoint On(HTREEITEM item) {
    CRect r;
    tree.GetItemRect(item, &r, TRUE);
    return QPoint(r.left + 8, (r.top + r.bottom) / 2);
  }
  // A point under the last row, where no item lies. It depends on b2 being the lowest visible
  // item.
  QPoint Below() {
    CRect r;
    tree.GetItemRect(b2, &r, FALSE);
    return QPoint(150, r.bottom + 40);
  }
  // Sends press and release as separate events, since the tree acts on both: a press may start a
  // drag or a band, and a release may settle the selection.
  void Click(HTREEITEM item, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(Area(), button, mods, On(item));
    QTest::mouseRelease(Area(), button, mods, On(item));
  }
  // Lists the items in tree order, whatever the order of the clicks.
  std::vector<std::string> Selected() {
    std::vector<std::string> out;
    for (HTREEITEM i = tree.GetFirstSelectedItem(); i != nullptr; i = tree.GetNextSelectedItem(i))
      out.push_back(tree.GetItemText(i));
    return out;
  }
  std::string Caret() { return tree.GetItemText(tree.GetSelectedItem()); }
  using Texts = std::vector<std::string>;
};

TEST_F(MultiTree, CtrlClickAddsAndASecondCtrlClickRemoves) {
  Click(a1);
  EXPECT_EQ(Selected(), Texts{"a1"});
  owner.notes.clear();
  Click(a3, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (Texts{"a1", "a3"}));
  EXPECT_EQ(Caret(), "a3");
  // The release toggles a3, then the caret moves without dropping a1.
  EXPECT_EQ(owner.notes, (Texts{"changing >a3", "changed >a3", "changing a1>", "changed a1>", "changing >a3",
                                "changed >a3", "click"}));
  owner.notes.clear();
  Click(a3, Qt::ControlModifier);
  EXPECT_EQ(Selected(), Texts{"a1"});
  EXPECT_EQ(owner.notes, (Texts{"changing a3>", "changed a3>", "click"}));
  EXPECT_FALSE(g_bMouseCapture);
}

TEST_F(MultiTree, ShiftClickSelectsTheRunFromTheAnchorOrCaretAndCtrlShiftAddsIt) {
  Click(a2);
  Click(b1, Qt::ShiftModifier);  // no anchor yet: the caret is it
  EXPECT_EQ(Selected(), (Texts{"a2", "a3", "B", "b1"}));
  EXPECT_EQ(Caret(), "b1");
  // The anchor is still a2, so the run now goes upwards to a1 and the rows below a2 are dropped.
  Click(a1, Qt::ShiftModifier);  // from the same anchor, the rest cleared
  EXPECT_EQ(Selected(), (Texts{"a1", "a2"}));
  // A Ctrl click moves the anchor too: first to b2, then to b1, from which the last click counts
  // its run.
  Click(b2, Qt::ControlModifier);
  Click(b1, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (Texts{"a1", "a2", "b1", "b2"}));
  Click(a3, Qt::ControlModifier | Qt::ShiftModifier);  // anchor b1 now: the run a3..b1 joins
  EXPECT_EQ(Selected(), (Texts{"a1", "a2", "a3", "B", "b1", "b2"}));
}

TEST_F(MultiTree, APressInsideTheSelectionKeepsItUntilTheReleaseOrStartsADrag) {
  Click(a1);
  Click(a2, Qt::ControlModifier);
  Click(a3, Qt::ControlModifier);
  owner.notes.clear();
  // The item is already selected, so the press alone changes nothing: it may be the start of a
  // drag of all three. Only the release without a move reduces the selection to a2.
  QTest::mousePress(Area(), Qt::LeftButton, {}, On(a2));
  EXPECT_EQ(Selected(), (Texts{"a1", "a2", "a3"}));
  EXPECT_TRUE(g_bMouseCapture);
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, On(a2));
  EXPECT_EQ(Selected(), Texts{"a2"});
  EXPECT_FALSE(g_bMouseCapture);
  EXPECT_EQ(owner.notes.back(), "click");

  Click(a1, Qt::ControlModifier);
  owner.notes.clear();
  QTest::mousePress(Area(), Qt::LeftButton, {}, On(a1));
  QTest::mouseMove(Area(), On(a1) + QPoint(0, GetSystemMetrics(SM_CYDRAG)));  // not beyond the distance
  EXPECT_TRUE(owner.notes.empty());
  // One pixel more than the system's drag distance starts the drag. It takes both selected items
  // along and gives up the capture at once, before the button is released.
  QTest::mouseMove(Area(), On(a1) + QPoint(0, GetSystemMetrics(SM_CYDRAG) + 1));
  EXPECT_EQ(owner.notes, Texts{"drag a1"});
  EXPECT_EQ(Selected(), (Texts{"a1", "a2"}));  // the selection is dragged
  EXPECT_FALSE(g_bMouseCapture);
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, On(a1) + QPoint(0, 20));
  EXPECT_EQ(owner.notes, Texts{"drag a1"});  // no click after a drag
}

TEST_F(MultiTree, RightPressKeepsASelectedItemsSelectionAndSelectsAnUnselectedOneAlone) {
  Click(a1);
  Click(a2, Qt::ControlModifier);
  owner.notes.clear();
  Click(a1, {}, Qt::RightButton);
  EXPECT_EQ(Selected(), (Texts{"a1", "a2"}));
  EXPECT_EQ(Caret(), "a1");
  EXPECT_EQ(owner.notes.back(), "rclick");
  // b1 is outside the selection, so the right press replaces the selection with it. For a1 above,
  // only the caret moved.
  Click(b1, {}, Qt::RightButton);
  EXPECT_EQ(Selected(), Texts{"b1"});
}

TEST_F(MultiTree, ClicksOnEmptySpaceAndBands) {
  Click(a1);
  Click(a3, Qt::ControlModifier);
  // With Ctrl or Shift held, a click on empty space keeps the selection; without them, as below,
  // it clears it.
  for (Qt::KeyboardModifier keep : {Qt::ControlModifier, Qt::ShiftModifier}) {
    QTest::mouseClick(Area(), Qt::LeftButton, keep, Below());
    EXPECT_EQ(Selected(), (Texts{"a1", "a3"})) << keep;
  }
  owner.notes.clear();
  QTest::mouseClick(Area(), Qt::LeftButton, {}, Below());
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(owner.notes.back(), "click");

  // Escape during a band clears the selection.
  Click(a1);
  // Starts a band from empty space. Ctrl keeps a1, and the move up to b1 adds b1 and b2.
  QTest::mousePress(Area(), Qt::LeftButton, Qt::ControlModifier, Below());
  QTest::mouseMove(Area(), On(b1));
  EXPECT_EQ(Selected(), (Texts{"a1", "b1", "b2"}));
  // Escape does not go back to the state before the band: a1, selected earlier, is cleared too.
  // The capture and the tracking end with it.
  QTest::keyClick(tree.GetWidget(), Qt::Key_Escape);
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(g_bMouseCapture);
  EXPECT_FALSE(tree.IsTracking());
}

TEST_F(MultiTree, ACtrlBandInvertsWhatItCoversAndRestoresWhatItLeaves) {
  Click(a2);
  Click(b1, Qt::ControlModifier);
  const QPoint start = Below();
  QTest::mousePress(Area(), Qt::LeftButton, Qt::ControlModifier, start);
  // The band inverts against the selection at its start: a3, B and b2 come in, and b1, which was
  // selected, goes out. a2 lies above the band and stays.
  QTest::mouseMove(Area(), On(a3));  // covers a3, B, b1, b2
  EXPECT_EQ(Selected(), (Texts{"a2", "a3", "B", "b2"}));
  // Only b2 is still covered. a3 and B go back to unselected and b1 back to selected, so the
  // result does not depend on the way the mouse took.
  QTest::mouseMove(Area(), On(b2));  // leaves a3, B and b1 again
  EXPECT_EQ(Selected(), (Texts{"a2", "b1", "b2"}));
  QTest::mouseRelease(Area(), Qt::LeftButton, Qt::ControlModifier, On(b2));
  EXPECT_EQ(Selected(), (Texts{"a2", "b1", "b2"}));
  EXPECT_FALSE(g_bMouseCapture);
}

TEST_F(MultiTree, UpAndDownMoveTheCaretAloneOrExtendTheRunWithShift) {
  Click(a2);
  QTest::keyClick(tree.GetWidget(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(tree.GetWidget(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (Texts{"a2", "a3", "B"}));
  EXPECT_EQ(Caret(), "B");
  // The run is counted from a2 again, so going back up takes B out and does not add another row.
  QTest::keyClick(tree.GetWidget(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (Texts{"a2", "a3"}));
  // Without Shift the caret steps from a3 to the next visible row, B, and the run is dropped.
  QTest::keyClick(tree.GetWidget(), Qt::Key_Down);
  EXPECT_EQ(Selected(), Texts{"B"});
  EXPECT_EQ(Caret(), "B");
}

TEST_F(MultiTree, AVetoedChangeLeavesTheStateAsItWas) {
  Click(a1);
  owner.vetoFor = "a3";
  owner.notes.clear();
  Click(a3, Qt::ControlModifier);
  EXPECT_EQ(Selected(), Texts{"a1"});
  EXPECT_EQ(owner.notes.front(), "changing >a3");
  // A change made from code asks the owner as a click does, and the refusal comes back as false.
  EXPECT_FALSE(tree.SetItemStateEx(a3, TVIS_SELECTED, TVIS_SELECTED));
  EXPECT_EQ(Selected(), Texts{"a1"});
}

TEST_F(MultiTree, CollapsingDeselectsWhatLiesBelowAndDropsACaretThere) {
  Click(a1);
  Click(a2, Qt::ControlModifier);
  Click(b1, Qt::ControlModifier);
  auto* view = static_cast<QTreeWidget*>(tree.GetWidget());
  // Closing B hides b1, so b1 leaves the selection while the items under A keep theirs.
  view->collapseItem(tree.ItemOf(B));  // as the user's click on the button does
  EXPECT_EQ(Selected(), (Texts{"a1", "a2"}));
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);  // the caret was b1 and B was not selected
  // A search that may match only at position 0 tests for the beginning of the text.
  EXPECT_EQ(owner.notes.back().rfind("expanding B", 0), 0u);  // the owner hears of it too
}

TEST_F(MultiTree, WithMultiSelectionOffTheTreeIsPlain) {
  Click(a1);
  Click(a2, Qt::ControlModifier);
  // The caret is on a2 after the Ctrl click, so a2 is kept and a1 is deselected.
  EXPECT_TRUE(tree.SetMultiSelect(FALSE));
  EXPECT_EQ(Selected(), Texts{"a2"});  // only the caret stays
  // Ctrl and Shift no longer have a meaning: each click selects its item alone, and no capture is
  // taken.
  Click(a3, Qt::ControlModifier);
  Click(b1, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), Texts{"b1"});
  EXPECT_EQ(Caret(), "b1");
  EXPECT_FALSE(g_bMouseCapture);
  QTest::mouseClick(Area(), Qt::LeftButton, {}, Below());
  EXPECT_EQ(Selected(), Texts{"b1"});  // empty space changes nothing
}

}  // namespace
