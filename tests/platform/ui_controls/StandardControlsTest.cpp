/*
 * Drives the standard controls as children of one popup and checks their state, their pixels and
 * what they tell the parent. The parent turns commands, notifications and scroll messages into
 * notes that compare by value, kept in order of arrival. Its answer is handed back as the result
 * of each notification, which lets a test refuse a change. User input is simulated on the Qt
 * widgets underneath, while calls to the controls' own setters stand for changes made by the
 * program. The fixture builds a new parent for every test, so notes and answer start out empty and
 * zero.
 */
#include <gtest/gtest.h>

#include <QGroupBox>

#include <QListWidget>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLabel>

#include <tuple>

#include "platform/ui/Image.h"
#include "platform/ui/Timers.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/AnimateCtrl.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/DateTimeCtrl.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/PropertySheet.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/controls/TabCtrl.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// A parent that notes WM_COMMAND, WM_NOTIFY and scroll messages as (id, code, value).
class ControlsParent : public CWnd {
 public:
  // The meaning of value depends on the message: a scroll position, a spin's delta, a day of the
  // month or a tab index. It is 0 where nothing more is recorded, as for WM_COMMAND.
  struct Note {
    UINT message;
    int id;
    UINT code;
    int value;
    bool operator==(const Note&) const = default;
  };
  std::vector<Note> notes;
  // With 0 a change goes ahead; 1 refuses a tab change or a spin step.
  LRESULT answer = 0;

  BOOL OnCommand(WPARAM w, LPARAM) override {
    // The low word of wParam holds the control's id and the high word its notification code.
    notes.push_back({WM_COMMAND, LOWORD(w), HIWORD(w), 0});
    return TRUE;
  }
  BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* result) override {
    auto* hdr = reinterpret_cast<NMHDR*>(l);
    int value = 0;
    if (hdr->code == UDN_DELTAPOS) value = reinterpret_cast<NMUPDOWN*>(l)->iDelta;
    if (hdr->code == DTN_DATETIMECHANGE) value = reinterpret_cast<NMDATETIMECHANGE*>(l)->st.wDay;
    // The tab is read while the notification is being handled, so the note shows whether the
    // switch has happened yet: going from tab 0 to 2 gives 0 for TCN_SELCHANGING and 2 for
    // TCN_SELCHANGE.
    if (hdr->code == TCN_SELCHANGING || hdr->code == TCN_SELCHANGE)
      value = static_cast<CTabCtrl*>(CWnd::FromHandle(hdr->hwndFrom))->GetCurSel();
    notes.push_back({WM_NOTIFY, static_cast<int>(w), hdr->code, value});
    *result = answer;
    return TRUE;
  }
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override {
    // The position goes through short so that a negative 16-bit value keeps its sign: 65535
    // becomes -1.
    notes.push_back({WM_VSCROLL, bar->GetDlgCtrlID(), code, static_cast<int>(static_cast<short>(pos))});
  }
  void OnHScroll(UINT code, UINT pos, CWnd* bar) override {
    notes.push_back({WM_HSCROLL, bar->GetDlgCtrlID(), code, static_cast<int>(static_cast<short>(pos))});
  }
};

struct Controls : ::testing::Test {
  ControlsParent parent;
  void SetUp() override {
    // A fatal failure here makes the test framework skip the test body, so the tests can rely on
    // the parent window.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
};

// A check box or radio button answers a click anywhere in its window, also right of its text.
TEST_F(Controls, CheckBoxesAndRadioButtonsAnswerAClickAnywhereInTheirWindow) {
  CButton first, second, box;
  // WS_GROUP starts the radio group here. The second button lacks it and so joins the same group,
  // which is why checking that one clears this one.
  ASSERT_TRUE(first.Create("甲", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(10, 10, 150, 30), &parent, 31));
  ASSERT_TRUE(second.Create("乙", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(10, 40, 150, 60), &parent, 32));
  ASSERT_TRUE(box.Create("丙", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 70, 150, 90), &parent, 33));
  // A check set by the program sends no command; the list at the end holds the two clicks alone.
  first.SetCheck(BST_CHECKED);
  QTest::mouseClick(second.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 10));
  EXPECT_EQ(second.GetCheck(), BST_CHECKED);
  EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
  QTest::mouseClick(box.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 10));
  EXPECT_EQ(box.GetCheck(), BST_CHECKED);
  EXPECT_EQ(parent.notes, (std::vector<ControlsParent::Note>{{WM_COMMAND, 32, BN_CLICKED, 0}, {WM_COMMAND, 33, BN_CLICKED, 0}}));
}

