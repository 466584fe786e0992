// The system indicators of the chart: a new one from the condition editor, their removal, the
// trade details and the success-rate standard, their parameters and conditions.
#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "charts/pic/BlockPic.h"
#include "charts/pic/ChartHost.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/Folders.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "platform/base/Path.h"
#include "platform/sys/Profile.h"

namespace {

// Keeps up to one colour-candle system and a list of further systems on the chart, runs them over
// its bars and stores their conditions in one file. Menu commands enter through OnSystemCommand,
// which asks the host's dialogs, changes the systems, then saves and repaints. m_pSelSystem is a
// bare pointer to one of the owned systems, so it has to be cleared before that system is
// destroyed. The long/short flag and period of the success-rate standard are inputs of a run.
constexpr const char* kConditionTitle = "系统指示";

// Two systems are one when they hold the same formula and condition.
bool SameSystem(const CIndSignalTest& a, const CIndSignalTest& b) {
  // The stock key and period held in m_condition are not compared.
  return a.m_nClass == b.m_nClass && a.m_strName == b.m_strName && a.m_strText == b.m_strText &&
         a.m_strIndText == b.m_strIndText;
}

std::string FormatDate(std::uint32_t date) {
  return fmt::format("{}/{:02}/{:02}", date / 10000, date / 100 % 100, date % 100);
}

}  // namespace

std::uint32_t CBlockPic::GetBarDate(int i) const {
  const std::uint32_t time = GetBarTime(i);
  // Minute bars pack their time as yymmddhhmm: 2403151030 / 10000 is 240315, plus 20000000 gives
  // 20240315. Other kinds pass through unchanged.
  return m_nKind == kChartMinuteBars ? time / 10000 + 20000000 : time;
}

// Returns 1 when a system was removed, else 0. The argument may be the stored system itself, so it
// must not be read once the match has been destroyed.
int CBlockPic::RemoveSysIndicator(const CIndSignalTest& system) {
  if (m_pColorSystem != nullptr && SameSystem(*m_pColorSystem, system)) {
    if (m_pSelSystem == m_pColorSystem.get()) m_pSelSystem = nullptr;
    m_pColorSystem.reset();
    return 1;
  }
  for (auto it = m_arrSystems.begin(); it != m_arrSystems.end(); ++it) {
    if (!SameSystem(**it, system)) continue;
    if (m_pSelSystem == it->get()) m_pSelSystem = nullptr;
    // The erase invalidates the iterator, so the loop has to end here; one call removes one
    // system.
    m_arrSystems.erase(it);
    return 1;
  }
  return 0;
}

void CBlockPic::RunSystem(CIndSignalTest& system, int longShort, int period) {
  // Set before the early return, so the condition names the chart's stock even when there is
  // nothing to run on.
  system.m_condition.m_nStockKey = static_cast<std::uint32_t>(m_nStockId);
  if (!IsKLine() || !m_pBars) return;
  // The bar count is capped by both m_nEndValid and m_nBarCount, so the run stays within the
  // loaded bars.
  system.Run(static_cast<std::int16_t>(m_nKind), m_nSubPeriod, GoodsFind(static_cast<SecurityId>(m_nStockId)),
             reinterpret_cast<const CKLineBar*>(m_pBars.get()), std::min(m_nEndValid, m_nBarCount), longShort != 0,
             period);
}

void CBlockPic::RunSystems() {
  if (m_cStyle != 0 || !IsKLine()) return;
  if (m_pColorSystem != nullptr) RunSystem(*m_pColorSystem, m_nSigTestA, m_nSigTestPeriod);
  for (auto& system : m_arrSystems) RunSystem(*system, m_nSigTestA, m_nSigTestPeriod);
}

// Self\L2SysInd.dat: u16 version 2, the colour-candle system (u8 1 and its condition record, or
// u8 0), u16 count and the listed systems' condition records.
std::string CBlockPic::SysIndicatorPath() { return NativePath(ProgramFile("Self\\L2SysInd.dat")); }

void CBlockPic::SaveSysIndicators() {
  CBuffer b;
  b.WriteShort(2);
  // The flag byte tells the reader whether a condition record follows, since the colour system is
  // optional.
  b.WriteByte(m_pColorSystem != nullptr ? 1 : 0);
  if (m_pColorSystem != nullptr) m_pColorSystem->m_condition.Write(b);
  b.WriteShort(static_cast<std::uint16_t>(m_arrSystems.size()));
  // Only the conditions are stored; results come from running the systems again after a load.
  for (const auto& system : m_arrSystems) system->m_condition.Write(b);
  b.SaveFile(SysIndicatorPath());
}

