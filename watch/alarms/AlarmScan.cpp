/*
 * Evaluates the enabled alarm conditions stock by stock on a worker thread and turns each change
 * that counts as a hit into a notice for the owner. Run compiles the formulas, repeats RunPass
 * with the pace's wait between passes, and then releases the formulas. Each evaluation goes
 * through Step, which moves the stock's state and returns the hit kind; that stored state keeps a
 * lasting condition from reporting on every pass.
 */
#include "watch/alarms/AlarmScan.h"

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "watch/alarms/AlarmStore.h"

namespace {

constexpr int kScanPriceField = 4;
constexpr std::int16_t kScanSystemClass = 2;

// A stock in one of these states has finished its cycle; without keepMonitoring the scan passes
// over it.
bool IsDone(std::uint8_t state) { return state == kAlarmFellFalse || state == kLongExit || state == kShortExit; }

}  // namespace

int CAlarmScan::Run() {
  m_stopFlag = 0;
  m_passes = 0;
  m_store.scanRunning = 1;
  m_owner.PostScanState();
  // Conditions are neither added nor removed while the scan runs.
  const std::size_t count = m_store.conditions.size();
  Prepare(count);
  IAlarmScanPace& pace = m_pPace != nullptr ? *m_pPace : m_minute;
  // A stop seen inside RunPass ends the loop before the wait: the poll has already consumed the
  // event, so the wait would run its full time.
  while (RunPass(count) && pace.WaitNextPass(m_stopEvent)) {
  }
  Release(count);
  m_store.scanRunning = 0;
  m_owner.PostScanState();
  m_owner.PostScanEnded();
  return 0;
}

void CAlarmScan::Prepare(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    CAlarmCondition& c = m_store.conditions[i];
    if (c.enabled == 0) continue;
    if (c.groupName.empty()) {
      c.formula.BuildConditionFormula(false);
      continue;
    }
    // A combined condition gone from the library keeps the copy of an earlier start.
    CIndConditionGroup group;
    if (IndLibrary().CopyConditionGroup(c.groupName, group)) c.group = group;
    // Built even when the older copy is kept, since Release resets the expressions at the end of a
    // run.
    c.group.BuildConditionFormulas(false);
  }
}

void CAlarmScan::Release(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    CAlarmCondition& c = m_store.conditions[i];
    if (c.enabled == 0) continue;
    if (c.groupName.empty())
      c.formula.ResetExpressions();
    else
      c.group.ResetExpressions();
  }
}

bool CAlarmScan::StopRequested() {
  // A poll without waiting: one per stock would otherwise cost the pass a millisecond each.
  if (m_stopFlag == 0 && m_stopEvent.Wait(0) == WAIT_OBJECT_0) m_stopFlag = 1;
  // The flag holds the answer because a successful wait consumes the event; later polls in this
  // run still return true.
  return m_stopFlag != 0;
}

bool CAlarmScan::RunPass(std::size_t count) {
  IAlarmScanPace* pace = m_pPace;
  for (std::size_t i = 0; i < count; ++i) {
    CAlarmCondition& c = m_store.conditions[i];
    if (c.enabled == 0) continue;
    if (StopRequested()) return false;
    for (AlarmStockEntry& entry : c.stocks) {
      if (StopRequested()) return false;
      if (c.keepMonitoring == 0 && IsDone(entry.state.load())) continue;
      CGoods* goods = GoodsFind(static_cast<SecurityId>(entry.id));
      if (goods == nullptr) continue;
      const auto price = static_cast<std::uint32_t>(goods->GetFieldValue(kScanPriceField));
      // Without a price there is no evaluation: the stock keeps its state and is tried again on
      // the next pass.
      if (price == 0) continue;
      const auto date = static_cast<std::int32_t>(GlobalClock().date.load());
      const auto time = static_cast<std::int32_t>(GlobalClock().time.load());
      if (const std::uint8_t kind = Step(c, entry, *goods, date); kind != 0) {
        ++c.hitCount;
        CAlarmNotice notice;
        notice.beep = c.beep;
        notice.popUp = c.popUp;
        CAlarmRecord& record = notice.record;
        record.conditionName = c.name;
        record.id = entry.id;
        record.date = date;
        record.time = time;
        record.price = price;
        record.kind = kind;
        record.FormatLine();
        m_owner.QueueNotice(notice);
      }
      if (pace != nullptr) pace->StockDone();
    }
  }
  ++m_passes;
  return true;
}

// Picks the rule by condition type: a combined condition leaves the entry's date alone, a plain
// one dates its hit, and a trading system alternates between entry and exit signals.
std::uint8_t CAlarmScan::Step(CAlarmCondition& c, AlarmStockEntry& entry, CGoods& goods, std::int32_t today) {
  CIdValueArray hits;
  if (!c.groupName.empty()) return StepHolding(entry, c.group.Evaluate(hits, &goods, 0, 0) != 0, today, false);
  if (c.formula.m_ind.m_group.m_nClass != kScanSystemClass)
    return StepHolding(entry, c.formula.Evaluate(hits, &goods, 0, 0) != 0, today, true);
  const std::uint8_t state = entry.state.load();
  if (state != kLongEntry && state != kShortEntry) {
    const std::uint8_t event = c.formula.EvaluateSignal(hits, &goods, 0, 0, kSignalNone);
    if (event != kLongEntry && event != kShortEntry) return 0;
    SetState(entry, event);
    SetDate(entry, today);
    return kAlarmHitEntry;
  }
  // The exit of an entry comes on a later day, or on the same one with T+0.
  if (c.sellSameDay == 0 && entry.date.load() >= today) return 0;
  // The exit that ends an entry is the event numbered one above it; any other event leaves the
  // state as it is.
  if (c.formula.EvaluateSignal(hits, &goods, 0, 0, state) != state + 1) return 0;
  SetState(entry, static_cast<std::uint8_t>(state + 1));
  return kAlarmHitExit;
}

std::uint8_t CAlarmScan::StepHolding(AlarmStockEntry& entry, bool holds, std::int32_t today, bool setDate) {
  const std::uint8_t state = entry.state.load();
  if (!holds) {
    if (state == kAlarmHolding) SetState(entry, kAlarmFellFalse);
    return 0;
  }
  // With keepMonitoring, a condition seen true, true, false, true hits on the first and fourth
  // pass: the states are 1, 1, 2, 1.
  if (state != kAlarmNeverHit && state != kAlarmFellFalse) return 0;
  SetState(entry, kAlarmHolding);
  if (setDate) SetDate(entry, today);
  return kAlarmHitEntry;
}

void CAlarmScan::SetState(AlarmStockEntry& entry, std::uint8_t state) {
  // Writing the same value again leaves the flag down, so an uneventful scan causes no save of the
  // conditions.
  if (entry.state.exchange(state) != state) m_statesChanged = true;
}

void CAlarmScan::SetDate(AlarmStockEntry& entry, std::int32_t date) {
  if (entry.date.exchange(date) != date) m_statesChanged = true;
}
