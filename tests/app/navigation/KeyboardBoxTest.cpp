// The keyboard box and its drop-down on screen: typed characters list matches, Enter hands the
// chosen match to the main window, Backspace on the last character shows the prompt again.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <filesystem>

#include "app/navigation/KeyboardBox.h"
#include "app/navigation/KeyboardWizard.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"
#include "tests/app/AppFixture.h"
#include "tests/app/navigation/NavFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace quotarium::test {
namespace {

class MainWindow : public CWnd {
 public:
  MainWindow() {
    OnMessage(UM_WIZARD_GO, [this](WPARAM w, LPARAM) -> LRESULT {
      goes.push_back(static_cast<int>(w));
      return 0;
    });
  }
  std::vector<int> goes;
};

class KeyboardBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadStartupSkin());
    LoadColorScheme("", GetColorScheme());
    AddGoods(table, kMarketShanghai, 600000, "浦发银行", {"PFYH"});
    AddGoods(table, kMarketShanghai, 600016, "民生银行", {"MSYH"});
    AddGoods(table, kMarketShenzhen, 2600, "长城开发", {"CCKF", "ZCKF"});
    AddGoods(table, kMarketShanghai, 601600, "中国铝业", {"ZGLY"});
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 160), nullptr, 0));
    app.m_pMainWnd = &main;
    ASSERT_TRUE(box.CreateOn(&main));
    box.GetSearch() = CKeyboardSearch(&box, &table);
    box.MoveWindow(20, 10, 167, 24);
    box.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    box.DestroyWindow();
    main.DestroyWindow();
    FreeSkinManager();
  }
  void Type(const std::string& text) {
    for (char c : text) box.HandleChar(static_cast<UINT>(c));
  }

  AppFixture fx;
  CWinApp app;
  CGoodsTable table;
  MainWindow main;
  CDlgKeyboardNew box;
};

TEST_F(KeyboardBoxTest, TypedTextDropsTheListDownAndEnterHandsTheMatchOn) {
  EXPECT_TRUE(box.ShowsPrompt());
  EXPECT_FALSE(box.GetDropDown().IsWindowVisible());
  EXPECT_FALSE(box.HandleChar('#'));
  EXPECT_TRUE(box.ShowsPrompt());
  Type("6");
  EXPECT_EQ(box.GetEdit().GetWindowText(), "6");
  CDlgKeyBoradList& list = box.GetDropDown();
  ASSERT_TRUE(list.IsWindowVisible());
  EXPECT_EQ(list.m_list.GetItemCount(), 4);
  EXPECT_EQ(list.m_list.GetNextItem(-1, LVNI_SELECTED), 0);
  CRect boxRect, listRect;
  box.GetWindowRect(&boxRect);
  list.GetWindowRect(&listRect);
  EXPECT_EQ(listRect.left, boxRect.left + 5);
  EXPECT_EQ(listRect.top, boxRect.bottom);
  EXPECT_EQ(listRect.Size(), CSize(160, 150));
  Type("000");
  uitest::Pump();
  std::filesystem::create_directories("/tmp/nav");
  uitest::Grab(box).save("/tmp/nav/keyboard-box.png");
  uitest::Grab(list).save("/tmp/nav/keyboard-dropdown.png");
  EXPECT_EQ(list.m_list.GetItemCount(), 2);
  EXPECT_EQ(box.GetSearch().GetCurrent().text, "600000  浦发银行");
  // Backspace with one character left: the prompt comes back and the list goes.
  box.HandleChar(VK_BACK);
  box.HandleChar(VK_BACK);
  box.HandleChar(VK_BACK);
  EXPECT_EQ(box.GetEdit().GetWindowText(), "6");
  box.HandleChar(VK_BACK);
  EXPECT_TRUE(box.ShowsPrompt());
  EXPECT_FALSE(list.IsWindowVisible());
  // Enter in a box outside the menu bar: its parent gets the chosen security's id.
  Type("zckf");
  EXPECT_EQ(box.GetEdit().GetWindowText(), "ZCKF");
  box.OnOK();
  uitest::Pump([&] { return !main.goes.empty(); });
  EXPECT_EQ(main.goes, (std::vector<int>{1002600}));
  EXPECT_EQ(box.GetSearch().GetCurrent().key, "1002600");
  EXPECT_TRUE(box.ShowsPrompt());
  EXPECT_FALSE(list.IsWindowVisible());
}