// A group box's caption set later is its text and its title on the screen.
TEST_F(Controls, AGroupBoxTakesANewCaption) {
  CButton group;
  ASSERT_TRUE(group.Create("监控股票", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(10, 10, 200, 100), &parent, 34));
  group.SetWindowText("监控股票,共3只股票");
  EXPECT_EQ(group.GetWindowText(), "监控股票,共3只股票");
  EXPECT_EQ(qobject_cast<QGroupBox*>(group.GetWidget())->title(), QString("监控股票,共3只股票"));
}

TEST_F(Controls, ListBoxSortsAndTellsOnlyTheUsersSelection) {
  CListBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT, CRect(0, 0, 100, 100), &parent, 1001));
  box.AddString("b");
  box.AddString("A");
  box.AddString("c");
  EXPECT_EQ(box.GetText(0), "A");
  EXPECT_EQ(box.GetText(2), "c");
  box.SetItemData(1, 42);
  EXPECT_EQ(box.GetItemData(1), 42u);
  // Selecting from code must stay silent, so the one note expected below can come only from the
  // click.
  box.SetCurSel(2);
  EXPECT_TRUE(parent.notes.empty());
  auto* w = static_cast<QListWidget*>(box.GetWidget());
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(1)).center());
  EXPECT_EQ(box.GetCurSel(), 1);
  ASSERT_EQ(parent.notes.size(), 1u);
  EXPECT_EQ(parent.notes[0], (ControlsParent::Note{WM_COMMAND, 1001, LBN_SELCHANGE, 0}));
  // The search ignores case, as "C" finds "c" at index 2; -1 makes it start before the first item.
  EXPECT_EQ(box.FindStringExact(-1, "C"), 2);
}

TEST_F(Controls, TabChangeIsAskedWithTheOldTabAndCanBeRefused) {
  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), &parent, 1015));
  tab.InsertItem(0, "概况");
  tab.InsertItem(1, "交易");
  tab.InsertItem(2, "明细");
  tab.SetCurSel(0);
  auto* bar = static_cast<QTabBar*>(tab.GetWidget());
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  EXPECT_EQ(tab.GetCurSel(), 2);
  // From here on the parent refuses: the click on tab 1 still asks with TCN_SELCHANGING, but no
  // TCN_SELCHANGE follows and tab 2 stays current.
  parent.answer = 1;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(tab.GetCurSel(), 2);
  const std::vector<ControlsParent::Note> expected{{WM_NOTIFY, 1015, TCN_SELCHANGING, 0},
                                                   {WM_NOTIFY, 1015, TCN_SELCHANGE, 2},
                                                   {WM_NOTIFY, 1015, TCN_SELCHANGING, 2}};
  EXPECT_EQ(parent.notes, expected);
}

// An edit has a frame only with WS_BORDER; without it the parent draws the field around it.
TEST_F(Controls, AnEditIsFramedOnlyWithABorderStyle) {
  // Runs four combinations, as single-line and multi-line edits must follow the same frame rule.
  for (const DWORD border : {DWORD{0}, DWORD{WS_BORDER}}) {
    for (const DWORD lines : {DWORD{0}, DWORD{ES_MULTILINE}}) {
      CEdit edit;
      ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | border | lines, CRect(10, 10, 110, 40), &parent, 1044));
      const QImage img = uitest::Grab(edit);
      // A point inside the empty field gives the reference colour. The left and top edge pixels
      // may differ from it only when there is a border.
      const COLORREF inside = uitest::PixelOf(img, 50, 15);
      EXPECT_EQ(uitest::PixelOf(img, 0, 15) == inside, border == 0) << border << " " << lines;
      EXPECT_EQ(uitest::PixelOf(img, 50, 0) == inside, border == 0) << border << " " << lines;
      // The window goes before the next pass creates another edit with the same id under the same
      // parent.
      edit.DestroyWindow();
    }
  }
}

