/*
 * Checks the hook that skins dialogs, buttons and edits as they are created, using theme files and
 * bitmaps the fixture writes. Each hook test starts with theme a installed, creates real windows,
 * and looks at the skinner attached to them, at their geometry and at painted pixels; mouse input
 * goes through QTest to the Qt widgets underneath. A window is skinned at creation or not at all,
 * so the order of installing the hook and creating the window matters. The last tests check colour
 * parsing and the bitmap helpers without the hook.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QTest>

#include <fstream>
#include <map>

#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/hook/SubclassButton.h"
#include "skin/hook/SubclassDialog.h"
#include "skin/hook/ThemeFile.h"
#include "skin/hook/WindowSkinHook.h"
#include "tests/skin/hook/ThemeFixture.h"

namespace {

constexpr UINT kCheck3 = 1001;
constexpr UINT kCheck2 = 1002;
constexpr UINT kBlank = 1003;
constexpr UINT kOwnerDrawn = 1004;
constexpr UINT kEdit = 1005;

// A dialog with one control for each case the hook tells apart. The handlers record what reaches
// them, so a test can see whether input passed through the skinner.
class SkinnedDialog : public CDialog {
 public:
  explicit SkinnedDialog(DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU) {
    m_dialogStyle = style;
    Layout()
        .Caption("设置")
        .Size(200, 100)
        .Button(kCheck3, "三态", CDialogLayout::At(10, 10, 60, 10), BS_AUTO3STATE, &check3)
        .Button(kCheck2, "两态", CDialogLayout::At(10, 24, 60, 10), BS_AUTOCHECKBOX, &check2)
        .Button(kBlank, "", CDialogLayout::At(10, 38, 60, 14), 0, &blank)
        .Button(kOwnerDrawn, "画", CDialogLayout::At(80, 38, 60, 14), BS_OWNERDRAW)
        .Edit(kEdit, CDialogLayout::At(80, 10, 60, 12), WS_BORDER)
        .Button(IDOK, "确定", CDialogLayout::At(80, 70, 50, 14), 0, &ok);
  }
  // Counts the click and still passes the command on, so the base class handles it as usual.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kCheck2 || LOWORD(wParam) == kCheck3))
      clicks[LOWORD(wParam)]++;
    return CDialog::OnCommand(wParam, lParam);
  }
  // Replaces the closing with a count, so the window survives a close and the test can go on using
  // it.
  void OnCancel() override { ++cancels; }
  void OnLButtonDown(UINT, CPoint point) override { pressedAt = point; }
  CPoint pressedAt{-1, -1};
  void OnOK() override {}
  CButton check3, check2, blank, ok;
  std::map<UINT, int> clicks;
  int cancels = 0;
};

bool Skinned(CWnd* wnd) { return CSubclassWnd::FirstOf(wnd->m_hWnd) != nullptr; }

// The cast is unchecked: it holds only for a window whose first skinner is a dialog's, and gives
// null when the window has none.
CSubclassDialog* DialogSkinner(CWnd& wnd) { return static_cast<CSubclassDialog*>(CSubclassWnd::FirstOf(wnd.m_hWnd)); }

class SkinHookTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallSkinHook(themes.Theme("a")); }
  // Some tests remove the hook themselves, so this call may find it already gone.
  void TearDown() override { RemoveSkinHook(); }
  ThemeFixture themes;
};

TEST_F(SkinHookTest, SkinsCaptionedDialogsTextButtonsAndEditsOnly) {
  SkinnedDialog dialog;
  ASSERT_TRUE(dialog.Create(0));
  EXPECT_TRUE(Skinned(&dialog));
  EXPECT_TRUE(Skinned(&dialog.check3));
  EXPECT_TRUE(Skinned(dialog.GetDlgItem(kEdit)));
  // A button made without a text stays as it is, also when it gets one; owner-drawn ones keep theirs.
  dialog.blank.SetWindowText("后来");
  EXPECT_FALSE(Skinned(&dialog.blank));
  EXPECT_FALSE(Skinned(dialog.GetDlgItem(kOwnerDrawn)));

  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together. Either bit alone must not count as a
  // caption, so a plain test for a nonzero result would skin too much.
  for (DWORD bits : {DWORD{0}, WS_BORDER, WS_DLGFRAME}) {
    SkinnedDialog bare(WS_POPUP | bits);
    ASSERT_TRUE(bare.Create(0));
    EXPECT_FALSE(Skinned(&bare)) << bits;
  }

  // The message box lays itself out, so this also shows that its size allows for the borders the
  // skin adds.
  CScriptedUiRunner runner;
  bool boxSkinned = false;
  runner.OnNextModal([&](CWnd& box) {
    boxSkinned = Skinned(&box);
    // Its client area holds its buttons whole.
    CRect client, ok;
    box.GetClientRect(&client);
    box.GetDlgItem(IDOK)->GetWindowRect(&ok);
    box.ScreenToClient(&ok);
    EXPECT_LE(ok.bottom, client.bottom);
    // 28 is the top margin of 24 plus the bottom margin of 4.
    EXPECT_EQ(box.GetWidget()->height(), client.Height() + 28);
    return IDOK;
  });
  CMessageBox box(nullptr, "已保存", "提示", MB_OK);
  box.DoModal();
  EXPECT_TRUE(boxSkinned);
}

TEST_F(SkinHookTest, InsetsTheClientAreaByTheBorderMetrics) {
  SkinnedDialog plain;
  // The hook acts when a window is created, so it has to be off while the plain dialog is made and
  // on again before the skinned one.
  RemoveSkinHook();
  ASSERT_TRUE(plain.Create(0));
  InstallSkinHook(themes.Theme("a"));
  SkinnedDialog dialog;
  ASSERT_TRUE(dialog.Create(0));
  CRect before, after;
  plain.GetClientRect(&before);
  dialog.GetClientRect(&after);
  EXPECT_EQ(after, before);
  // The rectangle holds four margins, not a position: left 4, top 24, right 5, bottom 4.
  EXPECT_EQ(DialogSkinner(dialog)->Margins(), CRect(4, 24, 5, 4));
  // The client area keeps its size and the window grows around it, by 4 + 5 = 9 in width and 24 +
  // 4 = 28 in height.
  EXPECT_EQ(dialog.GetWidget()->width(), before.Width() + 9);
  EXPECT_EQ(dialog.GetWidget()->height(), before.Height() + 28);
  // A child sits where the layout put it, counted from the client area.
  CRect okPlain, okSkinned;
  plain.ok.GetWindowRect(&okPlain);
  plain.ScreenToClient(&okPlain);
  dialog.ok.GetWindowRect(&okSkinned);
  dialog.ScreenToClient(&okSkinned);
  EXPECT_EQ(okSkinned, okPlain);
  // Qt counts a child's position from the outer window, so the same button lies 4 to the right and
  // 24 down in the widget's own coordinates.
  EXPECT_EQ(dialog.ok.GetWidget()->pos(), QPoint(okPlain.left + 4, okPlain.top + 24));
  // Mouse messages count from the client area too.
  dialog.ShowWindow(SW_SHOW);
  // The click is given in window coordinates, (34, 26); with the left and top margins taken off,
  // the handler has to see (30, 2).
  QTest::mouseClick(dialog.GetWidget(), Qt::LeftButton, {}, QPoint(4 + 30, 24 + 2));
  EXPECT_EQ(dialog.pressedAt, CPoint(30, 2));
  // The window lost the desktop's caption.
  EXPECT_NE(dialog.GetStyle() & WS_CAPTION, WS_CAPTION);
  // Without this flag the desktop would draw its own frame around the skinned one.
  EXPECT_TRUE(dialog.GetWidget()->windowFlags() & Qt::FramelessWindowHint);
}

// The window's shape: the caption and the bottom border keep only their solid pixels (each theme
// bitmap has one transparent pixel at its top-left), the sides and the client area stay whole.
TEST_F(SkinHookTest, TheShapeLeavesOutTheTransparentPixelsOfCaptionAndBottomBorder) {
  SkinnedDialog dialog;
  ASSERT_TRUE(dialog.Create(0));
  dialog.ShowWindow(SW_SHOW);
  QWidget* w = dialog.GetWidget();
  const QRegion shape = w->mask();
  const int h = w->height();
  EXPECT_FALSE(shape.contains(QPoint(0, 0)));
  EXPECT_TRUE(shape.contains(QPoint(1, 0)));
  // The bottom border is 4 pixels high, so its bitmap starts at h - 4, and its transparent
  // top-left pixel lies there rather than at the window's corner.
  EXPECT_FALSE(shape.contains(QPoint(0, h - 4)));
  EXPECT_TRUE(shape.contains(QPoint(1, h - 4)));
  EXPECT_TRUE(shape.contains(QPoint(2, h - 1)));
  EXPECT_TRUE(shape.contains(QPoint(0, h - 6)));  // the left border above the bottom one
  EXPECT_TRUE(shape.contains(QPoint(w->width() / 2, h / 2)));
}

TEST_F(SkinHookTest, ABoxWithoutItsPartnerShowsThePartnerUnavailable) {
  struct Case {
    DWORD boxes;
    UINT unavailable;
  } cases[] = {{WS_MINIMIZEBOX, HTMAXBUTTON}, {WS_MAXIMIZEBOX, HTMINBUTTON}, {WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0}};
  for (const Case& c : cases) {
    SkinnedDialog dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | c.boxes);
    ASSERT_TRUE(dialog.Create(0));
    CSubclassDialog* skinner = DialogSkinner(dialog);
    EXPECT_EQ(skinner->UnavailableButton(), c.unavailable) << c.boxes;
    // State 3 is the unavailable one, and 0 below is a button at rest. With both boxes present
    // there is no unavailable button to ask about.
    if (c.unavailable != 0) EXPECT_EQ(skinner->ButtonState(c.unavailable), 3);
    EXPECT_EQ(skinner->ButtonState(HTCLOSE), 0);
  }
}

// A dialog whose system menu has its close item grayed shows its close button unavailable, and
// neither the button nor SC_CLOSE closes it; a right click on the caption opens that menu with
// its items by the window's state.
TEST_F(SkinHookTest, AGrayedCloseItemShowsCloseUnavailableAndTheCaptionOpensTheSystemMenu) {
  SkinnedDialog dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  ASSERT_TRUE(dialog.Create(0));
  dialog.ShowWindow(SW_SHOW);
  CSubclassDialog* skinner = DialogSkinner(dialog);
  EXPECT_EQ(skinner->ButtonState(HTCLOSE), 0);
  // Nothing tells the skinner about this change, yet the next ButtonState has to show it, so the
  // state is taken from the menu and not remembered from creation.
  dialog.GetSystemMenu(FALSE)->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_FALSE(skinner->CloseEnabled());
  EXPECT_EQ(skinner->ButtonState(HTCLOSE), 3);
  QWidget* w = dialog.GetWidget();
  const QPoint close(w->width() - 10, 8);
  ASSERT_EQ(skinner->HitTest(close), HTCLOSE);
  // Two ways to close are tried, the button and the system command. Both would end in OnCancel, so
  // a count of zero covers the two.
  QTest::mouseClick(w, Qt::LeftButton, {}, close);
  dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(dialog.cancels, 0);
  EXPECT_TRUE(dialog.IsWindowVisible());

  CScriptedUiRunner runner;
  std::map<UINT, bool> enabled;
  // The states are read while the menu is open, and the returned id stands for the item the user
  // picks.
  runner.OnNextMenu([&](CMenu& menu) -> UINT {
    for (UINT id : {SC_RESTORE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE})
      enabled[id] = (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) == 0;
    return SC_MINIMIZE;
  });
  QTest::mouseClick(w, Qt::RightButton, {}, QPoint(60, 12));
  EXPECT_EQ(runner.MenuCount(), 1);
  // Restore is grayed because the window is neither minimised nor maximised, maximise because the
  // dialog has no such box, and close because the test grayed it.
  EXPECT_EQ(enabled, (std::map<UINT, bool>{{SC_RESTORE, false}, {SC_MOVE, true}, {SC_MINIMIZE, true},
                                            {SC_MAXIMIZE, false}, {SC_CLOSE, false}}));
  // The minimised state may arrive only after the window system has answered, so it is waited for
  // instead of checked at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->isMinimized(); }, 60000));
  // TRUE puts the system menu back to its default, which brings back the enabled close item.
  dialog.GetSystemMenu(TRUE);
  EXPECT_TRUE(skinner->CloseEnabled());
}

TEST_F(SkinHookTest, ACaptionButtonFiresOnlyWhenReleasedOverTheButtonPressed) {
  SkinnedDialog dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  ASSERT_TRUE(dialog.Create(0));
  dialog.ShowWindow(SW_SHOW);
  QWidget* w = dialog.GetWidget();
  CSubclassDialog* skinner = DialogSkinner(dialog);
  // Buttons 16 wide from 2 pixels before the right edge: close, maximize, minimize.
  const QPoint close(w->width() - 10, 8), minimize(w->width() - 42, 8), caption(60, 12);
  EXPECT_EQ(skinner->HitTest(close), HTCLOSE);
  EXPECT_EQ(skinner->HitTest(minimize), HTMINBUTTON);
  EXPECT_EQ(skinner->HitTest(caption), HTCAPTION);
  EXPECT_EQ(skinner->HitTest(QPoint(20, 40)), HTCLIENT);

  // Pressed on close and released on minimize: neither may act, neither the button pressed nor the
  // one under the pointer at the end.
  QTest::mousePress(w, Qt::LeftButton, {}, close);
  QTest::mouseMove(w, minimize);
  QTest::mouseRelease(w, Qt::LeftButton, {}, minimize);
  EXPECT_EQ(dialog.cancels, 0);
  EXPECT_FALSE(w->isMinimized());
  QTest::mousePress(w, Qt::LeftButton, {}, close);
  QTest::mouseRelease(w, Qt::LeftButton, {}, close);
  EXPECT_EQ(dialog.cancels, 1);
}

TEST_F(SkinHookTest, CheckBoxesCycleAsTheirStatesSay) {
  SkinnedDialog dialog;
  ASSERT_TRUE(dialog.Create(0));
  dialog.ShowWindow(SW_SHOW);
  const int expected3[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED};
  for (int state : expected3) {
    QTest::mouseClick(dialog.check3.GetWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialog.check3.GetCheck(), state);
  }
  // The three-state box changed three times without a BN_CLICKED reaching the dialog, whereas the
  // two-state box below reports each click.
  EXPECT_EQ(dialog.clicks[kCheck3], 0);
  for (int click = 1; click <= 2; ++click) {
    QTest::mouseClick(dialog.check2.GetWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    // The box starts unchecked, so odd clicks leave it checked and even ones unchecked.
    EXPECT_EQ(dialog.check2.GetCheck(), click % 2);
    EXPECT_EQ(dialog.clicks[kCheck2], click);
  }
  // Released outside the face: nothing changes.
  QTest::mousePress(dialog.check2.GetWidget(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(dialog.check2.GetWidget(), Qt::LeftButton, {}, QPoint(-20, 5));
  EXPECT_EQ(dialog.clicks[kCheck2], 2);
}

// A skinned button draws an & of its text as the mark of its mnemonic, as the system's buttons
// do: "是(&Y)" shows as 是(Y) with the Y underlined, "&&" as one &.
TEST_F(SkinHookTest, AButtonTextsAmpersandMarksItsMnemonic) {
  class Buttons : public CDialog {
   public:
    Buttons() {
      Layout()
          .Caption("提示")
          .Size(200, 80)
          .Button(1, "是(&Y)", CDialogLayout::At(10, 10, 50, 14), 0, &marked)
          .Button(2, "是(Y)", CDialogLayout::At(10, 30, 50, 14), 0, &plain)
          .Button(3, "A&&B", CDialogLayout::At(80, 10, 50, 14), 0, &doubled);
    }
    CButton marked, plain, doubled;
  } dialog;
  ASSERT_TRUE(dialog.Create(0));
  dialog.ShowWindow(SW_SHOW);
  ASSERT_TRUE(Skinned(&dialog.marked));
  // The columns of a button's face that hold text: those whose pixels differ from the face's
  // middle row's first pixel somewhere between the top and bottom thirds.
  auto inkWidth = [](CButton& button) {
    // Grabs the button as painted, so the text is measured after the skinner has drawn it. Four
    // columns at each side are left out to keep the border from counting as text.
    const QImage image = button.GetWidget()->grab().toImage();
    const QRgb face = image.pixel(4, image.height() / 2);
    // The start values lie outside the image on the opposite sides, so the first text pixel found
    // sets both ends. A face without text gives a negative width.
    int left = image.width(), right = -1;
    for (int x = 4; x < image.width() - 4; ++x)
      for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
        if (image.pixel(x, y) != face) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return right - left;
  };
  // Were the & drawn, the marked text would be wider by a whole character; the underline lies
  // below the Y and adds no width worth a pixel more.
  EXPECT_LE(std::abs(inkWidth(dialog.marked) - inkWidth(dialog.plain)), 1);
  const QFontMetrics metrics(dialog.doubled.GetWidget()->font());
  // An advance includes the space around the letters and the columns found do not, so a few pixels
  // of difference are allowed, far less than a second & would take.
  EXPECT_LE(std::abs(inkWidth(dialog.doubled) - metrics.horizontalAdvance("A&B")), 3);
}

TEST_F(SkinHookTest, ANewThemeRecoloursOpenCaptionsAndKeepsMetricsAndButtons) {
  SkinnedDialog dialog;
  ASSERT_TRUE(dialog.Create(0));
  dialog.ShowWindow(SW_SHOW);
  CSubclassDialog* skinner = DialogSkinner(dialog);
  auto* button = static_cast<CSubclassButton*>(CSubclassWnd::FirstOf(dialog.ok.m_hWnd));
  // Kept from before the switch, to show that an open button does not take the new theme's face.
  const QImage face = button->PaintFace();
  const QRgb before = skinner->PaintCaption(false).pixel(20, 2);
  EXPECT_EQ(before, ThemeFixture::FrameColor(1, 0).rgb());

  ApplySkinTheme(themes.Theme("b"));
  EXPECT_EQ(skinner->PaintCaption(false).pixel(20, 2), ThemeFixture::FrameColor(2, 0).rgb());
  // Theme b has a caption 30 high, as the later dialog shows. The open one keeps 24, since its
  // window and children were placed by the old margins.
  EXPECT_EQ(skinner->Margins(), CRect(4, 24, 5, 4));
  EXPECT_EQ(button->PaintFace(), face);
  // A dialog made now takes the new theme whole.
  SkinnedDialog later;
  ASSERT_TRUE(later.Create(0));
  EXPECT_EQ(DialogSkinner(later)->Margins(), CRect(4, 30, 5, 4));
}

// In pack mode every skin's theme file lies at the same place: a switch writes the next skin's
// bitmaps over the last one's, and an open dialog takes them, not the ones decoded before.
TEST_F(SkinHookTest, ThemeBitmapsWrittenAgainInTheSamePlaceAreDecodedAgain) {
  SkinnedDialog dialog;
  ASSERT_TRUE(dialog.Create(0));
  dialog.ShowWindow(SW_SHOW);
  CSubclassDialog* skinner = DialogSkinner(dialog);
  EXPECT_EQ(skinner->PaintCaption(false).pixel(20, 2), ThemeFixture::FrameColor(1, 0).rgb());
  const auto top = themes.Folder("a") / "Top.png";
  const auto before = std::filesystem::last_write_time(top);
  ThemeFixture::Bitmap(top, 40, 2, 24, 2);
  // The time is moved on by hand, because two writes in quick succession can get the same time
  // stamp and the file would then look unchanged.
  std::filesystem::last_write_time(top, before + std::chrono::seconds(2));
  // The path is the same as before, so the theme's name alone cannot tell that the bitmaps need
  // decoding again.
  ApplySkinTheme(themes.Theme("a"));
  EXPECT_EQ(skinner->PaintCaption(false).pixel(20, 2), ThemeFixture::FrameColor(2, 0).rgb());
}

TEST_F(SkinHookTest, RemovingTheHookGivesWindowsBackAndSkinsNothingNew) {
  SkinnedDialog dialog;
  ASSERT_TRUE(dialog.Create(0));
  CRect client;
  dialog.GetClientRect(&client);
  RemoveSkinHook();
  EXPECT_EQ(SkinnerCount(), 0);
  EXPECT_FALSE(Skinned(&dialog));
  // The caption bits taken away when the window was skinned have to come back.
  EXPECT_EQ(dialog.GetStyle() & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(dialog.GetNonClientMargins(), CRect(0, 0, 0, 0));
  // The margins go and the window shrinks to the client area, which keeps its size, so the
  // controls stay where they were.
  EXPECT_EQ(dialog.GetWidget()->size(), QSize(client.Width(), client.Height()));
  SkinnedDialog later;
  ASSERT_TRUE(later.Create(0));
  EXPECT_FALSE(Skinned(&later));
  EXPECT_FALSE(Skinned(&later.ok));
}

TEST_F(SkinHookTest, SkinnersGoWithTheirWindowsAndShareBitmapsKeptWithTheHook) {
  // Taken after the hook is installed, so the counts below are differences and do not depend on
  // what was loaded earlier.
  const int skinners = SkinnerCount(), bitmaps = LiveThemeBitmapCount();
  for (int i = 0; i < 1000; ++i) {
    SkinnedDialog dialog;
    ASSERT_TRUE(dialog.Create(0));
    // Dialog (9 bitmaps), push buttons, check boxes: one decoded copy of each file, read once.
    if (i == 0) EXPECT_EQ(LiveThemeBitmapCount(), bitmaps + 11);
    dialog.DestroyWindow();
    // No event loop runs here, so deletions posted with deleteLater have to be delivered by hand;
    // otherwise the widgets would pile up over the rounds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(SkinnerCount(), skinners);
  // Still 11 after a thousand dialogs: 9 for the dialog, one for push buttons and one for check
  // boxes. They outlive the windows, because the next dialog uses them again.
  EXPECT_EQ(LiveThemeBitmapCount(), bitmaps + 11);
  // Another theme lets the first one's bitmaps go; removing the hook frees the rest.
  ApplySkinTheme(themes.Theme("b"));
  // The switch drops the old bitmaps and decodes none of the new ones; those are read when the
  // next window needs them.
  EXPECT_EQ(LiveThemeBitmapCount(), bitmaps);
  SkinnedDialog dialog;
  ASSERT_TRUE(dialog.Create(0));
  EXPECT_GT(LiveThemeBitmapCount(), bitmaps);
  dialog.DestroyWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  RemoveSkinHook();
  EXPECT_EQ(LiveThemeBitmapCount(), bitmaps);
}

TEST_F(SkinHookTest, DamagedBitmapsLeaveTheSkinnerUnloaded) {
  const auto folder = themes.Folder("a");
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"not an image", "hello"},
      {"truncated", [&] {
         // This runs while the array is being filled, before the loop overwrites Top.png, so it
         // reads a good image and keeps the first third of it.
         std::ifstream in(folder / "Top.png", std::ios::binary);
         std::string all((std::istreambuf_iterator<char>(in)), {});
         return all.substr(0, all.size() / 3);
       }()},
  };
  for (const Case& c : cases) {
    // Top.png belongs to the dialog and Push.png to the push buttons. The check box's bitmap stays
    // good, so it is still skinned: a bad file costs only the windows that use it.
    for (const char* file : {"Top.png", "Push.png"}) std::ofstream(folder / file, std::ios::binary) << c.bytes;
    // A pack written again is read at the next switch to it.
    ApplySkinTheme(themes.Theme("a"));
    SkinnedDialog dialog;
    ASSERT_TRUE(dialog.Create(0));
    EXPECT_FALSE(Skinned(&dialog)) << c.name;
    EXPECT_FALSE(Skinned(&dialog.ok)) << c.name;
    EXPECT_TRUE(Skinned(&dialog.check3)) << c.name;
    // A dialog whose skinner did not load has to keep its normal caption, or it would be left with
    // none at all.
    EXPECT_EQ(dialog.GetStyle() & WS_CAPTION, WS_CAPTION);
  }
  // Bitmaps shorter than their frames load but draw nothing of a frame.
  ThemeFixture::Bitmap(folder / "Push.png", 20, 1, 3, 1);
  ApplySkinTheme(themes.Theme("a"));
  CSubclassButton push(kSkinPushButton);
  ASSERT_TRUE(push.LoadTheme(themes.Theme("a")));
  ThemeFixture::Bitmap(folder / "Top.png", 40, 1, 1, 1);
  ApplySkinTheme(themes.Theme("a"));
  CSubclassDialog frame;
  // Unlike the push button above, the dialog's skinner refuses its rewritten bitmap.
  EXPECT_FALSE(frame.LoadTheme(themes.Theme("a")));
}

TEST(ThemeColor, ThreeNumbersOrTheDefault) {
  constexpr COLORREF kDefault = RGB(9, 8, 7);
  struct Case {
    std::string value;
    COLORREF expected;
  } cases[] = {
      {"12 34 56", RGB(12, 34, 56)},
      {" 1\t2\r\n3 ", RGB(1, 2, 3)},
      {"256 257 -1", RGB(0, 1, 255)},  // each keeps its low 8 bits
      {"", kDefault},
      {"red green blue", kDefault},
      {"12 \xd6\xd0 34", kDefault},  // a two-byte character between numbers
      {"12 34", kDefault},
      {std::string(1000, '7'), kDefault},
      {"1 2 3" + std::string(1000, ' ') + "4", RGB(1, 2, 3)},
  };
  // Only the first three numbers count, so a digit after a thousand spaces changes nothing, while
  // fewer than three or any other text gives the default. The message shows just the first 20
  // characters to keep the long cases readable.
  for (const Case& c : cases) EXPECT_EQ(ParseThemeColor(c.value, kDefault), c.expected) << c.value.substr(0, 20);

  ThemeFixture themes;
  EXPECT_EQ(ReadThemeColor("Colours", "3DFace", themes.Theme("a"), kDefault), RGB(40, 40, 40));
  // A key the theme file does not have falls back to the caller's colour.
  EXPECT_EQ(ReadThemeColor("Colours", "Window", themes.Theme("a"), kDefault), kDefault);
}

TEST(ThemeBitmaps, RegionAndTransparentCopyLeaveTheKeyColourOut) {
  // Row 0 is key, red, red, key and row 1 is key, key, key, blue. The region therefore is a run of
  // two pixels at (1, 0) and a single one at (3, 1).
  QImage bitmap(4, 2, QImage::Format_RGB32);
  bitmap.fill(QColor(255, 0, 255));
  bitmap.setPixelColor(1, 0, Qt::red);
  bitmap.setPixelColor(2, 0, Qt::red);
  bitmap.setPixelColor(3, 1, Qt::blue);
  CRgn region;
  BitmapToRegion(bitmap, RGB(255, 0, 255), &region);
  EXPECT_EQ(region.GetQRegion(), QRegion(1, 0, 2, 1) + QRegion(3, 1, 1, 1));

  QImage target(4, 2, QImage::Format_RGB32);
  target.fill(Qt::white);
  {
    // The painter lives in its own block so that it has finished with the image before the pixels
    // are read.
    QPainter p(&target);
    DrawTransparentBitmap(p, 0, 0, 4, 2, bitmap, 0, 0, RGB(255, 0, 255));
  }
  // The white background shows through where the bitmap has the key colour, so that pixel was
  // skipped and not copied.
  EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(target.pixelColor(1, 0), QColor(Qt::red));
  EXPECT_EQ(target.pixelColor(3, 1), QColor(Qt::blue));
}

}  // namespace
