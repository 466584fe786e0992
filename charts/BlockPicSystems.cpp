// The system indicators of the chart: a new one from the condition editor, their removal, the
// trade details and the success-rate standard, their parameters and conditions.
#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "charts/BlockPic.h"
#include "charts/ChartHost.h"
#include "charts/ChartPane.h"
#include "platform/sys/Profile.h"

namespace {

constexpr const char* kConditionTitle = "系统指示";

// Two systems are one when they hold the same formula and condition.
bool SameSystem(const CIndSignalTest& a, const CIndSignalTest& b) {
  return a.m_nClass == b.m_nClass && a.m_strName == b.m_strName && a.m_strText == b.m_strText &&
         a.m_strIndText == b.m_strIndText;
}

// Splits a date packed as decimal digits: 20240305 gives 2024, 202403 % 100 = 3 and 5, shown as
// 2024/03/05.
std::string FormatDate(std::uint32_t date) {
  return fmt::format("{}/{:02}/{:02}", date / 10000, date / 100 % 100, date % 100);
}

}  // namespace

std::uint32_t CBlockPic::GetBarDate(int i) const {
  const std::uint32_t time = GetBarTime(i);
  // Minute bars carry a two-digit year with the time of day: 2403050935 / 10000 = 240305, plus
  // 20000000 gives 20240305. Other kinds return their time as it is.
  return m_nKind == kChartMinuteBars ? time / 10000 + 20000000 : time;
}

// Removes at most one system, the colour system before those in the list, and returns 1 if it
// found one. The argument may be the very object being deleted, as in command 39964, so it must
// not be touched after the reset or erase.
int CBlockPic::RemoveSysIndicator(const CIndSignalTest& system) {
  if (m_pColorSystem != nullptr && SameSystem(*m_pColorSystem, system)) {
    if (m_pSelSystem == m_pColorSystem.get()) m_pSelSystem = nullptr;
    m_pColorSystem.reset();
    return 1;
  }
  for (auto it = m_arrSystems.begin(); it != m_arrSystems.end(); ++it) {
    if (!SameSystem(**it, system)) continue;
    // m_pSelSystem is a plain pointer into objects owned here, so it is cleared before its target
    // goes.
    if (m_pSelSystem == it->get()) m_pSelSystem = nullptr;
    m_arrSystems.erase(it);
    return 1;
  }
  return 0;
}

// The stored list holds the systems' condition records, which this chart does not write yet:
// the shown systems last for the session.
void CBlockPic::SaveSysIndicators() {}

// Returns TRUE for the ids it knows, even when a missing selection or a cancelled dialog leaves
// nothing to do, and FALSE for other ids.
BOOL CBlockPic::OnSystemCommand(UINT id) {
  IChartHost& host = ChartHost();
  const bool klineSeries = IsKLine() && m_pSeries != nullptr;
  switch (id) {
    case 39867: {
      if (!klineSeries) return TRUE;
      auto system = std::make_unique<CIndSignalTest>();
      if (!host.EditSystemCondition(this, kConditionTitle, *system)) return TRUE;
      // Works as a switch: confirming a condition that is already shown removes it, and only an
      // unknown one is run and added.
      if (RemoveSysIndicator(*system) == 0) {
        host.RunSystem(this, *system, m_nSigTestA, m_nSigTestPeriod);
        if (system->m_nClass == CIndSignalTest::kColorCandles) {
          // There is one place for a colour system, so the new one replaces the old; a selection
          // of the old one would otherwise dangle.
          if (m_pSelSystem == m_pColorSystem.get()) m_pSelSystem = nullptr;
          m_pColorSystem = std::move(system);
        } else {
          m_arrSystems.push_back(std::move(system));
        }
      }
      SaveSysIndicators();
      Repaint();
      return TRUE;
    }
    case 39868:
      ClearSysIndicators();
      SaveSysIndicators();
      Repaint();
      return TRUE;
    // Shows the trades if the selected system is a trading system, and asks for the success-rate
    // standard otherwise.
    case 39961: {
      if (!klineSeries || m_pSelSystem == nullptr) return TRUE;
      if (m_pSelSystem->m_nClass == CIndSignalTest::kTradingSystem) {
        if (!m_pBars || m_nEndShown <= m_nFirstShown) return TRUE;
        // The end is exclusive: with 100 as first and 160 as end, the last bar is 159 and the
        // caption counts 60.
        const int last = std::max(m_nFirstShown, m_nEndShown - 1);
        const std::string caption = fmt::format("{} -- {}总共{}组数据", FormatDate(GetBarDate(m_nFirstShown)),
                                                FormatDate(GetBarDate(last)), m_nEndShown - m_nFirstShown);
        std::vector<CIndSignalTest*> trading;
        if (m_pColorSystem != nullptr && m_pColorSystem->m_nClass == CIndSignalTest::kTradingSystem)
          trading.push_back(m_pColorSystem.get());
        for (auto& system : m_arrSystems)
          if (system->m_nClass == CIndSignalTest::kTradingSystem) trading.push_back(system.get());
        host.ShowSystemTrades(this, caption, trading);
        return TRUE;
      }
      // The dialog works on local copies, so a cancel leaves the standard in use unchanged.
      int longShort = m_nSigTestA, period = m_nSigTestPeriod, profit = m_nSigTestProfit;
      if (!host.AskSignalStandard(this, longShort, period, profit)) return TRUE;
      // RunSystem is not given the profit, so a change of profit alone needs just the repaint.
      if (longShort != m_nSigTestA || period != m_nSigTestPeriod)
        for (auto& system : m_arrSystems) host.RunSystem(this, *system, longShort, period);
      m_nSigTestA = longShort;
      m_nSigTestPeriod = period;
      m_nSigTestProfit = profit;
      Repaint();
      WriteProfileInt("BlockPic", "SI_DT", longShort);
      WriteProfileInt("BlockPic", "SI_ZQ", period);
      WriteProfileInt("BlockPic", "SI_LR", profit);
      return TRUE;
    }
    case 39962:
      // Pane 0 is handed to the dialog, hence the test for an empty pane list.
      if (m_pSelSystem == nullptr || m_arrPanes.empty()) return TRUE;
      if (host.EditSystemParams(this, *m_pSelSystem, GetPane(0))) {
        SaveSysIndicators();
        Repaint();
      }
      return TRUE;
    case 39963: {
      if (!klineSeries || m_pSelSystem == nullptr) return TRUE;
      // Editing a copy keeps the selected system intact on a cancel. The result is assigned into
      // the same object, so m_pSelSystem and the owning pointer stay valid, and the system is run
      // again because its results belong to the former condition.
      CIndSignalTest copy = *m_pSelSystem;
      if (!host.EditSystemCondition(this, kConditionTitle, copy)) return TRUE;
      *m_pSelSystem = std::move(copy);
      host.RunSystem(this, *m_pSelSystem, m_nSigTestA, m_nSigTestPeriod);
      SaveSysIndicators();
      Repaint();
      return TRUE;
    }
    case 39964:
      // RemoveSysIndicator also clears the selection when it deletes the selected object.
      if (m_pSelSystem != nullptr && RemoveSysIndicator(*m_pSelSystem) != 0) {
        SaveSysIndicators();
        Repaint();
      }
      return TRUE;
    default: return FALSE;
  }
}
