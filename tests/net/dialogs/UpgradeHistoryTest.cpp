/*
 * Checks how CDlgUpdate::ShowHistory reads Update.txt from the program folder, shows it and
 * reports its absence. The fixture points that folder at a temporary directory, and a test writes
 * the bytes it needs before asking for the window. ShowHistory returns 1 when there is text to
 * show and 0 when there is none; its second argument decides whether a failure is told to the
 * user.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <fstream>

#include "net/dialogs/DlgUpdate.h"
#include "platform/sys/Folders.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/support/TestEnvironment.h"

namespace {

using quotarium::test::TempDir;

class UpgradeHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramFolder(program.str() + "/"); }
  void Write(const std::string& bytes) {
    std::ofstream(program.path() / "Update.txt", std::ios::binary) << bytes;
  }
  TempDir program;
};

TEST_F(UpgradeHistoryTest, MissingOrEmptyFileIsReportedFromTheMenuOnly) {
  // The first pass has no file at all, the second an empty one; both must act alike.
  for (bool create : {false, true}) {
    if (create) Write("");
    CDlgUpdate dialog;
    CScriptedUiRunner runner;
    std::string shown;
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      shown = static_cast<CMessageBox&>(w).GetText();
      return IDOK;
    });
    EXPECT_EQ(dialog.ShowHistory(nullptr, false), 0);
    EXPECT_EQ(runner.ModalCount(), 0);
    EXPECT_EQ(dialog.ShowHistory(nullptr, true), 0);
    EXPECT_EQ(shown, "找不到升级历程文件！");
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  }
}

TEST_F(UpgradeHistoryTest, GbkTextEndsAtZeroByteAndRereadsOnEveryShowing) {
  // The length is given because a plain literal would stop at the zero byte: 8 bytes of first
  // line, 2 of line break, 6 of "second", 1 zero and 6 of "hidden" make 23.
  Write(std::string("\xc9\xfd\xbc\xb6 1.2\r\nsecond\0hidden", 23));  // "升级 1.2"
  CDlgUpdate dialog;
  ASSERT_EQ(dialog.ShowHistory(nullptr, false), 1);
  EXPECT_EQ(dialog.HistoryText(), "升级 1.2\r\nsecond");
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_EQ(dialog.TextCtrl().GetPlainText(), "升级 1.2\nsecond");
  long start = -1, end = -1;
  dialog.TextCtrl().GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  Write("v2");
  dialog.ShowWindow(SW_HIDE);
  ASSERT_EQ(dialog.ShowHistory(nullptr, false), 1);
  EXPECT_EQ(dialog.TextCtrl().GetPlainText(), "v2");
}

TEST_F(UpgradeHistoryTest, TextAreaFollowsTheWindowSize) {
  Write("x");
  CDlgUpdate dialog;
  ASSERT_EQ(dialog.ShowHistory(nullptr, false), 1);
  QApplication::processEvents();
  CRect client, before, after;
  dialog.GetClientRect(&client);
  dialog.TextCtrl().GetWindowRect(&before);
  CRect window;
  dialog.GetWindowRect(&window);
  dialog.MoveWindow(window.left, window.top, window.Width() + 100, window.Height() + 40);
  QApplication::processEvents();
  dialog.TextCtrl().GetWindowRect(&after);
  EXPECT_EQ(after.Width(), before.Width() + 100);
  EXPECT_EQ(after.Height(), before.Height() + 40);
  // The left margin must not move, so the extra width goes to the right.
  EXPECT_EQ(after.left - window.left, before.left - window.left);
}

}  // namespace
