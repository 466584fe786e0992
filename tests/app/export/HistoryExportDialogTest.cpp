#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>

#include "app/export/DlgOutputHistroySetting.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/support/TestEnvironment.h"

namespace {

using quotarium::test::TempDir;

class HistoryExportDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    goods.market = 0;
    goods.code = 600000;
    GetMarketClock().startupDate = 20100108;
  }
  void TearDown() override { GetMarketClock().startupDate = 0; }
  // Clicks the button and keeps the text of the message box it shows.
  std::string Click(CScriptedUiRunner& runner, CWnd& dialog, UINT id) {
    std::string shown;
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      shown = static_cast<CMessageBox&>(w).GetText();
      return IDOK;
    });
    QTest::mouseClick(dialog.GetDlgItem(id)->GetWidget(), Qt::LeftButton);
    return shown;
  }

  TempDir dir;
  CGoods goods;
};

TEST_F(HistoryExportDialogTest, RefusesMissingFolderAndBadDatesThenExports) {
  WriteProfileString("Output", "Path", "");
  CDlgOutputHistroySetting dialog({&goods}, "", "");
  CScriptedUiRunner runner;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    // An empty folder setting starts on the documents folder; the end date is the start-up date.
    EXPECT_EQ(w.GetDlgItem(CDlgOutputHistroySetting::kFolder)->GetWindowText(), GetPersonalFolder());
    EXPECT_EQ(dialog.GetDlgItemText(CDlgOutputHistroySetting::kEnd), "20100108");
    CWnd* period = w.GetDlgItem(CDlgOutputHistroySetting::kPeriod);
    EXPECT_EQ(static_cast<CComboBox*>(period)->GetCount(), 6);
    // The closed box has its own height, not that of its open list, and covers nothing below it.
    CRect box, button;
    period->GetWindowRect(&box);
    w.GetDlgItem(CDlgOutputHistroySetting::kChooseFolder)->GetWindowRect(&button);
    EXPECT_LT(box.bottom, button.top);
    dialog.m_folder = dir.str() + "/missing";
    EXPECT_EQ(Click(runner, w, CDlgOutputHistroySetting::kExport), "未找到指定的文件夹！");
    EXPECT_EQ(Click(runner, w, CDlgOutputHistroySetting::kFixed), "未找到指定的文件夹！");
    dialog.m_folder = dir.str();
    dialog.SetDlgItemText(CDlgOutputHistroySetting::kStart, "20101305");
    EXPECT_EQ(Click(runner, w, CDlgOutputHistroySetting::kExport), "时间日期设置不对！");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "600000.txt"));
    dialog.SetDlgItemText(CDlgOutputHistroySetting::kStart, "20100105");
    EXPECT_EQ(Click(runner, w, CDlgOutputHistroySetting::kExport), "导出完成！");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "600000.txt"));
    EXPECT_TRUE(w.ContinueModal());
    // "固定指标生成" keeps its settings and closes the dialog without a message.
    QTest::mouseClick(w.GetDlgItem(CDlgOutputHistroySetting::kFixed)->GetWidget(), Qt::LeftButton);
    EXPECT_FALSE(w.ContinueModal());
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(runner.Failures().empty());
  EXPECT_EQ(GetProfileInt("Output", "ValueStart", 0), 20100105);
  EXPECT_EQ(GetProfileInt("Output", "ValueEnd", 0), 20100108);
  EXPECT_EQ(GetProfileString("Output", "Path", ""), dir.str() + "/");
}

}  // namespace
