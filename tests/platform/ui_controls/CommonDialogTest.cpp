/*
 * Runs the file, colour and folder dialogs without a person. Each OnNextModal call queues one
 * action, and the runner hands these out in order, one for every modal dialog that opens, nested
 * message boxes included. An action sets up the Qt dialog behind the window and returns the code
 * the dialog ends with. A refused choice opens the file dialog again and uses up the next action,
 * so the queue has to match the whole conversation.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFileDialog>

#include <filesystem>
#include <fstream>

#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The page file check: the title must read as a number of at least 1.
class PageFileDialog : public CFileDialog {
 public:
  // FALSE makes this a save dialog, and the second argument supplies the extension for names typed
  // without one.
  PageFileDialog(CWnd* parent)
      : CFileDialog(FALSE, "*.CHT", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Orvane版面设置文件 (*.CHT)|*.CHT|", parent) {}
  // A nonzero result refuses the name and keeps the dialog going. "0" gives 0 < 1 and is refused,
  // "15" passes, and a title that is no number reads as 0 and is refused as well.
  BOOL OnFileNameOK() override { return std::atol(GetFileTitle().c_str()) < 1; }
};

// Makes an action that picks a path and accepts. The path is captured by value because the action
// runs later, when the caller's temporary string is gone. The cast to a reference throws if some
// other dialog is on top.
CScriptedUiRunner::ModalAction Choose(const std::string& path) {
  return [path](CWnd& w) -> INT_PTR {
    dynamic_cast<CFileDialog&>(w).GetQFileDialog()->selectFile(QString::fromStdString(path));
    return IDOK;
  };
}

TEST(FileDialogs, FiltersAreTakenAsTheSystemWritesThem) {
  // The input holds pairs of description and pattern split by bars. Qt wants one string per pair
  // with the patterns separated by spaces, so the semicolons inside the parentheses change too.
  EXPECT_EQ(CFileDialog::ParseFilter("系统测试文件 (*.TST;*.OPT)|*.TST;*.OPT|系统优化文件 (*.OPT)|*.OPT||"),
            (std::vector<std::string>{"系统测试文件 (*.TST *.OPT)", "系统优化文件 (*.OPT)"}));
  EXPECT_EQ(CFileDialog::ParseFilter("可执行文件 (*.exe)|*.exe|所有文件 (*.*)|*.*||"),
            (std::vector<std::string>{"可执行文件 (*.exe)", "所有文件 (*.*)"}));
  // A description without a pattern in it gets one appended, and a single closing bar is enough.
  EXPECT_EQ(CFileDialog::ParseFilter("数据文件|*.txt|"), (std::vector<std::string>{"数据文件 (*.txt)"}));
}

TEST(FileDialogs, SaveAddsTheDefaultExtensionAsksBeforeReplacingAndRunsTheNameCheck) {
  quotarium::test::TempDir dir;
  // The file on disk has the extension while the choice below is just "15", so the question can
  // only come if the extension is added before the look for an existing file.
  const std::string existing = dir.str() + "/15.CHT";
  std::ofstream(existing) << "x";
  CScriptedUiRunner runner;
  runner.OnNextModal(Choose(dir.str() + "/0"));   // refused by the check, silently
  runner.OnNextModal(Choose(dir.str() + "/15"));  // exists: asked
  std::string asked;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    asked = dynamic_cast<CMessageBox&>(w).GetText();
    // Answering No returns to the file dialog, which then takes the last action.
    return IDNO;
  });
  runner.OnNextModal(Choose(dir.str() + "/16"));
  PageFileDialog dlg(nullptr);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(runner.Failures().empty());
  // Three file dialogs and one question: the refusal of "0" opened no message box of its own.
  EXPECT_EQ(runner.ModalCount(), 4);
  EXPECT_EQ(asked, "15.CHT 已存在。\n要替换它吗？");
  EXPECT_EQ(dlg.GetPathName(), dir.str() + "/16.CHT");
  EXPECT_EQ(dlg.GetFileName(), "16.CHT");
  EXPECT_EQ(dlg.GetFileTitle(), "16");
  EXPECT_EQ(dlg.GetFileExt(), "CHT");
}

TEST(FileDialogs, OpenRefusesAMissingFileAndCancelGivesNothing) {
  quotarium::test::TempDir dir;
  std::ofstream(dir.str() + "/a.DAF") << "x";
  CScriptedUiRunner runner;
  // A missing file brings up a message and then the file dialog again, so one wrong choice uses
  // two actions before the good one.
  runner.OnNextModal(Choose(dir.str() + "/missing.DAF"));
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDOK; });  // the message
  runner.OnNextModal(Choose(dir.str() + "/a.DAF"));
  CFileDialog open(TRUE, "*.DAF", nullptr, OFN_FILEMUSTEXIST, "Pilotrade公式文件 (*.DAF)|*.DAF|");
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPathName(), dir.str() + "/a.DAF");

  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDCANCEL; });
  CFileDialog again(TRUE);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(again.GetPathName(), "");
}

TEST(CommonDialogs, ColourChooserStartsAtTheColourAndWritesCustomColoursBack) {
  COLORREF custom[16] = {};
  // Gives each entry its own red value, so entry 3 is 30 and entry 4 is 40, and a shifted index
  // would show.
  for (int i = 0; i < 16; ++i) custom[i] = RGB(i * 10, 0, 0);
  CScriptedUiRunner runner;
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    QColorDialog* q = dynamic_cast<CColorDialog&>(w).GetQColorDialog();
    EXPECT_EQ(q->currentColor(), QColor(0, 128, 255));
    EXPECT_EQ(QColorDialog::customColor(3), QColor(30, 0, 0));
    QColorDialog::setCustomColor(3, QColor(1, 2, 3));
    q->setCurrentColor(QColor(255, 96, 96));
    return IDOK;
  });
  // CC_RGBINIT makes the dialog start at the colour passed in.
  CColorDialog dlg(RGB(0, 128, 255), CC_RGBINIT | CC_FULLOPEN);
  // The dialog gets a pointer to the caller's array and writes into it, so the array must outlive
  // DoModal.
  dlg.m_cc.lpCustColors = custom;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetColor(), RGB(255, 96, 96));
  EXPECT_EQ(custom[3], RGB(1, 2, 3));
  // An entry that was not edited comes back unchanged.
  EXPECT_EQ(custom[4], RGB(40, 0, 0));
}

TEST(CommonDialogs, FolderBrowserShowsItsPromptAndGivesTheFolder) {
  quotarium::test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "导出");
  CScriptedUiRunner runner;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& browser = dynamic_cast<CFolderDialog&>(w);
    EXPECT_EQ(browser.GetPrompt(), "选择数据导出目录:");
    EXPECT_EQ(browser.GetQFileDialog()->labelText(QFileDialog::FileName), QStringLiteral("选择数据导出目录:"));
    browser.GetQFileDialog()->setDirectory(QString::fromStdString(dir.str()));
    // The path is absolute, and the folder was created above because the browser picks an existing
    // one.
    browser.GetQFileDialog()->selectFile(QString::fromStdString(dir.str() + "/导出"));
    return IDOK;
  });
  EXPECT_EQ(BrowseForFolder(nullptr, "选择数据导出目录:", dir.str()), dir.str() + "/导出");
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDCANCEL; });
  // Cancelling gives an empty path.
  EXPECT_EQ(BrowseForFolder(nullptr, "请选择目录："), "");
}

}  // namespace
