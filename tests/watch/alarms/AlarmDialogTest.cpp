// The alarm dialog over a store of the test's: the scan started and stopped from its button,
// the notices' hand-over with its beep and pop-up line, the hit list's lamps, commands and copy,
// the refusals while a scan runs, and what the end writes for the next start.
#include <gtest/gtest.h>

#include "core/goods/Folders.h"
#include "core/paint/IconList16.h"
#include "platform/sys/Profile.h"
#include "platform/ui/desktop/Clipboard.h"
#include "platform/ui/desktop/Sound.h"
#include "tests/watch/alarms/AlarmFixture.h"
#include "watch/alarms/AlarmHost.h"
#include "watch/alarms/dialogs/DlgAlarm.h"
#include "watch/alarms/dialogs/DlgInfo.h"

namespace {

using alarmtest::AlarmFixture;
using alarmtest::PriceAlarm;
using alarmtest::SteppedPace;

// The tests drive the alarm dialog through the window messages a user's clicks would send and then
// read its controls, the store and the profile. The fixture owns the pop-up, the dialog and a
// stepped pace; Open builds and wires them over the shared store, and Exit destroys them and
// empties the store, so a second Open sees just what was written to disk. Hits come either from a
// real scan, whose progress the pace reports and holds, or from notices built by hand and pushed
// through QueueNotice and FlushNotices. The recording host counts the calls the dialog makes to
// its main window.
class RecordingHost : public IAlarmHost {
 public:
  void RunShortcut(int kind, const std::string& text) override { shortcuts.emplace_back(kind, text); }
  void ScanStateChanged() override { ++stateChanges; }
  void MonitoredStocksChanged() override { ++stockChanges; }
  std::vector<std::pair<int, std::string>> shortcuts;
  int stateChanges = 0;
  int stockChanges = 0;
};

// The dialog keeps plain pointers to host, info and pace. They are declared before it, so they
// outlive it even when the members are destroyed without TearDown.
struct AlarmDialogTest : AlarmFixture {
  CWnd owner;
  RecordingHost host;
  SteppedPace pace;
  std::unique_ptr<CDlgInfo> info;
  std::unique_ptr<CDlgAlarm> dialog;
  std::vector<UINT> beeps;

  void SetUp() override {
    AlarmFixture::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0));
    // Beeps go into a vector from here on, so a test can count them. The recorder captures this
    // fixture, which is why TearDown must remove it.
    SetMessageBeepRecorder([this](UINT type) { beeps.push_back(type); });
    // The end of a run writes this key, so a known 0 keeps one test's last state from reaching the
    // next.
    WriteProfileInt("System", "Alarm", 0);
  }
  void TearDown() override {
    // The dialog goes first, as it still holds the pointer to the pop-up that is released next.
    dialog.reset();
    info.reset();
    SetMessageBeepRecorder(nullptr);
    AlarmFixture::TearDown();
  }
  // The dialog and its pop-up as the main window makes them, hidden; the scan stepped.
  void Open(SteppedPace* stepped = nullptr) {
    info = std::make_unique<CDlgInfo>(store, &owner);
    ASSERT_TRUE(info->CreateHidden());
    info->SetHost(&host);
    dialog = std::make_unique<CDlgAlarm>(&owner, store);
    dialog->SetHost(&host);
    dialog->SetInfo(info.get());
    // The pace has to be in place before a scan can start. A test that restarts the dialog passes
    // its own pace, the others share the fixture's.
    dialog->Scan().SetPace(stepped != nullptr ? stepped : &pace);
    ASSERT_TRUE(dialog->CreateHidden());
  }
  // The end of the program: the windows go; the next start finds only the files.
  void Exit() {
    dialog.reset();
    info.reset();
    // Emptying the lists matters because loading appends: records left here would appear twice
    // after the next Open.
    store.conditions.clear();
    store.records.clear();
  }
  // SendMessage returns after the handler has run, so a test can check the result on the next
  // line. The start button has one id for both actions: the first press starts the scan, the next
  // one stops it.
  void Press(UINT id) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  bool ScanEnded() {
    // Both conditions are needed: the scan's flag and the button's text need not change at the
    // same moment, and the tests go on to read controls that are updated at the end.
    return Until([&] { return !dialog->IsScanning() && dialog->m_start.GetWindowText() == "启动预警"; });
  }
  // A row of -1 stands for a notification that concerns no row.
  void Notify(CListCtrl& list, UINT code, int item = -1) {
    NMITEMACTIVATE nm;
    nm.hdr.hwndFrom = list.GetSafeHwnd();
    nm.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
    nm.hdr.code = code;
    nm.iItem = item;
    dialog->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  }
  // This adds the row to the selection and leaves other rows as they are, so two calls select two
  // rows, as the copy test does.
  void Select(CListCtrl& list, int row) { list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED); }
  CAlarmNotice Hit(CGoods* g, std::uint32_t price, const std::string& name = "价格") {
    CAlarmNotice n;
    n.beep = 1;
    n.popUp = 1;
    n.record.conditionName = name;
    n.record.id = static_cast<std::int32_t>(g->GetId());
    n.record.date = 20240705;
    n.record.time = 103015;
    n.record.price = price;
    n.record.kind = kAlarmHitEntry;
    // The line is built from the id, date, time and price, so it is formatted after they are set.
    // A price of 10500 thousandths gives "07/05 10:30 10.50".
    n.record.FormatLine();
    return n;
  }
};

