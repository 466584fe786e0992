// The panels' layout dialogs as the shell installs them: a panel's gaps, a tab panel's buttons and
// an X-page title's texts, each opened from the panel's own menu command.
#include <gtest/gtest.h>

#include <QComboBox>

#include "app/settings/dialogs/DlgAdjuestWnd.h"
#include "app/settings/dialogs/DlgSetTab.h"
#include "app/settings/dialogs/DlgSetXTitle.h"
#include "app/settings/dialogs/ShellPanelDialogs.h"
#include "panels/base/BlockWnd.h"
#include "panels/tabbar/BlockTab.h"
#include "panels/title/BlockXTitle.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/Button.h"
#include "tests/app/AppFixture.h"

namespace {

// The three setters keep a pointer to the fixture's own dialogs object, so TearDown must take the
// pointers back before that member is destroyed. TearDown also checks the runner's failures, so a
// test here need not do it itself.
class PanelLayoutDialogsTest : public ::testing::Test, public AppFixture {
 protected:
  void SetUp() override {
    SetPanelLayoutDialog(&dialogs);
    SetTabDialog(&dialogs);
    SetXTitleDialog(&dialogs);
  }
  void TearDown() override {
    SetPanelLayoutDialog(nullptr);
    SetTabDialog(nullptr);
    SetXTitleDialog(nullptr);
    EXPECT_TRUE(runner.Failures().empty());
  }
  // Sends the command that a click on OK sends, so the dialog runs its own OK handling and sets
  // its own result. Scripts that call this return -1 afterwards, which leaves that result
  // standing.
  static void Ok(CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
  static std::string StateText(CDialog& d) {
    return qobject_cast<QComboBox*>(d.GetDlgItem(CDlgSetTab::kState)->GetWidget())->currentText().toStdString();
  }
  // Sets the edit text instead of picking an entry, so a text that is in no list can be entered as
  // well. Qt ignores setEditText on a combo box that is not editable.
  static void TypeState(CDialog& d, const std::string& text) {
    qobject_cast<QComboBox*>(d.GetDlgItem(CDlgSetTab::kState)->GetWidget())->setEditText(QString::fromStdString(text));
  }

  CShellPanelDialogs dialogs;
  CScriptedUiRunner runner;
};

TEST_F(PanelLayoutDialogsTest, WindowSpacingEditsTheFourGapsInTheirOrderOnlyOnOk) {
  CBlockWnd panel(nullptr);
  panel.m_margins[0] = 1;
  panel.m_margins[1] = 2;
  panel.m_margins[2] = 3;
  panel.m_margins[3] = 4;
  std::vector<std::string> shown;
  // The script must be queued before the menu command, because OnMenuCommand opens the modal
  // dialog and returns only when it has ended.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = dynamic_cast<CDlgAdjuestWnd&>(w);
    EXPECT_EQ(d.GetWindowText(), "调整窗口位置");
    // The fields are read in the order of m_margins: left is 0, right 1, top 2, bottom 3. The four
    // start values differ, so two swapped fields would show up in the comparison.
    for (UINT id : {CDlgAdjuestWnd::kLeft, CDlgAdjuestWnd::kRight, CDlgAdjuestWnd::kTop, CDlgAdjuestWnd::kBottom})
      shown.push_back(d.GetDlgItemText(static_cast<int>(id)));
    d.SetDlgItemText(CDlgAdjuestWnd::kLeft, "12");
    d.SetDlgItemText(CDlgAdjuestWnd::kRight, "0");
    d.SetDlgItemText(CDlgAdjuestWnd::kTop, "7");
    d.SetDlgItemText(CDlgAdjuestWnd::kBottom, "25");
    Ok(d);
    return -1;
  });
  panel.OnMenuCommand(57100, 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(std::vector<int>(panel.m_margins, panel.m_margins + 4), (std::vector<int>{12, 0, 7, 25}));

  // The second run types 99 and cancels; the panel must keep the 12 that the first run stored.
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    dynamic_cast<CDialog&>(w).SetDlgItemText(CDlgAdjuestWnd::kLeft, "99");
    return IDCANCEL;
  });
  panel.OnMenuCommand(57100, 0);
  EXPECT_EQ(panel.m_margins[0], 12);
}