// Keys typed into the box itself: Enter and keypad Enter hand the match on, Esc ends the search;
// after a choice or Esc the next typing starts a new text.
TEST_F(KeyboardBoxTest, EnterAndKeypadEnterHandTheMatchOnAndEscOrAChoiceStartANewText) {
  QApplication::setActiveWindow(main.GetWidget());
  QWidget* edit = box.GetEdit().GetWidget();
  CDlgKeyBoradList& list = box.GetDropDown();
  struct Case {
    const char* typed;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int security;
  };
  for (const Case& c : {Case{"600016", Qt::Key_Return, Qt::NoModifier, 600016},
                        Case{"pfyh", Qt::Key_Enter, Qt::KeypadModifier, 600000}}) {
    main.goes.clear();
    QTest::keyClicks(edit, c.typed);
    ASSERT_TRUE(list.IsWindowVisible()) << c.typed;
    QTest::keyClick(edit, c.key, c.modifiers);
    uitest::Pump([&] { return !main.goes.empty(); });
    EXPECT_EQ(main.goes, (std::vector<int>{c.security})) << c.typed;
    EXPECT_TRUE(box.ShowsPrompt());
    EXPECT_FALSE(list.IsWindowVisible());
  }
  // Esc: the prompt again, the drop-down gone, nothing kept; the next code is a new text.
  QTest::keyClicks(edit, "600");
  ASSERT_TRUE(list.IsWindowVisible());
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_TRUE(box.ShowsPrompt());
  EXPECT_FALSE(list.IsWindowVisible());
  EXPECT_EQ(box.GetSearch().GetCount(), 0);
  QTest::keyClicks(edit, "601");
  EXPECT_EQ(box.GetEdit().GetWindowText(), "601");
  // A click in the drop-down shows the choice, which the next typing replaces.
  auto* view = qobject_cast<QAbstractItemView*>(list.m_list.GetWidget());
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
  EXPECT_EQ(box.GetEdit().GetWindowText(), "601600  中国铝业");
  box.HandleChar('m');
  EXPECT_EQ(box.GetEdit().GetWindowText(), "M");
  EXPECT_EQ(box.GetSearch().GetCurrent().id, 600016);
  QApplication::setActiveWindow(nullptr);
}

// Up and Down in the box move the drop-down's highlight, and Enter hands on the line highlighted.
TEST_F(KeyboardBoxTest, ArrowKeysMoveTheHighlightThatEnterHandsOn) {
  QApplication::setActiveWindow(main.GetWidget());
  QWidget* edit = box.GetEdit().GetWidget();
  CListCtrl& list = box.GetDropDown().m_list;
  QTest::keyClicks(edit, "60");
  ASSERT_TRUE(box.GetDropDown().IsWindowVisible());
  ASSERT_EQ(list.GetItemCount(), 4);  // 002600, 600000, 600016, 601600
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
  struct Step {
    Qt::Key key;
    int row;
    int security;
  };
  for (const Step& s : {Step{Qt::Key_Down, 1, 600000}, Step{Qt::Key_Down, 2, 600016}, Step{Qt::Key_Down, 3, 601600},
                        Step{Qt::Key_Down, 3, 601600}, Step{Qt::Key_Up, 2, 600016}, Step{Qt::Key_Up, 1, 600000}}) {
    QTest::keyClick(edit, s.key);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), s.row) << s.security;
    EXPECT_EQ(box.GetSearch().GetCurrent().id, s.security);
    EXPECT_EQ(box.GetEdit().GetWindowText(), "60");
  }
  main.goes.clear();
  QTest::keyClick(edit, Qt::Key_Return);
  uitest::Pump([&] { return !main.goes.empty(); });
  EXPECT_EQ(main.goes, (std::vector<int>{600000}));
  QApplication::setActiveWindow(nullptr);
}

// A character handed on from elsewhere in the window brings the keyboard to the box, so that Enter
// and Esc come to it; when the keyboard leaves the box and its drop-down the search ends.
TEST_F(KeyboardBoxTest, HandedCharactersBringTheKeyboardAndLosingItEndsTheSearch) {
  QApplication::setActiveWindow(main.GetWidget());
  CEdit other;
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(250, 10, 350, 34), &main, 77));
  other.SetFocus();
  ASSERT_EQ(CWnd::GetFocus(), &other);
  Type("ms");
  EXPECT_EQ(CWnd::GetFocus(), &box.GetEdit());
  ASSERT_TRUE(box.GetDropDown().IsWindowVisible());
  other.SetFocus();
  uitest::Pump([&] { return !box.GetDropDown().IsWindowVisible(); });
  EXPECT_FALSE(box.GetDropDown().IsWindowVisible());
  EXPECT_TRUE(box.ShowsPrompt());
  other.DestroyWindow();
  QApplication::setActiveWindow(nullptr);
}