TEST_F(AlarmDialogTest, ANewHitIsStoredListedBeepedAndPoppedUp) {
  CGoods* share = Quoted(0, 10000);
  store.conditions.push_back(PriceAlarm("价格", {share}, 10.0));
  Open();
  EXPECT_EQ(dialog->m_conditions.GetItemText(0, 3), "0");
  EXPECT_EQ(dialog->m_count.GetWindowText(), "共有0个预警");

  dialog->QueueNotice(Hit(share, 10500));  // above today's price: green
  dialog->QueueNotice(Hit(share, 9500));   // below: red
  dialog->FlushNotices();
  ASSERT_EQ(store.records.size(), 2u);
  EXPECT_EQ(dialog->m_bRecordsChanged, 1);
  ASSERT_EQ(dialog->m_hits.GetItemCount(), 2);
  const auto id = static_cast<UINT_PTR>(share->GetId());
  EXPECT_EQ(dialog->m_hits.GetItemText(0, 0), share->GetCodeText() + " " + share->GetName());
  EXPECT_EQ(dialog->m_hits.GetItemText(0, 1), "价格");
  EXPECT_EQ(dialog->m_hits.GetItemText(0, 2), "07/05 10:30 10.50");
  // The gain runs from the hit's price to the current one: 10.00 / 10.50 - 1 is -4.76%, and for
  // the second hit 10.00 / 9.50 - 1 is 5.26%.
  EXPECT_EQ(dialog->m_hits.GetItemText(0, 3), "10.00/-4.76%");
  EXPECT_EQ(dialog->m_hits.GetItemImage(0), kIconGreenLamp);
  // The row's data packs the stock and the lamp into one number: the id times ten plus 2 for
  // green, 1 for red or 0 for dark. A change of this packing must reach whatever reads the id
  // back.
  EXPECT_EQ(dialog->m_hits.GetItemData(0), id * 10 + 2);
  EXPECT_EQ(dialog->m_hits.GetItemText(1, 3), "10.00/5.26%");
  EXPECT_EQ(dialog->m_hits.GetItemImage(1), kIconRedLamp);
  EXPECT_EQ(dialog->m_hits.GetItemData(1), id * 10 + 1);
  EXPECT_EQ(dialog->m_conditions.GetItemText(0, 3), "2");
  EXPECT_EQ(dialog->m_count.GetWindowText(), "共有2个预警");
  // There is one beep for each notice, even when two are handed over in one flush.
  EXPECT_EQ(beeps, (std::vector<UINT>{MB_ICONEXCLAMATION, MB_ICONEXCLAMATION}));
  ASSERT_EQ(info->m_alarms.GetItemCount(), 2);
  EXPECT_EQ(info->m_alarms.GetItemText(0, 0), "10:30:15 价格 " + share->GetName() + " " + share->GetCodeText());
  EXPECT_TRUE(info->IsWindowVisible());
  EXPECT_EQ(info->m_tabs.GetCurSel(), 1);

  // The refresh follows the price: at the first hit's price the lamp goes dark.
  share->last = 10500;
  dialog->RefreshHitPrices();
  EXPECT_EQ(dialog->m_hits.GetItemImage(0), kIconDarkLamp);
  EXPECT_EQ(dialog->m_hits.GetItemData(0), id * 10);
  EXPECT_EQ(dialog->m_hits.GetItemText(0, 3), "10.50/0.00%");
  // The second hit is measured against its own price: 10.50 / 9.50 - 1 is 10.53%.
  EXPECT_EQ(dialog->m_hits.GetItemText(1, 3), "10.50/10.53%");

  // A double click on a hit shows its stock.
  Select(dialog->m_hits, 1);
  Notify(dialog->m_hits, NM_DBLCLK, 1);
  // The call is waited for, so the test also holds when the host is told after the notification
  // has returned.
  EXPECT_TRUE(Until([&] { return !host.shortcuts.empty(); }));
  EXPECT_EQ(host.shortcuts[0], std::make_pair(4, std::to_string(share->GetId())));
}