TEST_F(Controls, SpinAsksMovesWithinItsRangeAndWritesItsBuddy) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 1045));
  CSpinButtonCtrl spin;
  // UDS_AUTOBUDDY picks the control created just before the spin, so the edit has to be made
  // first.
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(0, 0, 16, 20), &parent, 1046));
  EXPECT_EQ(spin.GetBuddy(), &edit);
  spin.SetRange32(1, 3000);
  // One below the maximum, so the first click still moves to 3000 and the second has nowhere to
  // go.
  spin.SetPos(2999);
  EXPECT_EQ(edit.GetWindowText(), "2999");
  // SetPos wrote 2999 into the edit, whose change notes would otherwise shift the indexes checked
  // below.
  parent.notes.clear();
  auto buttons = spin.GetWidget()->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  // The up button is found by its arrow, so the order of the child widgets doesn't matter.
  QToolButton* up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
  QTest::mouseClick(up, Qt::LeftButton);
  QTest::mouseClick(up, Qt::LeftButton);  // at the top already
  EXPECT_EQ(spin.GetPos(), 3000);
  EXPECT_EQ(edit.GetWindowText(), "3000");
  // A step asks first, then writes the buddy, then reports the scroll position. The second click
  // asks again even though the position can't change; notes beyond the fourth are allowed.
  ASSERT_GE(parent.notes.size(), 4u);
  EXPECT_EQ(parent.notes[0], (ControlsParent::Note{WM_NOTIFY, 1046, UDN_DELTAPOS, 1}));
  EXPECT_EQ(parent.notes[1], (ControlsParent::Note{WM_COMMAND, 1045, EN_CHANGE, 0}));  // the buddy took the number
  EXPECT_EQ(parent.notes[2], (ControlsParent::Note{WM_VSCROLL, 1046, SB_THUMBPOSITION, 3000}));
  EXPECT_EQ(parent.notes[3], (ControlsParent::Note{WM_NOTIFY, 1046, UDN_DELTAPOS, 1}));
  parent.answer = 1;
  edit.SetWindowText("10");
  spin.Step(+1);
  EXPECT_EQ(spin.GetPos(), 10);  // refused by the parent; the typed number is the position
}

TEST_F(Controls, SliderProgressAndDatePicker) {
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &parent, 1100));
  slider.SetRange(0, 10);
  slider.SetPos(3);
  EXPECT_TRUE(parent.notes.empty());
  QTest::keyClick(slider.GetWidget(), Qt::Key_Right);
  EXPECT_EQ(slider.GetPos(), 4);
  ASSERT_FALSE(parent.notes.empty());
  // Only the last note is compared, so other scroll messages may come before it.
  EXPECT_EQ(parent.notes.back(), (ControlsParent::Note{WM_HSCROLL, 1100, SB_LINEDOWN, 4}));

  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 40, 200, 60), &parent, 1101));
  progress.SetRange32(0, 25);
  progress.SetStep(10);
  // With a step of 10 the position goes 10, 20 and then 30, which is 5 past the end of 25. The
  // surplus is kept, so the bar goes on from 5 and not from 0.
  progress.StepIt();
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 20);
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 5);  // past the end it starts again

  CDateTimeCtrl date;
  ASSERT_TRUE(date.Create(WS_CHILD | WS_VISIBLE, CRect(0, 70, 120, 90), &parent, 1168));
  // Dates are passed as one number, year then month then day: 20261216 is 16 December 2026.
  ASSERT_TRUE(date.SetDate(20261216));
  EXPECT_EQ(date.GetDate(), 20261216);
  parent.notes.clear();
  // Changing the Qt widget directly plays the user's part; it gives exactly one note, carrying the
  // new day 17.
  static_cast<QDateTimeEdit*>(date.GetWidget())->setDate(QDate(2026, 12, 17));
  ASSERT_EQ(parent.notes.size(), 1u);
  EXPECT_EQ(parent.notes[0], (ControlsParent::Note{WM_NOTIFY, 1168, DTN_DATETIMECHANGE, 17}));
  // There is no 31 February, so the call is refused and the picker stays at 17 December, which the
  // year case below builds on.
  EXPECT_FALSE(date.SetDate(20260231));

  // A click selects the part under it: digits typed then replace the year, or the day.
  auto* text = date.GetWidget()->findChild<QLineEdit*>();
  ASSERT_NE(text, nullptr);
  const QFontMetrics metrics(text->font());
  // The cases run in order on the same picker: typing 2025 turns 2026-12-17 into 2025-12-17, and
  // typing 03 then changes the day. The second prefix already contains the new year.
  for (const auto& [prefix, typed, expected] :
       {std::tuple{"", "2025", 20251217}, std::tuple{"2025-12-", "03", 20251203}}) {
    // The width of the text before the part, plus one digit and a small margin, puts the click
    // inside that part whatever the font.
    const int x = 4 + metrics.horizontalAdvance(QString(prefix) + "2");
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
    // Lets events posted by the click be handled before the digits are typed.
    QCoreApplication::processEvents();
    QTest::keyClicks(date.GetWidget(), typed);
    EXPECT_EQ(date.GetDate(), expected) << typed;
  }
}