TEST_F(PanelLayoutDialogsTest, ANewTabStartsSelectedAndTheStateTextDecidesTheSelectedBit) {
  CBlockTab bar(nullptr);
  // The script leaves the state text alone, so the selected bit checked at the end comes from the
  // initial flags of -1, in which each bit is set.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = dynamic_cast<CDlgSetTab&>(w);
    EXPECT_EQ(d.GetWindowText(), "添加tab按钮");
    EXPECT_EQ(StateText(d), "选中");  // the new button's flags are -1
    EXPECT_EQ(d.GetDlgItemText(CDlgSetTab::kPageId), "-1");
    d.SetDlgItemText(CDlgSetTab::kLevel, "0");
    d.SetDlgItemText(CDlgSetTab::kTitle, "日线");
    d.SetDlgItemText(CDlgSetTab::kPageId, "455");
    Ok(d);
    return -1;
  });
  bar.OnMenuCommand(58103, 0);
  // Stops the test here if no tab was added, since the lines below index the first one.
  ASSERT_EQ(bar.PageTabs().size(), 1u);
  EXPECT_EQ(bar.PageTabs()[0]->caption, "日线");
  EXPECT_EQ(bar.PageTabs()[0]->pageId, 455);
  EXPECT_NE(bar.PageTabs()[0]->state & CTabItem::kSelected, 0);

  // 未选中 clears the bit, a typed other text leaves it, 选中 sets it; other flag bits stay.
  const struct {
    int flags;
    const char* shown;
    const char* typed;
    // The selected bit has the value 2: flags 3 show 选中 and flags 1 show 未选中. Entering 选中 over
    // flags 1 gives 1 | 2 = 3, while 半选 matches neither text and leaves 3 as 3 and 1 as 1.
    int expected;
  } cases[] = {
      {-1, "选中", "未选中", -1 & ~CDlgSetTab::kSelectedFlag},
      {3, "选中", "半选", 3},
      {1, "未选中", "半选", 1},
      {1, "未选中", "选中", 3},
  };
  for (const auto& c : cases) {
    CTabDialogData data;
    data.state = c.flags;
    std::string shown;
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      auto& d = dynamic_cast<CDialog&>(w);
      shown = StateText(d);
      TypeState(d, c.typed);
      Ok(d);
      return -1;
    });
    // EditTab is called directly so that each case can start from its own flags, which the bar's
    // command for a new tab would set to -1.
    ASSERT_TRUE(dialogs.EditTab(nullptr, data, false)) << c.typed;
    EXPECT_EQ(shown, c.shown) << c.flags;
    EXPECT_EQ(data.state, c.expected) << c.typed;
  }
}

// With true as the last argument EditTab lets the user change the left gap and nothing else. The
// dialog shows the other fields disabled and must not copy them back on OK.
TEST_F(PanelLayoutDialogsTest, TheLeftGapAloneChangesOnlyTheGap) {
  CTabDialogData data{"旧", 1, 201, 7, 0, 3, 4};
  std::vector<bool> enabled;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = dynamic_cast<CDialog&>(w);
    for (UINT id : {CDlgSetTab::kLeftSpacing, CDlgSetTab::kTitle, CDlgSetTab::kLevel, CDlgSetTab::kState})
      enabled.push_back(d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled());
    d.SetDlgItemText(CDlgSetTab::kLeftSpacing, "16");
    // Setting text from code works on a disabled control too. The title and state are changed here
    // to show that the OK handling itself skips them, and not just that a user cannot reach them.
    d.SetDlgItemText(CDlgSetTab::kTitle, "新");
    TypeState(d, "选中");
    Ok(d);
    return -1;
  });
  ASSERT_TRUE(dialogs.EditTab(nullptr, data, true));
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(data.leftSpacing, 16);
  EXPECT_EQ(data.caption, "旧");
  // The state stays 0 although 选中 was entered, so the text is not turned into the selected bit in
  // this mode.
  EXPECT_EQ(data.state, 0);
  EXPECT_EQ(data.wndId, 7);

  // Through the bar's own command.
  CBlockTab bar(nullptr);
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& d = dynamic_cast<CDialog&>(w);
    d.SetDlgItemText(CDlgSetTab::kLeftSpacing, "9");
    Ok(d);
    return -1;
  });
  // Here the bar fills the dialog data itself and must take the new gap over into m_nLeftSpacing.
  bar.OnMenuCommand(58110, 0);
  EXPECT_EQ(bar.m_nLeftSpacing, 9);
}

TEST_F(PanelLayoutDialogsTest, TheTitleDialogRoundTripsBothNamesThePageAndTheCommand) {
  CBlockXTitle title(nullptr);
  title.m_strTitle1 = "沪深";
  title.m_strTitle2 = "排名";
  title.m_nLinkedPage = 701;
  title.m_nCommandId = 33008;
  std::vector<std::string> shown;
  // Each field gets a value that differs from the one shown, so a field that is not written back
  // fails its check below. The empty second name and the command 0 are valid input and must be
  // stored, not taken as unchanged.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = dynamic_cast<CDlgSetXTitle&>(w);
    EXPECT_EQ(d.GetWindowText(), "设置X版标题");
    for (UINT id : {CDlgSetXTitle::kName1, CDlgSetXTitle::kName2, CDlgSetXTitle::kLinkedPage, CDlgSetXTitle::kCommandId})
      shown.push_back(d.GetDlgItemText(static_cast<int>(id)));
    d.SetDlgItemText(CDlgSetXTitle::kName1, "综合");
    d.SetDlgItemText(CDlgSetXTitle::kName2, "");
    d.SetDlgItemText(CDlgSetXTitle::kLinkedPage, "105");
    d.SetDlgItemText(CDlgSetXTitle::kCommandId, "0");
    Ok(d);
    return -1;
  });
  title.OnMenuCommand(CBlockXTitle::kCmdSettings, 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"沪深", "排名", "701", "33008"}));
  EXPECT_EQ(title.m_strTitle1, "综合");
  EXPECT_EQ(title.m_strTitle2, "");
  EXPECT_EQ(title.m_nLinkedPage, 105);
  EXPECT_EQ(title.m_nCommandId, 0);

  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    dynamic_cast<CDialog&>(w).SetDlgItemText(CDlgSetXTitle::kName1, "丢弃");
    return IDCANCEL;
  });
  // The dialog is opened again on the values just stored; the name typed before Cancel must not
  // reach the title.
  title.OnMenuCommand(CBlockXTitle::kCmdSettings, 0);
  EXPECT_EQ(title.m_strTitle1, "综合");
}

}  // namespace