void CBlockPic::LoadSysIndicators() {
  ClearSysIndicators();
  CBuffer b;
  b.LoadFile(SysIndicatorPath());
  ReadSysIndicators(b);
}

void CBlockPic::ReadSysIndicators(CBuffer& b) {
  CReadModeScope scope(b);
  const auto read = [&]() {
    auto system = std::make_unique<CIndSignalTest>();
    system->m_condition.Read(b);
    system->Describe();
    // The stored stock and period are replaced by this chart's own, so a condition saved under one
    // stock applies to the one now shown.
    system->m_condition.m_nStockKey = static_cast<std::uint32_t>(m_nStockId);
    system->m_condition.m_nPeriod = static_cast<std::int16_t>(m_nKind);
    system->m_condition.m_nMultiplier = m_nSubPeriod;
    return system;
  };
  try {
    // The version number is read to move past it; its value is not used.
    b.ReadShort();
    if (b.ReadByte() == 1) m_pColorSystem = read();
    // A system joins the list only after its whole record was read, so a cut in the middle of a
    // record adds nothing half-filled.
    for (int n = static_cast<std::int16_t>(b.ReadShort()); n > 0; --n) m_arrSystems.push_back(read());
  } catch (const CStreamError& e) {
    // A file cut short keeps the systems read before the cut.
    if (!e.IsShortData()) throw;
  }
}

// TRUE means the id belongs to this group, even when a precondition failed or the dialog was
// cancelled; FALSE leaves the id to the caller.
BOOL CBlockPic::OnSystemCommand(UINT id) {
  IChartHost& host = ChartHost();
  const bool klineSeries = IsKLine() && m_pSeries != nullptr;
  switch (id) {
    case 39867: {
      if (!klineSeries) return TRUE;
      auto system = std::make_unique<CIndSignalTest>();
      if (!host.EditSystemCondition(this, kConditionTitle, *system)) return TRUE;
      // Works as a toggle: choosing a system the chart already has takes it off, and a new one is
      // run and added. Both outcomes are saved and repainted below.
      if (RemoveSysIndicator(*system) == 0) {
        RunSystem(*system, m_nSigTestA, m_nSigTestPeriod);
        if (system->m_nClass == CIndSignalTest::kColorCandles) {
          // The assignment below destroys the former colour system, so a selection pointing to it
          // is dropped first.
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
    case 39961: {
      if (!klineSeries || m_pSelSystem == nullptr) return TRUE;
      if (m_pSelSystem->m_nClass == CIndSignalTest::kTradingSystem) {
        if (!m_pBars || m_nEndShown <= m_nFirstShown) return TRUE;
        // m_nEndShown is exclusive: with 100 and 160 the caption runs from bar 100 to bar 159 and
        // counts 60.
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
      int longShort = m_nSigTestA, period = m_nSigTestPeriod, profit = m_nSigTestProfit;
      if (!host.AskSignalStandard(this, longShort, period, profit)) return TRUE;
      // A changed profit target alone needs no new run, because RunSystem takes just the flag and
      // the period.
      if (longShort != m_nSigTestA || period != m_nSigTestPeriod)
        for (auto& system : m_arrSystems) RunSystem(*system, longShort, period);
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
      if (m_pSelSystem == nullptr || m_arrPanes.empty()) return TRUE;
      if (host.EditSystemParams(this, *m_pSelSystem, GetPane(0))) {
        SaveSysIndicators();
        Repaint();
      }
      return TRUE;
    case 39963: {
      if (!klineSeries || m_pSelSystem == nullptr) return TRUE;
      // The dialog edits a copy, so a cancel leaves the selected system as it was. On OK the
      // content is moved into the same object, which keeps m_pSelSystem and the owning pointer
      // valid.
      CIndSignalTest copy = *m_pSelSystem;
      if (!host.EditSystemCondition(this, kConditionTitle, copy)) return TRUE;
      *m_pSelSystem = std::move(copy);
      RunSystem(*m_pSelSystem, m_nSigTestA, m_nSigTestPeriod);
      SaveSysIndicators();
      Repaint();
      return TRUE;
    }
    case 39964:
      // The removal also clears m_pSelSystem, so a repeated command finds no selection and does
      // nothing.
      if (m_pSelSystem != nullptr && RemoveSysIndicator(*m_pSelSystem) != 0) {
        SaveSysIndicators();
        Repaint();
      }
      return TRUE;
    default: return FALSE;
  }
}
