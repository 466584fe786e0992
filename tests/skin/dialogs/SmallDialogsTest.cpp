/*
 * Drives the small dialogs through their modal loops without a user. A scripted runner is given an
 * action before DoModal, runs it inside the loop, and the test then checks the result code and the
 * members the dialog wrote back. An action that returns -1 leaves the result to the dialog, which
 * has to end itself. The progress dialog is the exception: it is modeless, so its test creates and
 * destroys it directly.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/Edit.h"
#include "skin/dialogs/DlgEditLine.h"
#include "skin/dialogs/DlgFloatEdit.h"
#include "skin/dialogs/DlgSchedule.h"
#include "skin/dialogs/DlgWait.h"

namespace {

TEST(DlgWait, CountdownText) {
  const struct {
    int remaining;
    const char* text;
  } cases[] = {{30, "等待时间: 30秒"}, {1, "等待时间: 1秒"}, {100, "等待时间: 1分0秒"}, {230, "等待时间: 2分30秒"},
               {99, "等待时间: 99秒"}};
  for (const auto& c : cases) EXPECT_EQ(CDlgWait::FormatCountdown(c.remaining), c.text) << c.remaining;
}

// Runs the dialog with the action inside its modal loop.
INT_PTR RunWait(CDlgWait& dlg, std::function<void(CDlgWait&)> action) {
  CScriptedUiRunner runner;
  // Capturing by reference works because the action runs inside DoModal, while dlg and action are
  // still alive.
  runner.OnNextModal([&](CWnd&) -> INT_PTR {
    action(dlg);
    return -1;  // the dialog answered itself
  });
  const INT_PTR result = dlg.DoModal();
  EXPECT_TRUE(runner.Failures().empty());
  return result;
}

// OnTimer is called directly, so no real time passes. After 29 ticks the text shows 1 second left,
// and the thirtieth ends the dialog with the default choice: 1 gives IDOK, 0 gives IDCANCEL.
TEST(DlgWait, AnswersWithTheDefaultAfterThirtyTicks) {
  for (int choice : {1, 0}) {
    CDlgWait dlg;
    dlg.m_question = "是否真的要清除前一天行情?";
    dlg.m_defaultChoice = choice;
    const INT_PTR result = RunWait(dlg, [](CDlgWait& d) {
      EXPECT_EQ(d.GetDlgItemText(CDlgWait::kQuestionId), "是否真的要清除前一天行情?");
      EXPECT_EQ(d.GetDlgItemText(CDlgWait::kCountdownId), "等待时间: 30秒");
      for (int i = 0; i < 29; ++i) d.OnTimer(1);
      EXPECT_EQ(d.GetDlgItemText(CDlgWait::kCountdownId), "等待时间: 1秒");
      d.OnTimer(1);
    });
    EXPECT_EQ(result, choice == 1 ? IDOK : IDCANCEL) << choice;
  }
}

// The default only decides which button has the focus at the start. When time runs out the focused
// button answers, and its choice is written back to m_defaultChoice.
TEST(DlgWait, AnswersWithTheButtonThatHasTheFocus) {
  CDlgWait dlg;
  dlg.m_defaultChoice = 1;
  EXPECT_EQ(RunWait(dlg, [](CDlgWait& d) {
              EXPECT_EQ(CWnd::GetFocus(), &d.m_btnYes);
              d.m_btnNo.SetFocus();
              for (int i = 0; i < 30; ++i) d.OnTimer(1);
            }),
            IDCANCEL);
  EXPECT_EQ(dlg.m_defaultChoice, 0);
}

// The default is No, so IDOK can only come from the key press on the Yes button; no tick is sent.
TEST(DlgWait, EnterAnswersAtOnce) {
  CDlgWait dlg;
  dlg.m_defaultChoice = 0;
  EXPECT_EQ(RunWait(dlg, [](CDlgWait& d) {
              d.m_btnYes.SetFocus();
              QTest::keyClick(d.m_btnYes.GetWidget(), Qt::Key_Return);
            }),
            IDOK);
}

TEST(DlgEditLine, ReturnsTheTypedLine) {
  CScriptedUiRunner runner;
  CDlgEditLine dlg;
  dlg.m_caption = "栏目名称";
  dlg.m_prompt = "请输入名称:";
  dlg.m_input = "旧";
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    EXPECT_EQ(w.GetWindowText(), "栏目名称");
    EXPECT_EQ(w.GetDlgItem(CDlgEditLine::kPromptId)->GetWindowText(), "请输入名称:");
    w.GetDlgItem(CDlgEditLine::kInputId)->SetWindowText("新名称");
    // OnOK carries the edit's text into m_input and ends the dialog, so the text has to be set
    // before it.
    static_cast<CDialog&>(w).OnOK();
    return -1;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_input, "新名称");
}

TEST(DlgFloatEdit, BottomLeftCornerLiesAtThePoint) {
  // With y at 5, a box taller than five pixels reaches above the screen; the corner still has to
  // lie at the point, with no shift to make the box fit.
  for (int y : {5, 400}) {
    CScriptedUiRunner runner;
    CDlgFloatEdit dlg;
    dlg.m_x = 120;
    dlg.m_y = y;
    dlg.m_text = "文字";
    runner.OnNextModal([y](CWnd& w) -> INT_PTR {
      CRect box;
      w.GetWindowRect(&box);
      EXPECT_EQ(box.left, 120);
      EXPECT_EQ(box.bottom, y);
      static_cast<CDialog&>(w).OnOK();
      return -1;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_text, "文字");
  }
}

TEST(DlgSchedule, ShowsCaptionStatusAndProgress) {
  CDlgSchedule dlg;
  dlg.m_caption = "软件升级...";
  ASSERT_TRUE(dlg.Create(nullptr));
  EXPECT_EQ(dlg.GetWindowText(), "软件升级...");
  dlg.m_progress.SetRange(0, 9);
  dlg.m_progress.SetPos(4);
  dlg.m_status.SetWindowText("软件升级...");
  EXPECT_EQ(dlg.m_progress.GetPos(), 4);
  EXPECT_TRUE(dlg.GetExStyle() & WS_EX_TOPMOST);
  dlg.DestroyWindow();
}

}  // namespace
