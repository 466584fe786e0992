// The scan pass by pass on the shares' newest bars with the test's quotes and clock: when a hit
// comes, once, again or not at all.
#include <gtest/gtest.h>

#include <mutex>

#include "formula/IndLibrary.h"
#include "tests/watch/alarms/AlarmFixture.h"

namespace {

using alarmtest::AlarmFixture;
using alarmtest::PriceAlarm;
using alarmtest::SteppedPace;

// Takes the notices from the scan. The scan works while the test's thread waits, so the list is
// guarded by a mutex and the count of ended scans is atomic.
class CollectingOwner : public IAlarmScanOwner {
 public:
  void QueueNotice(const CAlarmNotice& notice) override {
    std::lock_guard lock(m_mutex);
    m_notices.push_back(notice);
  }
  void PostScanState() override {}
  void PostScanEnded() override { ++ended; }
  // The notices since the last call.
  std::vector<CAlarmNotice> Take() {
    std::lock_guard lock(m_mutex);
    // Hands the list over and leaves an empty one under the same lock, so a notice belongs to one
    // call of Take and a later pass never shows an earlier pass's hits.
    return std::exchange(m_notices, {});
  }
  std::atomic<int> ended{0};

 private:
  std::mutex m_mutex;
  std::vector<CAlarmNotice> m_notices;
};

// One scan over the fixture's store. The scan is declared after the owner it refers to and after
// the pace it is given, so it is destroyed before both.
struct AlarmScanTest : AlarmFixture {
  CollectingOwner owner;
  SteppedPace pace;
  CAlarmScan scan{store, owner};
  int passes = 0;

  void SetUp() override {
    AlarmFixture::SetUp();
    // The pace has to be in place before Start, because Pass counts the passes by it.
    scan.SetPace(&pace);
  }
  void TearDown() override {
    // Ends the scan while the store, the shares and the pace still exist. A test may have stopped
    // it already, so Stop has to bear a second call.
    scan.Stop();
    AlarmFixture::TearDown();
  }
  // Starts the scan or lets it run its next pass; the notices of that pass.
  std::vector<CAlarmNotice> Pass() {
    // The pace counts a pass when the scan comes to its wait, so the first pass needs Start alone
    // and every later one needs Next. On return the scan stands in that wait, which lets a test
    // change quotes, clock and conditions before the next call.
    if (passes++ == 0)
      EXPECT_TRUE(scan.Start());
    else
      pace.Next();
    EXPECT_TRUE(pace.WaitPasses(passes));
    return owner.Take();
  }
  std::uint8_t State(std::size_t condition = 0, std::size_t stock = 0) {
    return store.conditions[condition].stocks[stock].state.load();
  }
};

TEST_F(AlarmScanTest, AConditionHoldingOnConsecutivePassesHitsOnce) {
  // 10500 thousandths are 10.50 yuan, above the alarm's 10.0. The share without a price goes first
  // in the condition, so its state is stock 0 and the hit is stock 1; skipping it must not end the
  // walk.
  CGoods* share = Quoted(0, 10500);
  CGoods* unquoted = Quoted(1, 0);
  store.conditions.push_back(PriceAlarm("价格", {unquoted, share}, 10.0));
  const std::uint32_t today = GlobalClock().date.load();

  const std::vector<CAlarmNotice> first = Pass();
  EXPECT_EQ(store.scanRunning.load(), 1);
  ASSERT_EQ(first.size(), 1u);
  const CAlarmRecord& r = first[0].record;
  EXPECT_EQ(r.conditionName, "价格");
  EXPECT_EQ(r.id, static_cast<std::int32_t>(share->GetId()));
  EXPECT_EQ(r.date, static_cast<std::int32_t>(today));
  EXPECT_EQ(r.time, 100000);
  EXPECT_EQ(r.price, 10500u);
  EXPECT_EQ(r.kind, kAlarmHitEntry);
  EXPECT_EQ(r.line.substr(r.line.size() - 5), "10.50");
  EXPECT_EQ(first[0].beep, 1);
  EXPECT_EQ(first[0].popUp, 1);
  EXPECT_EQ(State(0, 1), kAlarmHolding);
  EXPECT_EQ(store.conditions[0].stocks[1].date.load(), static_cast<std::int32_t>(today));
  EXPECT_EQ(State(0, 0), kAlarmNeverHit);  // no price: skipped
  EXPECT_EQ(store.conditions[0].hitCount.load(), 1);
  EXPECT_TRUE(scan.StatesChanged());

  // The price is still above the limit, but a stock already in the holding state gives no further
  // notice and does not raise the hit count.
  EXPECT_TRUE(Pass().empty());
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(store.conditions[0].hitCount.load(), 1);

  scan.Stop();
  EXPECT_EQ(owner.ended.load(), 1);
  EXPECT_EQ(store.scanRunning.load(), 0);
}

// Both prices go 10.50, 9.50, 10.50 against a limit of 10.0. Both conditions hit at first and both
// fall false; the return above the limit counts only where keepMonitoring is set.
TEST_F(AlarmScanTest, AfterFallingFalseOnlyKeepMonitoringHitsAgain) {
  CGoods* dropped = Quoted(0, 10500);
  CGoods* kept = Quoted(1, 10500);
  store.conditions.push_back(PriceAlarm("不保持", {dropped}, 10.0));
  store.conditions.push_back(PriceAlarm("保持", {kept}, 10.0));
  store.conditions.back().keepMonitoring = 1;
  EXPECT_EQ(Pass().size(), 2u);
  dropped->last = kept->last = 9500;
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(State(0), kAlarmFellFalse);
  EXPECT_EQ(State(1), kAlarmFellFalse);
  dropped->last = kept->last = 10500;
  const std::vector<CAlarmNotice> again = Pass();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].record.conditionName, "保持");
  EXPECT_EQ(State(0), kAlarmFellFalse);  // no longer evaluated
  EXPECT_EQ(State(1), kAlarmHolding);
}

