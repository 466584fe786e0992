/*
 * Drives the download, data-download and save dialogs and the RunClosingJob command with real
 * windows and the shared Downloads() queue. The fixture lends that queue a socket, so started
 * requests have somewhere to go, and takes it back when a test ends. Modal dialogs don't wait for
 * a user: CScriptedUiRunner hands each one to the next handler set up for it, which acts on the
 * window and returns. The clock, profile and closing-job dates are shared state too, so a test
 * sets those its outcome depends on before acting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <memory>

#include "core/goods/GlobalClock.h"
#include "net/dialogs/ClosingJobCommands.h"
#include "net/dialogs/DlgDataDownload.h"
#include "net/dialogs/DlgDownload.h"
#include "net/dialogs/DlgSave.h"
#include "net/download/ClosingJob.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/DownloadQueue.h"
#include "net/download/HistoryRequest.h"
#include "net/protocol/ProxySocket.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/support/TestEnvironment.h"

namespace {

using quotarium::test::TempDir;

class DownloadDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(program.str() + "/");
    SetSharedFolder(program.str() + "/");
    Downloads().SetSocket(&socket);
  }
  void TearDown() override {
    // Cancel comes before the socket is detached, while a running request can still be reached
    // through it. The pointer has to be cleared because the socket is a member and dies with the
    // fixture, while the queue lives on.
    Downloads().Cancel();
    Downloads().SetSocket(nullptr);
  }
  TempDir program;
  CProxySocket socket;
};

TEST_F(DownloadDialogTest, MidTransferTheDialogShowsTitleCountsAndAFullRange) {
  CDlgDownload dialog;
  ASSERT_TRUE(dialog.CreateOn(nullptr));
  Downloads().Append(std::make_unique<CHistoryRequest>(0, kHistoryQuotes));
  Downloads().Append(std::make_unique<CHistoryRequest>(1, kHistoryQuotes));
  // Starting takes the first request out of the queue, which is why the count after OnHide is 1
  // although two were appended.
  dialog.ShowAndStart();
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_TRUE(dialog.Animation().IsPlaying());
  // 70000 doesn't fit in 16 bits, so a progress range cut to 65535 would fail the checks below.
  // The leading 0 selects the kilobyte wording.
  Downloads().SetProgress(0, 70000, 23456);
  dialog.RefreshProgress();
  dialog.Animation().SetFrame(7);
  QApplication::processEvents();
  EXPECT_EQ(dialog.GetWindowText(), "正在下载上海行情");
  EXPECT_EQ(dialog.GetDlgItemText(CDlgDownload::kStatus), "共 70000K 字节, 已下载了 23456K 字节...");
  int lower = -1, upper = -1;
  dialog.Progress().GetRange(lower, upper);
  EXPECT_EQ(upper, 70000);
  EXPECT_EQ(dialog.Progress().GetPos(), 23456);
  const QImage shot = GrabWindow(dialog);
  shot.save("/tmp/downloads/download_dialog.png");
  EXPECT_FALSE(shot.isNull());

  // Hide: the downloads go on; Cancel: the batch goes, the dialog hides.
  dialog.OnHide();
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_EQ(Downloads().QueuedCount(), 1u);
  dialog.ShowAndStart();
  dialog.OnCancel();
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_EQ(Downloads().QueuedCount(), 0u);
  EXPECT_FALSE(dialog.Animation().IsPlaying());
  dialog.DestroyWindow();
}

TEST_F(DownloadDialogTest, DataDownloadQueuesTheCheckedKindsInOrder) {
  CScriptedUiRunner runner;
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDialog&>(w);
    // The start date stays disabled until a kind that needs it is checked. UpdateDateEnabling
    // works from the current checks, so it is called after they change.
    EXPECT_FALSE(d.GetDlgItem(CDlgDataDownload::kDateFrom)->IsWindowEnabled());
    for (UINT id : {CDlgDataDownload::kF10, CDlgDataDownload::kDay, CDlgDataDownload::kMinute5})
      d.CheckDlgButton(id, 1);
    d.SetDlgItemText(CDlgDataDownload::kDateFrom, "20240101");
    static_cast<CDlgDataDownload&>(d).UpdateDateEnabling();
    EXPECT_TRUE(d.GetDlgItem(CDlgDataDownload::kDateFrom)->IsWindowEnabled());
    d.OnOK();
    // OnOK has already set the dialog's result, so DoModal gives IDOK although the handler returns
    // IDCANCEL. The second half turns this round: OnOK with nothing checked ends in IDCANCEL
    // despite a returned IDOK.
    return IDCANCEL;
  });
  {
    CDlgDataDownload dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  ASSERT_EQ(Downloads().QueuedCount(), 3u);
  const std::uint8_t kinds[] = {0, 2, 4};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* r = dynamic_cast<CDataDownloadRequest*>(Downloads().QueuedAt(i));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_kind, kinds[i]);
    EXPECT_EQ(r->m_dateFrom, 20240101u);
  }
  EXPECT_EQ(GetProfileString("PHXZ", "Group", ""), "全部股票");

  // Nothing checked: Cancel, the board still written.
  WriteProfileString("PHXZ", "Group", "沪A股");
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    static_cast<CDialog&>(w).OnOK();
    return IDOK;
  });
  CDlgDataDownload empty;
  EXPECT_EQ(empty.DoModal(), IDCANCEL);
  EXPECT_EQ(GetProfileString("PHXZ", "Group", ""), "沪A股");
  EXPECT_EQ(Downloads().QueuedCount(), 3u);
}

TEST_F(DownloadDialogTest, TheSaveDialogShowsPostedUpdatesAndReportsACompleteJob) {
  CSaveThread thread;
  CDlgSave dialog(thread);
  dialog.CreateOnce(nullptr);
  SaveProgress update;
  update.caption = "正在处理上海行情数据...";
  update.range = 1500;
  update.position = 300;
  dialog.PostUpdate(update);
  update.code = kSaveShow;
  dialog.PostUpdate(update);
  QApplication::processEvents();
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_EQ(dialog.GetWindowText(), "正在处理上海行情数据...");
  EXPECT_EQ(dialog.RangeShown(), 1500);
  EXPECT_EQ(dialog.PositionShown(), 300);
  GrabWindow(dialog).save("/tmp/downloads/save_dialog.png");

  GetMarketClock().tradingDate = 20240315;
  GetMarketClock().marketDate = 20240315;
  // With type 4 the five quotes files make up the whole job, so marking five slots with the
  // trading date completes it.
  WriteProfileInt("System", "SysSPZY_Type", 4);
  for (int i = 0; i < 5; ++i) GetClosingJobDates().processed[i] = 20240315;
  CScriptedUiRunner runner;
  std::string shown;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    shown = static_cast<CMessageBox&>(w).GetText();
    return IDOK;
  });
  update.code = kSaveDone;
  // Called directly, so the message box runs inside this call and the handler has filled shown
  // before it returns.
  dialog.OnUpdate(update);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_EQ(shown, "收盘作业结束！");
  EXPECT_EQ(GetClosingJobDoneDate(), 20240315u);

  // A file short: hidden without the report.
  GetClosingJobDates().processed[3] = 0;
  dialog.OnUpdate(update);
  EXPECT_EQ(dialog.ReportsShown(), 1);
  dialog.DestroyWindow();
}

TEST_F(DownloadDialogTest, ASecondClosingJobOnTheMarketDateAsksFirst) {
  CDlgDownload downloads;
  ASSERT_TRUE(downloads.CreateOn(nullptr));
  GetMarketClock().marketDate = 20240315;
  GetMarketClock().tradingDate = 20240315;
  WriteProfileInt("System", "SysSPZY_Type", 4);
  // The question depends on the done date being equal to the market date; 20240315 on both sides
  // brings it up.
  SetClosingJobDoneDate(20240315);
  CScriptedUiRunner runner;
  std::string asked;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    asked = static_cast<CMessageBox&>(w).GetText();
    return IDNO;
  });
  EXPECT_EQ(RunClosingJob(nullptr, downloads, true), ClosingJobStart::kDeclined);
  EXPECT_EQ(asked, "今天已经做过收盘作业, 还要继续吗?");
  EXPECT_FALSE(Downloads().IsRunning());
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDYES; });
  EXPECT_EQ(RunClosingJob(nullptr, downloads, true), ClosingJobStart::kQueued);
  EXPECT_TRUE(Downloads().IsRunning());
  EXPECT_EQ(Downloads().QueuedCount(), 4u);  // five markets' quotes, one of them running
  EXPECT_TRUE(downloads.IsWindowVisible());
  EXPECT_EQ(Downloads().CompletionMessage(), UM_CLOSING_JOB);
  Downloads().Cancel();
  // With the done date cleared no question is asked, so the two calls below need no handler and
  // ModalCount stays at 2.
  SetClosingJobDoneDate(0);
  EXPECT_EQ(RunClosingJob(nullptr, downloads, false), ClosingJobStart::kOffline);
  EXPECT_FALSE(Downloads().IsRunning());
  EXPECT_EQ(RunClosingJob(nullptr, downloads, true), ClosingJobStart::kQueued);
  EXPECT_EQ(runner.ModalCount(), 2);
  downloads.DestroyWindow();
}

}  // namespace