TEST_F(AlarmDialogTest, AStopEndsBeforeTheNextStockAndTheButtonReadsStartAgain) {
  // Each of the three stocks is above the limit of 10.0, so a scan that ran on past the stop would
  // show up as a second record.
  store.conditions.push_back(PriceAlarm("价格", {Quoted(0, 10500), Quoted(1, 10500), Quoted(2, 10500)}, 10.0));
  Open();
  // The hold is set before the press because the scan may reach its first stock at once.
  pace.HoldAfterStock(1);
  Press(CDlgAlarm::kStart);
  EXPECT_EQ(dialog->m_start.GetWindowText(), "停止预警");
  EXPECT_FALSE(dialog->m_new.IsWindowEnabled());
  EXPECT_FALSE(dialog->m_modify.IsWindowEnabled());
  EXPECT_FALSE(dialog->m_delete.IsWindowEnabled());
  ASSERT_TRUE(pace.WaitStocks(1));
  // The stop is pressed while the scan is held after stock one. Releasing it first would let it go
  // on to stock two before it saw the stop.
  Press(CDlgAlarm::kStart);
  pace.Release();
  ASSERT_TRUE(ScanEnded());
  EXPECT_EQ(pace.Stocks(), 1);
  EXPECT_EQ(store.records.size(), 1u);  // the last notice was handed over at the end
  EXPECT_EQ(dialog->m_hits.GetItemCount(), 1);
  EXPECT_TRUE(dialog->m_new.IsWindowEnabled());
  EXPECT_EQ(dialog->noticeTimer, 0u);
  EXPECT_EQ(store.scanRunning.load(), 0);
  // At least two calls are expected, one for the start and one for the end.
  EXPECT_TRUE(Until([&] { return host.stateChanges >= 2; }));
}

