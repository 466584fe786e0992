#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <set>
#include <string>

#include "platform/ui/Dc.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/View.h"
#include "platform/ui/controls/Dialog.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tools/uidemo/ControlsDialog.h"
#include "tools/uidemo/DemoApp.h"

namespace {

// The centre of the frame menu's top-level item: items are laid out from x = 4, each its text
// width plus 16 wide.
QPoint MenuItemCentre(CWnd& strip, CMenu& menu, UINT index) {
  CClientDC dc(&strip);
  int x = 4;
  for (UINT i = 0;; ++i) {
    std::string text = menu.GetMenuString(i, MF_BYPOSITION);
    std::erase(text, '&');
    const int w = dc.GetTextExtent(text).cx + 16;
    if (i == index) return QPoint(x + w / 2, 10);
    x += w;
  }
}

// Answers the controls dialog: every button that opens a dialog is clicked and each of those
// dialogs is answered, then the dialog is painted whole and confirmed.
INT_PTR RunControlsDialog(CScriptedUiRunner& runner, CWnd& dlg, std::set<std::string>& seen) {
  seen.insert("controls");
  auto click = [&](UINT id, CScriptedUiRunner::ModalAction answer) {
    runner.OnNextModal(std::move(answer));
    CWnd* button = dlg.GetDlgItem(static_cast<int>(id));
    EXPECT_NE(button, nullptr) << id;
    if (button != nullptr) QTest::mouseClick(button->GetWidget(), Qt::LeftButton);
    uitest::Pump();
  };
  click(demo::kMessage, [&](CWnd& box) -> INT_PTR {
    seen.insert("message");
    QTest::mouseClick(box.GetDlgItem(IDYES)->GetWidget(), Qt::LeftButton);
    return -1;
  });
  for (UINT id : {demo::kOpen, demo::kSave, demo::kFolder})
    click(id, [&, id](CWnd&) -> INT_PTR {
      seen.insert("file " + std::to_string(id));
      return IDCANCEL;
    });
  // The colour chosen goes to the title's text colour.
  click(demo::kColour, [&](CWnd&) -> INT_PTR {
    seen.insert("colour");
    return IDOK;
  });
  click(demo::kSheet, [&](CWnd& sheet) -> INT_PTR {
    seen.insert("sheet");
    EXPECT_FALSE(uitest::Grab(sheet).isNull());
    return IDOK;
  });
  EXPECT_FALSE(uitest::Grab(dlg).isNull());
  return IDOK;
}

TEST(UidemoSmoke, EveryMenuPathAndDialogOfTheExampleProgramRuns) {
  CScriptedUiRunner runner;
  demo::DemoApp app;
  ASSERT_TRUE(app.InitInstance());
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  ASSERT_NE(frame, nullptr);
  const HWND frameHandle = frame->m_hWnd;
  uitest::Pump();
  std::set<std::string> seen;

  // The frame's menu: every command of every pop-up, exit last.
  CControlBar* strip = frame->GetControlBar(AFX_IDW_MENUBAR);
  CMenu* menu = frame->GetFrameMenu();
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(menu, nullptr);
  int commands = 0;
  for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
    CMenu* sub = menu->GetSubMenu(static_cast<int>(i));
    ASSERT_NE(sub, nullptr);
    for (UINT k = 0; k < sub->GetMenuItemCount(); ++k) {
      const UINT id = sub->GetMenuItemID(static_cast<int>(k));
      if (id == 0 || id == static_cast<UINT>(-1) || id == demo::kCmdExit) continue;
      if (id == demo::kCmdControls) runner.OnNextModal([&](CWnd& dlg) { return RunControlsDialog(runner, dlg, seen); });
      runner.ChooseFromNextMenu(id);
      QTest::mouseClick(strip->GetWidget(), Qt::LeftButton, Qt::NoModifier, MenuItemCentre(*strip, *menu, i));
      uitest::Pump();
      ++commands;
    }
  }
  EXPECT_EQ(commands, 3);
  EXPECT_TRUE(seen.count("controls"));
  EXPECT_EQ(seen.size(), 7u);  // the controls dialog and the six it opens

  // The view's context menu, the crosshair over the chart, the accelerator and the bar's tabs.
  CView* view = frame->GetActiveFrame()->GetActiveView();
  ASSERT_NE(view, nullptr);
  QWidget* viewWidget = view->GetWidget();
  for (UINT id : {demo::kCmdRefresh, demo::kCmdCrosshair, demo::kCmdCrosshair, demo::kCmdAbout}) {
    runner.ChooseFromNextMenu(id);
    QTest::mouseClick(viewWidget, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    uitest::Pump();
  }
  for (int x = 520; x < 700; x += 30) QTest::mouseMove(viewWidget, QPoint(x, 200));
  QTest::keyClick(viewWidget, Qt::Key_F5);
  for (UINT id : {demo::kCmdHome, demo::kCmdWatch, demo::kCmdQuotes}) frame->SendMessage(WM_COMMAND, id);
  EXPECT_FALSE(uitest::Grab(*frame).isNull());

  // Exit closes the frame.
  runner.ChooseFromNextMenu(demo::kCmdExit);
  QTest::mouseClick(strip->GetWidget(), Qt::LeftButton, Qt::NoModifier, MenuItemCentre(*strip, *menu, 0));
  EXPECT_TRUE(uitest::Pump([&] { return !IsWindow(frameHandle); }));

  EXPECT_EQ(runner.MenuCount(), 3 + 4 + 1);
  EXPECT_EQ(runner.ModalCount(), 7);
  EXPECT_TRUE(runner.Failures().empty()) << (runner.Failures().empty() ? "" : runner.Failures().front());
}

}  // namespace
