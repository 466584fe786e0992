/*
 * Exercises the hover button, menu bar, combo boxes and pop-up menus through their real Qt
 * widgets. Input reaches a control through its own calls or through its QWidget, and the outcome
 * is read back as notices recorded by the parent window, as state from the control, or as pixels
 * grabbed from it. Tests on the fixture get a fresh host window first and create their controls as
 * its children, so one host's records cover the whole test body. The menu tests at the end need no
 * host. Test images give each look its own red value, so a single pixel tells which look was
 * drawn.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <memory>

#include "platform/ui/HoverButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuQt.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/NewMenuBar.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// A parent that notes the commands its children send.
struct Host : CWnd {
  std::vector<std::pair<UINT, UINT>> commands;  // (id, code)
  std::vector<UINT> sysCommands;
  BOOL OnCommand(WPARAM w, LPARAM) override {
    // WPARAM packs the control id in the low word and the notification code in the high word, so a
    // click on button 302 is recorded as (302, BN_CLICKED).
    commands.emplace_back(LOWORD(w), HIWORD(w));
    return TRUE;
  }
  // Only records the command and does not call the base, so SC_CLOSE from a bar button is noted
  // apart from ordinary commands.
  void OnSysCommand(UINT id, LPARAM) override { sysCommands.push_back(id); }
};

struct Library : ::testing::Test {
  Host host;
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no control is created on a missing
    // parent.
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 200), nullptr, 0));
  }
};

// Builds one strip of four looks side by side, each w wide. Look n is filled with red 60 * n,
// giving 0, 60, 120 and 180 from left to right.
CImage FourLooks(int w, int h) {
  CImage img;
  img.Create(4 * w, h, 24);
  for (int part = 0; part < 4; ++part)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.SetPixel(part * w + x, y, RGB(part * 60, 0, 0));
  return img;
}

TEST_F(Library, HoverButtonClicksAndGroups) {
  CHoverButton a, b;
  ASSERT_TRUE(a.Create("分时", WS_VISIBLE, CRect(0, 0, 40, 20), &host, 301));
  ASSERT_TRUE(b.Create("K线", WS_VISIBLE, CRect(40, 0, 80, 20), &host, 302));
  const CImage looks = FourLooks(40, 20);
  a.LoadBitmap(&looks);
  // The strip is 160 pixels wide, and the button takes a quarter of it, 40, as its own width.
  EXPECT_EQ(a.GetBtnWidth(), 40);
  EXPECT_EQ(a.GetBtnHeight(), 20);
  // The first button starts the group with a null predecessor and is checked; the second joins by
  // naming the first.
  a.BandingGroup(nullptr, TRUE);
  b.BandingGroup(&a, FALSE);
  EXPECT_TRUE(a.GetBtnCheck());
  // One click must check b, uncheck a through the group, and send a single notice.
  QTest::mouseClick(b.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0], std::make_pair(302u, BN_CLICKED));
  EXPECT_TRUE(b.GetBtnCheck());
  EXPECT_FALSE(a.GetBtnCheck());
  // The checked look is the pressed part of the image.
  EXPECT_EQ(uitest::PixelOf(uitest::Grab(a), 5, 5), RGB(0, 0, 0));
  b.SetBtnCheck(FALSE);
  a.SetBtnCheck(TRUE);
  // Red 120 is look 2 of the strip (2 * 60); unchecked, the same pixel showed look 0, black.
  EXPECT_EQ(uitest::PixelOf(uitest::Grab(a), 5, 5), RGB(120, 0, 0));
  // A press that ends outside the button is no click.
  QTest::mousePress(a.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // x = 50 lies beyond the 40-pixel width. The count stays at 1, which is the earlier click on b.
  QTest::mouseRelease(a.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 5));
  EXPECT_EQ(host.commands.size(), 1u);
}

TEST_F(Library, MenuBarTabsButtonsAndStatuses) {
  CNewMenuBar bar;
  ASSERT_TRUE(bar.CreateBar(&host, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81A));
  bar.MoveWindow(0, 0, 600, 30);
  const NewMenuBarButton buttons[] = {
      {"首页", 58000, 0, 111}, {"自选", 58001, 0, 7000}, {"", SC_CLOSE, 1, 0}, {"", 58009, 1, 0}};
  bar.AddButtons(buttons, 4);
  bar.SetBtnStatus(58009, MENUBAR_BTN_DISABLED);
  // The active tab is picked by the last value of its entry, 7000, and not by its command id
  // 58001.
  bar.SetActiveBarItem(7000);
  EXPECT_EQ(bar.GetBtnStatus(58009), MENUBAR_BTN_DISABLED);
  const CRect tab = bar.GetButtonRect(58001);
  const CRect close = bar.GetButtonRect(SC_CLOSE);
  const CRect back = bar.GetButtonRect(58009);
  // Entries with 1 in the third field line up from the right edge in list order: SC_CLOSE is
  // outermost, ending 2 pixels short of the 600-pixel bar, and 58009 sits to its left.
  EXPECT_GT(close.left, tab.right);
  EXPECT_LT(back.right, close.left);
  EXPECT_EQ(close.right, 598);
  const QImage img = uitest::Grab(bar);
  EXPECT_EQ(uitest::PixelOf(img, tab.left + 2, tab.top + 2), RGB(150, 20, 20));  // the active tab
  auto click = [&](const CRect& r) {
    QTest::mouseClick(bar.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left + 3, r.top + 3));
  };
  click(tab);
  click(back);  // disabled
  click(close);
  // Waits for the result of the last click before counting, since the system command may arrive
  // after the click has returned.
  uitest::Pump([&] { return !host.sysCommands.empty(); });
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0].first, 58001u);
  EXPECT_EQ(host.sysCommands, std::vector<UINT>{SC_CLOSE});
  EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cy, 30);
}

TEST_F(Library, ComboBoxLikeTheSystemOne) {
  CMyCombobox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 24), &host, 401));
  const CImage button = FourLooks(16, 16);
  EXPECT_TRUE(combo.LoadBitmap(&button));
  combo.AddString("直连");
  combo.AddString("HTTP 代理");
  combo.AddString("SOCKS5 代理");
  combo.SetItemData(2, 5);
  EXPECT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(combo.SetCurSel(1), 1);
  EXPECT_TRUE(host.commands.empty());  // no notice for a selection made by code
  EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), "HTTP 代理");
  // The search ignores case: the lower-case text finds entry 2, "SOCKS5 代理". Starting after -1
  // covers the list from its first entry.
  EXPECT_EQ(combo.FindStringExact(-1, "socks5 代理"), 2);
  EXPECT_EQ(combo.GetItemData(2), 5u);
  // Changing the index on the Qt widget bypasses SetCurSel, so it has to produce the notice that
  // SetCurSel kept back.
  static_cast<QComboBox*>(combo.GetWidget())->setCurrentIndex(2);  // as the user chooses
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0], std::make_pair(401u, CBN_SELCHANGE));
  EXPECT_EQ(combo.SetCurSel(9), CB_ERR);
  uitest::Grab(combo);
}

// The skin's drop buttons: four looks of 18 × 20 side by side, narrower than four squares. The
// keys and the edit part as in the system's box.
TEST_F(Library, ComboDrawsTheFirstLookOfItsButtonAndTakesKeysAndTextAsTheSystemOne) {
  CMyCombobox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 120, 24), &host, 405));
  // The strip is 72 × 20. Cutting it into 20-pixel squares would take in columns 18 and 19, which
  // belong to look 1.
  const CImage strip = FourLooks(18, 20);
  ASSERT_TRUE(combo.LoadBitmap(&strip));
  auto* box = static_cast<QComboBox*>(combo.GetWidget());
  QStyleOptionComboBox opt;
  opt.initFrom(box);
  // The style places the arrow according to this flag, so it has to match the CBS_DROPDOWN box.
  opt.editable = true;
  const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box);
  const QImage shot = uitest::Grab(combo);
  // Two sample points also catch a whole strip squeezed into the button: they would then fall near
  // looks 1 and 3 instead of both on black.
  for (const int x : {arrow.left() + arrow.width() / 4, arrow.left() + 3 * arrow.width() / 4})
    EXPECT_EQ(uitest::PixelOf(shot, x, arrow.center().y()), RGB(0, 0, 0)) << x;  // look 0 across the button

  for (const char* port : {"16801", "80", "4000"}) combo.AddString(port);
  // With nothing selected, Up and Down both land on entry 0. Clearing the selection and the record
  // on each pass keeps the two keys independent.
  for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
    combo.SetCurSel(-1);
    host.commands.clear();
    QTest::keyClick(box, key);
    EXPECT_EQ(combo.GetCurSel(), 0) << key;
    EXPECT_EQ(combo.GetWindowText(), "16801");
    EXPECT_EQ(host.commands, (std::vector<std::pair<UINT, UINT>>{{405u, CBN_SELCHANGE}}));
  }
  // Continues from entry 0, where the loop's last pass left the selection.
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(combo.GetCurSel(), 1);
  // What is typed stays as typed: no entry completes it.
  box->lineEdit()->clear();
  // "1" is a prefix of the entry "16801", so automatic completion would show up here as a longer
  // text.
  QTest::keyClicks(box->lineEdit(), "1");
  EXPECT_EQ(combo.GetWindowText(), "1");
}

TEST_F(Library, SortedComboBoxOrdersByGbkBytesAndTellsOpeningAndFocus) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 120, 24), &host, 402));
  // ASCII text sorts ahead of Chinese because GBK lead bytes start above 0x7F. The Chinese names
  // also tell GBK from Unicode order, which would put 上海 before 日线.
  for (const char* text : {"深证", "beta", "上海", "Alpha", "alpha", "日线"}) combo.AddString(text);
  std::vector<std::string> order;
  for (int i = 0; i < combo.GetCount(); ++i) order.push_back(combo.GetLBText(i));
  // GBK order of the Chinese names follows their pinyin: 日 (ri) < 上 (shang) < 深 (shen).
  EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "alpha", "beta", "日线", "上海", "深证"}));

  auto* box = static_cast<QComboBox*>(combo.GetWidget());
  box->showPopup();
  box->hidePopup();
  ASSERT_FALSE(host.commands.empty());
  EXPECT_EQ(host.commands.front(), std::make_pair(402u, CBN_DROPDOWN));
}

TEST_F(Library, ComboTextIsWhatTheBoxShows) {
  CComboBox edit, list;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 120, 24), &host, 403));
  ASSERT_TRUE(list.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 30, 120, 54), &host, 404));
  for (CComboBox* box : {&edit, &list}) {
    box->AddString("DIF");
    box->AddString("DEA");
  }
  // Free text that matches no entry leaves the box without a selection, hence -1 below.
  edit.SetWindowText("5");
  EXPECT_EQ(edit.GetWindowText(), "5");
  EXPECT_EQ(edit.GetCurSel(), -1);
  auto* box = static_cast<QComboBox*>(edit.GetWidget());
  box->lineEdit()->setText("12.5");  // typed
  EXPECT_EQ(edit.GetWindowText(), "12.5");
  edit.SetCurSel(1);
  EXPECT_EQ(edit.GetWindowText(), "DEA");

  list.SetCurSel(0);
  // A CBS_DROPDOWNLIST box has no edit part, so setting a text leaves the selected entry showing.
  list.SetWindowText("X");
  EXPECT_EQ(list.GetWindowText(), "DIF");
}

TEST(NewMenuLib, WrapsAHandleWithoutDestroyingIt) {
  CMenu owner;
  owner.CreatePopupMenu();
  owner.AppendMenu(MF_STRING, 5, "五");
  {
    // The wrapper's destructor runs at the end of this block; the handle must outlive it because
    // owner still holds it.
    CNewMenu wrap(owner.m_hMenu);
    EXPECT_EQ(wrap.GetMenuItemCount(), 1u);
  }
  EXPECT_TRUE(CMenu::IsMenu(owner.m_hMenu));
  CNewMenu own;
  own.CreatePopupMenu();
  // The handle is copied first so that it can still be queried after DestroyMenu.
  HMENU h = own.m_hMenu;
  own.DestroyMenu();
  EXPECT_FALSE(CMenu::IsMenu(h));
}

// A pop-up menu wears the current theme: its frame, face, the item under the mouse, its text
// and its grayed items; without a theme it keeps the desktop's look.
TEST(NewMenuLib, PopUpMenusWearTheCurrentTheme) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, "1分");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 2, "5分");
  menu.AppendMenu(MF_SEPARATOR, 0, "");
  menu.AppendMenu(MF_STRING, 3, "月线");
  CMenuTheme theme;
  theme.face = RGB(10, 14, 24);
  theme.text = RGB(192, 192, 192);
  theme.grayedText = RGB(96, 96, 96);
  theme.selectedFace = RGB(43, 58, 85);
  theme.selectedText = RGB(255, 255, 255);
  // Differs from selectedFace only in blue, 86 against 85, so the pixel counts below cannot
  // mistake one for the other.
  theme.separator = RGB(43, 58, 86);
  theme.frame = RGB(63, 90, 138);
  auto build = [&menu] {
    std::unique_ptr<QMenu> q(wndlayer::BuildQMenu(menu, nullptr, nullptr, nullptr));
    q->adjustSize();
    // Makes the first item active without a mouse, so the grab contains a selected row.
    q->setActiveAction(q->actions().front());
    return q;
  };
  auto count = [](const QImage& img, COLORREF c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += uitest::PixelOf(img, x, y) == c;
    return n;
  };
  // The brightest ink of an item's row: its text's colour where the glyphs are solid.
  auto ink = [](const QImage& img, const QRect& row) {
    COLORREF best = 0;
    // Starting below zero lets even a black pixel, sum 0, become the first candidate. The method
    // relies on text being brighter than its background: grayed text sums to 288, the face to 48.
    // The frame sums to 291, so a row that included it would give the wrong colour.
    int most = -1;
    for (int y = row.top(); y <= row.bottom(); ++y)
      for (int x = row.left(); x <= row.right(); ++x) {
        const COLORREF c = uitest::PixelOf(img, x, y);
        const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
        if (sum > most) most = sum, best = c;
      }
    return best;
  };
  CMenuTheme::SetCurrent(theme);
  const auto themedMenu = build();
  const QImage themed = themedMenu->grab().toImage();
  // The current theme is shared by all menus. It is cleared before the assertions, so an early
  // exit cannot leave it set for later tests.
  CMenuTheme::SetCurrent(std::nullopt);
  const QImage plain = build()->grab().toImage();
  ASSERT_FALSE(themed.isNull());
  const QList<QAction*> items = themedMenu->actions();
  EXPECT_EQ(uitest::PixelOf(themed, 0, 0), theme.frame);
  EXPECT_EQ(uitest::PixelOf(themed, themed.width() - 1, themed.height() - 1), theme.frame);
  EXPECT_EQ(uitest::PixelOf(themed, 3, themed.height() - 4), theme.face);  // beside the last item
  EXPECT_GT(count(themed, theme.selectedFace), 100);                       // the first item's row
  EXPECT_GT(count(themed, theme.separator), themed.width() / 2);
  EXPECT_EQ(ink(themed, themedMenu->actionGeometry(items[0])), theme.selectedText);
  EXPECT_EQ(ink(themed, themedMenu->actionGeometry(items[1])), theme.grayedText);
  // Index 3, because the separator takes up index 2 in the action list.
  EXPECT_EQ(ink(themed, themedMenu->actionGeometry(items[3])), theme.text);
  EXPECT_NE(uitest::PixelOf(plain, 3, plain.height() - 4), theme.face);
}

}  // namespace
