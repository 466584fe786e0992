#pragma once

// The formula alarms' tests: shares of the generated market with their bars and a quote of the
// test's, a program folder and a library of their own, a store of their own, message boxes
// answered and noted in turn, and a scan stepped pass by pass.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/goods/GlobalClock.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/core/boards/GoodsFixture.h"
#include "tests/formula/MarketFixture.h"
#include "watch/alarms/AlarmScan.h"
#include "watch/alarms/AlarmStore.h"
#include "watch/alarms/dialogs/DlgAlarmCond.h"

namespace alarmtest {

// The scan's wait between passes, opened by the test one pass at a time; it can also hold the
// scan after a given stock until the test lets it go on.
class SteppedPace : public IAlarmScanPace {
 public:
  bool WaitNextPass(CEvent& stop) override {
    {
      std::lock_guard lock(m_mutex);
      ++m_passes;
    }
    m_changed.notify_all();
    return WaitForMultipleEvents({&stop, &m_next}, false, INFINITE) == WAIT_OBJECT_0 + 1;
  }
  void StockDone() override {
    int done = 0;
    {
      std::lock_guard lock(m_mutex);
      done = ++m_stocks;
    }
    m_changed.notify_all();
    if (done == m_holdAfter) m_release.Wait();
  }

  // Waits until n passes have ended (or n stocks were evaluated); false after half a minute.
  bool WaitPasses(int n) {
    return WaitFor([&] { return m_passes >= n; });
  }
  bool WaitStocks(int n) {
    return WaitFor([&] { return m_stocks >= n; });
  }
  void Next() { m_next.SetEvent(); }
  // The scan stops after the n-th stock until Release.
  void HoldAfterStock(int n) { m_holdAfter = n; }
  void Release() { m_release.SetEvent(); }
  int Stocks() {
    std::lock_guard lock(m_mutex);
    return m_stocks;
  }

 private:
  bool WaitFor(const std::function<bool()>& done) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(30), done);
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_passes = 0;
  int m_stocks = 0;
  std::atomic<int> m_holdAfter{-1};
  CEvent m_next{false, false};
  CEvent m_release{true, false};
};

// A condition of the built-in price alarm on the stocks: it holds from n1 yuan up (0 off) or
// from n2 down (0 off).
inline CAlarmCondition PriceAlarm(const std::string& name, const std::vector<CGoods*>& stocks, double n1,
                                  double n2 = 0) {
  CAlarmCondition c;
  c.name = name;
  SetBuiltInAlarm(c.formula.m_ind, CDlgAlarmCond::kPriceAlarmItem);
  c.formula.m_nPeriod = 4;
  c.formula.m_nMultiplier = 1;
  c.formula.PrepareIndicator();
  c.formula.SetParamValue(0, n1);
  c.formula.SetParamValue(1, n2);
  c.formula.ResetExpressions();
  for (CGoods* g : stocks) c.AddStock(static_cast<std::int32_t>(g->GetId()));
  return c;
}

// A trading system whose entry and exit both come on every bar.
inline CAlarmCondition EverySignalSystem(const std::string& name, CGoods* stock) {
  CAlarmCondition c;
  c.name = name;
  c.formula.m_ind = formulatest::Formula(2, "每日进出", "", "ENTERLONG:CLOSE>0;EXITLONG:CLOSE>0;");
  c.formula.m_nPeriod = 4;
  c.formula.m_nMultiplier = 1;
  c.AddStock(static_cast<std::int32_t>(stock->GetId()));
  return c;
}

struct AlarmFixture : formulatest::MarketFixture {
  quotarium::test::ProgramFolderScope folder;
  formulatest::LibraryScope library;
  CScriptedUiRunner runner;
  CAlarmStore store;
  std::vector<std::string> boxes;  // the message boxes' texts in turn

  void SetUp() override {
    MarketFixture::SetUp();
    GlobalClock().time = 100000;
  }

  // The next modal loop is a message box: its text noted, answered.
  void Answer(INT_PTR answer = IDOK) {
    runner.OnNextModal([this, answer](CWnd& w) -> INT_PTR {
      auto* box = dynamic_cast<CMessageBox*>(&w);
      boxes.push_back(box != nullptr ? box->GetText() : "not a message box");
      return answer;
    });
  }
  // A share with the last price (thousandths of a yuan) of the test.
  CGoods* Quoted(int n, std::uint32_t last) {
    CGoods* g = Share(n);
    g->last = last;
    return g;
  }
  // Runs posted messages until done() or half a minute passed.
  static bool Until(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
};

}  // namespace alarmtest