TEST_F(Controls, RichTextRunsKeepTheirColours) {
  CRichEditCtrl rich;
  ASSERT_TRUE(rich.Create(WS_CHILD | WS_VISIBLE | ES_READONLY | ES_MULTILINE, CRect(0, 0, 300, 200), &parent, 1313));
  // The line break is given as CR LF and comes back that way from GetWindowText, while
  // GetPlainText has a single LF.
  rich.SetWindowText("浦发银行\r\n涨停");
  EXPECT_EQ(rich.GetPlainText(), "浦发银行\n涨停");
  EXPECT_EQ(rich.GetWindowText(), "浦发银行\r\n涨停");
  // Positions count the line break as one character: four characters, the break at 4, then the
  // second line from 5 up to 7.
  rich.SetSel(5, 7);
  CHARFORMAT cf;
  // The mask names the fields that apply, so both the colour and the bold effect have to be
  // listed.
  cf.dwMask = CFM_COLOR | CFM_BOLD;
  cf.dwEffects = CFE_BOLD;
  cf.crTextColor = RGB(255, 0, 0);
  rich.SetSelectionCharFormat(cf);
  const CHARFORMAT rise = rich.GetCharFormatAt(5);
  EXPECT_EQ(rise.crTextColor, RGB(255, 0, 0));
  EXPECT_EQ(rise.dwEffects & CFE_BOLD, CFE_BOLD);
  EXPECT_NE(rich.GetCharFormatAt(0).crTextColor, RGB(255, 0, 0));
  EXPECT_EQ(rich.GetLineCount(), 2);
}

TEST_F(Controls, AnimationStepsThroughTheFramesOfItsStrip) {
  // With the manual clock frames advance only through AdvanceTimerClock, so the checks don't
  // depend on real time.
  UseManualTimerClock(true);
  CImage strip;
  ASSERT_TRUE(strip.Create(48, 16, 32));
  // Paints three 16 px frames with red 0, 100 and 200, so the red value of one pixel tells which
  // frame is shown.
  for (int f = 0; f < 3; ++f)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) strip.SetPixel(f * 16 + x, y, RGB(f * 100, 0, 0));
  CAnimateCtrl anim;
  ASSERT_TRUE(anim.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 16, 16), &parent, 1200));
  // Each frame is 16 px wide, so the 48 px strip gives three, and each is shown for 50 ms.
  ASSERT_TRUE(anim.Open(strip, 16, 50));
  EXPECT_EQ(anim.GetFrameCount(), 3);
  // Plays from frame 0 to the last one, for which -1 stands, a single time.
  ASSERT_TRUE(anim.Play(0, static_cast<UINT>(-1), 1));
  auto colour = [&] {
    const QImage img = static_cast<QLabel*>(anim.GetWidget())->pixmap().toImage();
    return qRed(img.pixel(8, 8));
  };
  EXPECT_EQ(colour(), 0);
  AdvanceTimerClock(50);
  EXPECT_EQ(anim.GetCurrentFrame(), 1);
  EXPECT_EQ(colour(), 100);
  // Covers two intervals: the first moves to frame 2, the second ends the pass and leaves that
  // frame showing.
  AdvanceTimerClock(100);
  EXPECT_EQ(anim.GetCurrentFrame(), 2);
  EXPECT_FALSE(anim.IsPlaying());  // one pass asked for
  // Returns to normal timing for the tests that run after this one.
  UseManualTimerClock(false);
}

TEST_F(Controls, PropertySheetOkLeavesTheActivePageAndAppliesEveryPage) {
  struct Page : CPropertyPage {
    std::string text;
    int applied = 0;
    Page(const char* caption) : CPropertyPage(0, caption) {
      Layout().Size(120, 60).Edit(1313, CDialogLayout::At(5, 5, 100, 12));
    }
    // Carries the text between the edit and the member, so a value typed on the page can be read
    // after the sheet has closed.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1313, text); }
    void OnOK() override { ++applied; }
  };
  Page general("常规");
  Page skin("界面");
  CPropertySheet sheet("系统设置");
  sheet.AddPage(&general);
  sheet.AddPage(&skin);
  CScriptedUiRunner runner;
  // The script has to be registered before DoModal, which runs it in the user's place while the
  // sheet is open.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    EXPECT_EQ(sheet.GetActivePage(), &general);
    auto* bar = static_cast<QTabBar*>(sheet.GetTabControl()->GetWidget());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(sheet.GetActivePage(), &skin);
    EXPECT_TRUE(skin.IsWindowVisible());
    EXPECT_FALSE(general.IsWindowVisible());
    skin.SetDlgItemText(1313, "深海蓝");
    QTest::mouseClick(w.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    // Deliberately not IDOK: when DoModal returns IDOK, the result must have come from the click
    // on the button.
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(skin.text, "深海蓝");
  // The first page was hidden when OK was clicked and is applied all the same, once.
  EXPECT_EQ(general.applied, 1);
  EXPECT_EQ(skin.applied, 1);
}

}  // namespace