// A code or pinyin that matches nothing says so in the drop-down, one row high.
TEST_F(KeyboardBoxTest, ANoMatchSaysSoInTheDropDown) {
  CDlgKeyBoradList& list = box.GetDropDown();
  Type("QQQ");
  ASSERT_TRUE(list.IsWindowVisible());
  EXPECT_TRUE(list.ShowsNoMatch());
  EXPECT_FALSE(list.m_list.IsWindowVisible());
  CRect rect;
  list.GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), 160);
  EXPECT_LT(rect.Height(), 40);
  CTextDrawRecorder recorder;
  list.Invalidate();
  uitest::Grab(list);
  EXPECT_NE(recorder.Find("没有找到匹配的股票"), nullptr);
  // Back to a text that matches: the list again.
  box.HandleChar(VK_BACK);
  box.HandleChar(VK_BACK);
  box.HandleChar(VK_BACK);
  Type("6");
  EXPECT_FALSE(list.ShowsNoMatch());
  EXPECT_TRUE(list.m_list.IsWindowVisible());
  list.GetWindowRect(&rect);
  EXPECT_EQ(rect.Height(), 150);
}

// The edit has no frame of its own and is one line of its font high inside the picture's field,
// so the prompt is not cut off.
TEST_F(KeyboardBoxTest, TheEditHoldsAWholeLineInsideThePicture) {
  CRect boxRect, editRect;
  box.GetClientRect(&boxRect);
  box.GetEdit().GetWindowRect(&editRect);
  box.ScreenToClient(&editRect);
  CClientDC dc(&box.GetEdit());
  CFont* old = dc.SelectObject(box.GetEdit().GetFont());
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(old);
  EXPECT_GE(editRect.Height(), tm.tmHeight);
  EXPECT_GT(editRect.top, boxRect.top);
  EXPECT_LT(editRect.bottom, boxRect.bottom);
  const QImage img = uitest::Grab(box);
  const COLORREF field = uitest::PixelOf(img, editRect.left - 3, editRect.top + editRect.Height() / 2);
  EXPECT_EQ(uitest::PixelOf(img, editRect.left, editRect.top), uitest::PixelOf(img, editRect.left + 1, editRect.top + 1))
      << "the edit draws a frame of its own";
  EXPECT_NE(field, kKeyboardColorKey);  // the picture's field runs under the whole edit
  EXPECT_NE(uitest::PixelOf(img, editRect.right + 2, editRect.top), kKeyboardColorKey);
}

TEST_F(KeyboardBoxTest, TheModalWizardTakesSixCharactersAndCancelsOnTheLastBackspace) {
  CDlgKeyboard wizard(&main);
  wizard.m_sources.goods = &table;
  wizard.m_bStockOnly = 1;
  wizard.m_nFirstChar = 'c';
  ASSERT_TRUE(wizard.Create(CDlgKeyboard::IDD, &main));
  EXPECT_EQ(wizard.m_edit.GetWindowText(), "C");
  // The line style "C" is no command, so a stock picker lists it too, before the stocks.
  ASSERT_EQ(wizard.m_list.GetCount(), 3);
  EXPECT_EQ(wizard.m_list.GetText(0), "C       Veltrace");
  EXPECT_EQ(wizard.m_list.GetText(1), "CCKF    长城开发");
  wizard.m_list.SetCurSel(1);
  wizard.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgKeyboard::kListId, LBN_SELCHANGE), 0);
  EXPECT_EQ(wizard.m_chosen.code, "1002600");
  uitest::Pump();
  uitest::Grab(wizard).save("/tmp/nav/keyboard-wizard.png");
  for (char c : std::string("KF1234")) wizard.AddChar(static_cast<UINT>(c));
  EXPECT_EQ(wizard.m_edit.GetWindowText(), "CKF123");
  // Nothing matches: the list empties and the chosen entry stays.
  EXPECT_EQ(wizard.m_list.GetCount(), 0);
  EXPECT_EQ(wizard.m_chosen.code, "1002600");
  for (int i = 0; i < 5; ++i) wizard.RemoveChar();
  EXPECT_EQ(wizard.m_edit.GetWindowText(), "C");
  wizard.RemoveChar();
  EXPECT_EQ(wizard.m_edit.GetWindowText(), "");
  wizard.DestroyWindow();
}

}  // namespace
}  // namespace quotarium::test