TEST_F(AlarmDialogTest, ChangesOfTheConditionsAreRefusedWhileTheScanRuns) {
  store.conditions.push_back(PriceAlarm("价格", {Quoted(0, 10500)}, 10.0));
  Open();
  Press(CDlgAlarm::kStart);
  ASSERT_TRUE(pace.WaitPasses(1));
  Select(dialog->m_conditions, 0);
  // Four answers are queued beforehand, one for each attempt below: the double click, the right
  // click and the two commands. Each message box takes its answer while SendMessage is still
  // running.
  for (int i = 0; i < 4; ++i) Answer();
  Notify(dialog->m_conditions, NM_DBLCLK, 0);
  Notify(dialog->m_conditions, NM_RCLICK, 0);
  dialog->SendMessage(WM_COMMAND, CDlgAlarm::kCmdToggle, 0);
  dialog->SendMessage(WM_COMMAND, CDlgAlarm::kCmdDisableAll, 0);
  EXPECT_EQ(boxes, std::vector<std::string>(4, "请先停止预警！"));
  EXPECT_EQ(store.conditions[0].enabled, 1);
  EXPECT_EQ(dialog->m_bConditionsChanged, 0);
  EXPECT_EQ(host.stockChanges, 0);
  Press(CDlgAlarm::kStart);
  ASSERT_TRUE(ScanEnded());

  // Stopped, the same commands change the conditions.
  dialog->SendMessage(WM_COMMAND, CDlgAlarm::kCmdToggle, 0);
  EXPECT_EQ(store.conditions[0].enabled, 0);
  EXPECT_EQ(dialog->m_conditions.GetItemImage(0), kIconBellOff);
  EXPECT_EQ(dialog->m_conditions.GetItemData(0), 3u);
  dialog->SendMessage(WM_COMMAND, CDlgAlarm::kCmdEnableAll, 0);
  EXPECT_EQ(store.conditions[0].enabled, 1);
  EXPECT_EQ(dialog->m_bConditionsChanged, 1);
  // The toggle and the enabling count once each; the four refused attempts added nothing.
  EXPECT_EQ(host.stockChanges, 2);  // their quotes are asked for
}

TEST_F(AlarmDialogTest, WithAlarmSetARestartStartsTheScanAndTheSavedStatesPreventRepeats) {
  // The condition as an earlier run saved it, never hit.
  store.conditions.push_back(PriceAlarm("价格", {Quoted(0, 10500)}, 10.0));
  store.SaveConditions(ProgramFile(CAlarmStore::kConditionsFile));
  // The store is emptied so that the condition comes from the file when Open loads it.
  store.conditions.clear();
  Open();
  Press(CDlgAlarm::kStart);
  ASSERT_TRUE(pace.WaitPasses(1));
  // The flush hands over the queued notices now instead of waiting for the dialog's timer.
  dialog->FlushNotices();
  ASSERT_EQ(store.records.size(), 1u);
  Exit();  // while the scan runs, the conditions unedited
  // The default of 0 differs from the expected 1, so the value must really have been written. The
  // check at the end of the test turns this round with a default of 1.
  EXPECT_EQ(GetProfileInt("System", "Alarm", 0), 1);

  // A new pace has counted no pass, so the wait below can be met by the restarted scan alone. It
  // is a local that dies before TearDown, so the Exit at the end must destroy the dialog first.
  SteppedPace second;
  Open(&second);
  ASSERT_EQ(store.conditions.size(), 1u);
  ASSERT_EQ(store.records.size(), 1u);
  // The holding state was written although nobody edited the condition. It is what keeps the
  // second scan from reporting the same price again.
  EXPECT_EQ(store.conditions[0].stocks[0].state.load(), kAlarmHolding);
  EXPECT_EQ(dialog->m_hits.GetItemCount(), 1);
  EXPECT_EQ(dialog->m_conditions.GetItemText(0, 3), "1");
  dialog->SendMessage(UM_ALARM_AUTOSTART, 0, 0);
  EXPECT_TRUE(dialog->IsScanning());
  ASSERT_TRUE(second.WaitPasses(1));
  dialog->FlushNotices();
  EXPECT_EQ(store.records.size(), 1u);
  EXPECT_EQ(beeps.size(), 1u);

  // Stopped before the end, the next start waits for the user.
  Press(CDlgAlarm::kStart);
  ASSERT_TRUE(ScanEnded());
  Exit();
  EXPECT_EQ(GetProfileInt("System", "Alarm", 1), 0);
}

