// The information pop-up: its connection messages, the alarm lines of this run with the alarm
// page's caption, the double click on a line, the clock's toggle and its place.
#include <gtest/gtest.h>

#include "tests/formula/FormulaTestSupport.h"
#include "watch/alarms/AlarmHost.h"
#include "watch/alarms/AlarmStore.h"
#include "watch/alarms/dialogs/DlgInfo.h"

namespace {

// Keeps the shortcuts the pop-up asks for, so a test can check the kind and the text.
class ShortcutHost : public IAlarmHost {
 public:
  void RunShortcut(int kind, const std::string& text) override { shortcuts.emplace_back(kind, text); }
  void ScanStateChanged() override {}
  void MonitoredStocksChanged() override {}
  std::vector<std::pair<int, std::string>> shortcuts;
};

// The pop-up is built on the store and the owner window, so both are declared before it. It is
// created hidden, and the tests see it appear only through the calls they make.
struct InfoPopupTest : ::testing::Test {
  CWnd owner;
  CAlarmStore store;
  ShortcutHost host;
  CDlgInfo info{store, &owner};
  CGoods* share = formulatest::Record(0, 600000);

  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(100, 100, 900, 700), nullptr, 0));
    share->SetName("浦发银行");
    ASSERT_TRUE(info.CreateHidden());
    info.SetHost(&host);
  }
  CAlarmRecord Record(const std::string& name) {
    CAlarmRecord r;
    r.conditionName = name;
    r.id = static_cast<std::int32_t>(share->GetId());
    // The time is hours, minutes and seconds in one number: 93005 shows as 09:30:05.
    r.time = 93005;
    return r;
  }
};

TEST_F(InfoPopupTest, MessagesTakeTheirColourFromTheLevelAndTheEleventhDropsTheOldest) {
  EXPECT_FALSE(info.IsWindowVisible());
  // The kinds cover the borders of the levels: 0 gives item data 0, 1 and 127 give 1, 128 and 255
  // give 2. Eleven lines go into a list that keeps ten, so row 0 holds the second line and the
  // expected data starts with the second kind.
  const int kinds[] = {0, 1, 127, 128, 255, 0, 0, 0, 0, 0, 1};
  for (int i = 0; i < 11; ++i) info.AddLine("第" + std::to_string(i) + "行", kinds[i]);
  ASSERT_EQ(info.m_messages.GetItemCount(), 10);
  EXPECT_EQ(info.m_messages.GetItemText(0, 0), "第1行");
  EXPECT_EQ(info.m_messages.GetItemText(9, 0), "第10行");
  const UINT_PTR data[] = {1, 1, 2, 2, 0, 0, 0, 0, 0, 1};
  for (int row = 0; row < 10; ++row) EXPECT_EQ(info.m_messages.GetItemData(row), data[row]) << row;
  info.ShowList(true);
  EXPECT_TRUE(info.IsWindowVisible());
  info.Clear();
  EXPECT_EQ(info.m_messages.GetItemCount(), 0);
  info.ShowList(false);
  EXPECT_FALSE(info.IsWindowVisible());
}

TEST_F(InfoPopupTest, AnAlarmWithoutPopUpAddsNoLine) {
  info.AddAlarm(Record("价格"), 0);
  EXPECT_EQ(info.m_alarms.GetItemCount(), 0);
  EXPECT_FALSE(info.IsWindowVisible());
}

TEST_F(InfoPopupTest, TheAlarmPageCountsTheStoredHitsAndThisRunsLines) {
  // The total in the caption is the size of the store's list and the new count is the number of
  // lines in the pop-up. AddAlarm does not add to the store, so the record for "丙" is put there by
  // hand and the caption reads 3 and 1.
  store.records = {Record("甲"), Record("乙"), Record("丙")};  // two of earlier runs
  info.AddAlarm(Record("丙"), 1);
  ASSERT_EQ(info.m_alarms.GetItemCount(), 1);
  EXPECT_EQ(info.m_alarms.GetItemText(0, 0), "09:30:05 丙 浦发银行 " + share->GetCodeText());
  EXPECT_TRUE(info.IsWindowVisible());
  EXPECT_EQ(info.m_tabs.GetCurSel(), 1);
  EXPECT_EQ(info.GetWindowText(), "预警总数:3 新增:1");
  EXPECT_TRUE(info.m_alarms.IsWindowVisible());
  EXPECT_FALSE(info.m_messages.IsWindowVisible());
  info.m_tabs.SetCurSel(0);
  // Setting the tab from code sends no change notification, so the handler is called directly.
  info.OnTabChange();
  EXPECT_EQ(info.GetWindowText(), "通信状态");
  EXPECT_TRUE(info.m_messages.IsWindowVisible());
  EXPECT_FALSE(info.m_alarms.IsWindowEnabled());
}

TEST_F(InfoPopupTest, ADoubleClickOnAnAlarmLineShowsItsStock) {
  info.AddAlarm(Record("价格"), 1);
  // The line is marked by its selected state; the message below carries only the header of the
  // notification.
  info.m_alarms.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  NMITEMACTIVATE nm;
  nm.hdr.hwndFrom = info.m_alarms.GetSafeHwnd();
  nm.hdr.idFrom = CDlgInfo::kAlarms;
  nm.hdr.code = NM_DBLCLK;
  info.SendMessage(WM_NOTIFY, CDlgInfo::kAlarms, reinterpret_cast<LPARAM>(&nm));
  ASSERT_EQ(host.shortcuts.size(), 1u);
  EXPECT_EQ(host.shortcuts[0], std::make_pair(4, std::string("600000")));
}

TEST_F(InfoPopupTest, TheClocksToggleShowsTheAlarmPageAndHidesItAgain) {
  info.ToggleAlarmPage();
  EXPECT_TRUE(info.IsWindowVisible());
  EXPECT_EQ(info.m_tabs.GetCurSel(), 1);
  EXPECT_EQ(info.GetWindowText(), "预警总数:0 新增:0");
  info.ToggleAlarmPage();
  EXPECT_FALSE(info.IsWindowVisible());
}

// The owner is created from 100,100 to 900,700, so the pop-up's lower right corner belongs at
// 895,695.
TEST_F(InfoPopupTest, ItDocksFivePixelsInsideItsParentsLowerRightCorner) {
  info.DockToParentCorner();
  CRect parent, own;
  owner.GetWindowRect(&parent);
  info.GetWindowRect(&own);
  EXPECT_EQ(own.right, parent.right - 5);
  EXPECT_EQ(own.bottom, parent.bottom - 5);
}

}  // namespace