// The formula gives entry and exit on every bar, so what comes is decided by the stock's state and
// date alone. Condition 0 is "T+1" without same-day selling, condition 1 is "T+0" with it.
TEST_F(AlarmScanTest, ATradingSystemsExitComesOnALaterDayUnlessSameDaySelling) {
  for (const std::uint8_t sameDay : {0, 1}) {
    SCOPED_TRACE(sameDay);
    store.conditions.push_back(alarmtest::EverySignalSystem(sameDay ? "T+0" : "T+1", Quoted(sameDay, 10500)));
    store.conditions.back().sellSameDay = sameDay;
  }
  const std::uint32_t today = GlobalClock().date.load();
  // With no entry yet, the exit signal of the same bar is passed over and both systems report an
  // entry.
  const std::vector<CAlarmNotice> entries = Pass();
  ASSERT_EQ(entries.size(), 2u);
  for (const CAlarmNotice& n : entries) EXPECT_EQ(n.record.kind, kAlarmHitEntry);
  EXPECT_EQ(State(0), kLongEntry);
  EXPECT_EQ(store.conditions[0].stocks[0].date.load(), static_cast<std::int32_t>(today));

  const std::vector<CAlarmNotice> sameDay = Pass();
  ASSERT_EQ(sameDay.size(), 1u);
  EXPECT_EQ(sameDay[0].record.conditionName, "T+0");
  EXPECT_EQ(sameDay[0].record.kind, kAlarmHitExit);
  EXPECT_EQ(State(0), kLongEntry);
  EXPECT_EQ(State(1), kLongExit);

  // The new date frees the exit of "T+1". "T+0" has reached its exit already and stays silent, so
  // one notice comes.
  GlobalClock().date = today + 1;
  const std::vector<CAlarmNotice> nextDay = Pass();
  ASSERT_EQ(nextDay.size(), 1u);
  EXPECT_EQ(nextDay[0].record.conditionName, "T+1");
  EXPECT_EQ(nextDay[0].record.kind, kAlarmHitExit);
  EXPECT_EQ(nextDay[0].record.date, static_cast<std::int32_t>(today + 1));
  EXPECT_EQ(State(0), kLongExit);
  EXPECT_EQ(store.conditions[0].stocks[0].date.load(), static_cast<std::int32_t>(today));  // the entry's day
}

TEST_F(AlarmScanTest, ACombinedConditionIsTheLibrarysOfItsNameAtTheStart) {
  CGoods* share = Quoted(0, 10500);
  auto group = std::make_unique<CIndConditionGroup>();
  group->m_strName = "价格组合";
  // Only the formula is taken from this alarm; its stock list is empty because the stocks belong
  // to the condition that names the group. The group must be in the library before the first pass
  // starts the scan.
  group->m_arrConditions.push_back(PriceAlarm("", {}, 10.0).formula);
  IndLibrary().m_arrConditionGroups.push_back(std::move(group));
  CAlarmCondition c;
  c.name = "组合";
  c.groupName = "价格组合";
  c.AddStock(static_cast<std::int32_t>(share->GetId()));
  store.conditions.push_back(c);
  CAlarmCondition disabled = PriceAlarm("停用", {share}, 10.0);
  // Same share and same limit as a condition that would hit, so the missing notice can come from
  // the cleared flag alone.
  disabled.enabled = 0;
  store.conditions.push_back(disabled);

  const std::vector<CAlarmNotice> first = Pass();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].record.conditionName, "组合");
  EXPECT_EQ(State(0), kAlarmHolding);
  EXPECT_EQ(store.conditions[0].stocks[0].date.load(), 0);  // a combined condition keeps no date
  EXPECT_EQ(State(1), kAlarmNeverHit);
  share->last = 9000;
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(State(0), kAlarmFellFalse);
}

TEST_F(AlarmScanTest, AStopBetweenPassesEndsTheScan) {
  store.conditions.push_back(PriceAlarm("价格", {Quoted(0, 10500)}, 10.0));
  Pass();
  // Signal only asks for the end, so the test runs messages until the scan is idle. The stock
  // count of 1 shows that the stop ended the wait without another pass.
  scan.Signal();
  EXPECT_TRUE(AlarmFixture::Until([&] { return scan.IsIdle(); }));
  EXPECT_EQ(pace.Stocks(), 1);
  EXPECT_EQ(owner.ended.load(), 1);
  EXPECT_EQ(store.scanRunning.load(), 0);
}

}  // namespace