TEST_F(AlarmDialogTest, DeletedAndClearedRecordsAreGoneFromTheFileAfterTheEnd) {
  CGoods* share = Quoted(0, 10000);
  CAlarmRecord r = Hit(share, 10500).record;
  // The last two records are equal in name, stock and line, so deleting the middle row must remove
  // one of them and leave its twin.
  for (const char* name : {"甲", "乙", "乙"}) {
    r.conditionName = name;
    store.records.push_back(r);
  }
  store.SaveRecords(ProgramFile(CAlarmStore::kRecordsFile));
  store.records.clear();
  Open();
  ASSERT_EQ(dialog->m_hits.GetItemCount(), 3);
  Select(dialog->m_hits, 1);
  dialog->SendMessage(WM_COMMAND, CDlgAlarm::kCmdDeleteRecords, 0);
  ASSERT_EQ(store.records.size(), 2u);
  EXPECT_EQ(store.records[1].conditionName, "乙");
  Exit();
  // A separate store reads the file, so the check does not depend on what the dialog's store still
  // holds.
  CAlarmStore file;
  file.LoadRecords(ProgramFile(CAlarmStore::kRecordsFile));
  EXPECT_EQ(file.records.size(), 2u);

  Open();
  // The answer is queued before the command, since the question is asked inside the SendMessage
  // below.
  Answer(IDYES);
  dialog->SendMessage(WM_COMMAND, CDlgAlarm::kCmdClearRecords, 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"是否真的清除全部预警记录？"});
  EXPECT_EQ(dialog->m_hits.GetItemCount(), 0);
  EXPECT_EQ(dialog->m_count.GetWindowText(), "共有0个预警");
  Exit();
  CAlarmStore cleared;
  cleared.LoadRecords(ProgramFile(CAlarmStore::kRecordsFile));
  EXPECT_TRUE(cleared.records.empty());
}

TEST_F(AlarmDialogTest, CopyingARowWithoutTimeAndPriceLeavesThoseFieldsOut) {
  CGoods* share = Quoted(0, 10000);
  CAlarmRecord shown = Hit(share, 10500).record, blank = shown;
  // The time and price columns are taken from the formatted line, so an empty line stands for a
  // record without them.
  blank.line.clear();
  store.records = {shown, blank};
  Open();
  Select(dialog->m_hits, 0);
  Select(dialog->m_hits, 1);
  Answer();
  dialog->SendMessage(WM_COMMAND, CDlgAlarm::kCmdCopy, 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"预警数据已拷贝到剪切板！"});
  const std::string stock = share->GetCodeText() + " " + share->GetName();
  // The second row has four fields where the first has six: the missing ones are dropped, not left
  // as empty columns, so its current price moves up under the time heading. Data rows end with a
  // tab before the line break, the heading does not.
  EXPECT_EQ(GetClipboardText(), "预警记录\r\n股票代码\t预警条件\t预警时间\t预警价格\t现价\t盈亏\r\n" + stock +
                                    "\t价格\t07/05 10:30\t10.50\t10.00\t-4.76%\t\r\n" + stock +
                                    "\t价格\t10.00\t-4.76%\t\r\n");
}

TEST_F(AlarmDialogTest, TheThirtyTwoThousandSevenHundredSixtyEighthConditionIsRefused) {
  Open();
  // The store is filled directly after Open, so the limit is reached without saving or listing
  // 32767 conditions.
  store.conditions.resize(kMaxAlarmItems);
  Answer();
  Press(CDlgAlarm::kNew);
  EXPECT_EQ(boxes, std::vector<std::string>{"预警条件已有32767个，不能再新增！"});
  EXPECT_EQ(store.conditions.size(), kMaxAlarmItems);
}

}  // namespace
