/*
 * Joins several conditions by AND or OR into one set of hits. Evaluate loads the bars of the
 * lowest period in the group and expresses the hits of the other periods as bars of that base, so
 * that they can be intersected or merged by time. The formulas have to be built with
 * BuildConditionFormulas before that. RunSignalTest joins by entry time instead, testing each
 * condition separately and combining the resulting signals.
 */
#include "formula/condition/IndConditionGroup.h"

#include <fmt/format.h>

#include <memory>

#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"
#include "core/util/Period.h"
#include "net/series/BarSeries.h"

int CIndConditionGroup::Write(CBuffer& b) const {
  b.WriteString(m_strName);
  b.WriteByte(static_cast<std::uint8_t>(m_bAllMustHold));
  b.WriteShort(static_cast<std::uint16_t>(m_arrConditions.size()));
  for (const CIndCondition& condition : m_arrConditions) condition.Write(b);
  return 1;
}

int CIndConditionGroup::Read(CBuffer& b) {
  b.ReadString(m_strName);
  // Only the low byte is replaced, the part that Write stores.
  m_bAllMustHold = (m_bAllMustHold & ~0xFF) | b.ReadByte();
  const auto count = static_cast<std::int16_t>(b.ReadShort());
  for (std::int16_t i = 0; i < count; ++i) {
    CIndCondition condition;
    condition.Read(b);
    // Appended: conditions the group already holds stay in front of those read.
    m_arrConditions.push_back(condition);
  }
  return 1;
}

std::string CIndConditionGroup::GetText() {
  std::string text = m_bAllMustHold != 0 ? "下列条件同时成立:" : "下列条件之一成立:";
  int n = 0;
  for (CIndCondition& condition : m_arrConditions) text += fmt::format("\r\n  {}.{}", ++n, condition.GetText());
  return text;
}

void CIndConditionGroup::PrepareIndicators() {
  for (CIndCondition& condition : m_arrConditions) condition.PrepareIndicator();
}

void CIndConditionGroup::BuildConditionFormulas(bool keepSignals) {
  for (CIndCondition& condition : m_arrConditions) condition.BuildConditionFormula(keepSignals);
}

void CIndConditionGroup::ResetExpressions() {
  for (CIndCondition& condition : m_arrConditions) condition.ResetExpressions();
}

void CIndConditionGroup::ClearSeriesCache() {
  for (CIndCondition& condition : m_arrConditions) condition.ClearSeriesCache();
}

int CIndConditionGroup::Evaluate(CIdValueArray& hits, CGoods* goods, std::uint32_t from, std::uint32_t to) {
  hits.RemoveAll();
  const CIndCondition* base = nullptr;
  for (const CIndCondition& c : m_arrConditions) {
    if (c.m_nPeriod <= 0) continue;
    // The lowest period number wins, then the lowest multiplier: of (4,1), (3,2) and (3,1) the
    // base is (3,1). Conditions without a period cannot be the base, so a group made only of those
    // returns 0.
    if (base == nullptr || c.m_nPeriod < base->m_nPeriod ||
        (c.m_nPeriod == base->m_nPeriod && c.m_nMultiplier < base->m_nMultiplier))
      base = &c;
  }
  if (base == nullptr || goods == nullptr) return 0;
  const std::int16_t basePeriod = base->m_nPeriod, baseMultiplier = base->m_nMultiplier;
  std::unique_ptr<CBarSeries> series;
  int first = 0, last = 0;
  if (GetBarRange(*goods, basePeriod, baseMultiplier, from, to, series, first, last) == 0 || series == nullptr)
    return 0;
  const std::vector<CKLineBar>& bars = series->Display();
  if (bars.empty() || last >= static_cast<int>(bars.size())) return 0;

  for (CIndCondition& condition : m_arrConditions) {
    CIdValueArray own, mapped;
    // A condition of the base period computes on the base series: the bars it would load itself.
    const bool same = condition.m_nPeriod == basePeriod && condition.m_nMultiplier == baseMultiplier;
    // AND once hits stand: a condition of the base period is asked only about their bars.
    if (m_bAllMustHold != 0 && same && hits.GetSize() > 0 && condition.m_nKind == CIndCondition::kIndicatorKind) {
      if (condition.KeepHolding(hits, *goods, bars, first, last) == 0) return 0;
      continue;
    }
    const int r = same ? condition.EvaluateBars(own, *goods, bars, first, last) : condition.Evaluate(own, goods, from, to);
    // The hits of the base period are its bars already, in order.
    if (r == 1 && condition.m_nPeriod > 0 && same) mapped = own;
    if (r == 1 && condition.m_nPeriod > 0 && !same) {
      // A hit of another period stands for a span of time, so each base bar inside it gets a copy
      // with that bar's own time. For a span of 10 to 20, bars at 10, 15 and 20 get one and a bar
      // at 25 does not.
      for (const CIdValueRecord& h : own.Items()) {
        std::uint32_t s = 0, e = 0;
        GetPeriodRange(h.key, basePeriod, baseMultiplier, condition.m_nPeriod, condition.m_nMultiplier, s, e);
        if (s == 0 || e == 0) continue;
        for (int i = first; i <= last; ++i) {
          const std::uint32_t t = bars[static_cast<std::size_t>(i)].time;
          if (t < s || t > e) continue;
          CIdValueRecord copy = h;
          copy.key = copy.extra = t;
          mapped.InsertSorted(copy);
        }
      }
    }
    if (m_bAllMustHold != 0) {
      if (r == 0) {
        hits.RemoveAll();
        return 0;
      }
      // A fundamentals condition that holds has no bars to intersect, so the hits stay as they
      // are. Under OR it adds nothing, its mapped list being empty.
      if (condition.m_nPeriod <= 0) continue;
      // Empty hits here mean that no condition with bars came before, because an intersection that
      // runs empty returns below. The first such condition therefore supplies the starting set.
      if (hits.GetSize() == 0) {
        hits = mapped;
      } else {
        // Runs backwards so that removing an entry does not shift those still to be checked.
        for (int i = hits.GetSize() - 1; i >= 0; --i)
          if (!mapped.Contains(hits[i])) hits.RemoveAt(i);
      }
      if (hits.GetSize() == 0) return 0;
    } else if (r == 1) {
      for (const CIdValueRecord& h : mapped.Items()) hits.InsertSorted(h);
    }
  }
  return hits.GetSize() > 0 ? 1 : 0;
}

void CIndConditionGroup::RunSignalTest(CSignalTestResult& result, CGoods* goods, std::uint32_t from, std::uint32_t to,
                                       bool isLong) {
  bool first = true;
  for (CIndCondition& c : m_arrConditions) {
    if (c.m_nPeriod <= 0) continue;
    if (first) {
      // The first condition with a period fills the caller's result directly; the later ones only
      // thin out or extend its signals.
      RunIndSignalTest(result, goods, from, to, isLong, c);
      first = false;
      continue;
    }
    CSignalTestResult step;
    // The caller's targets are copied, so every condition is tested against the same period and
    // profit.
    step.m_nTargetPeriod = result.m_nTargetPeriod;
    step.m_nTargetProfit = result.m_nTargetProfit;
    RunIndSignalTest(step, goods, from, to, isLong, c);
    CSignalTradeArray& signals = result.m_arrSignals;
    if (m_bAllMustHold != 0) {
      // AND keeps a signal only when this condition also has one with the same entry time.
      for (int i = static_cast<int>(signals.size()) - 1; i >= 0; --i)
        if (step.m_arrSignals.Find(signals[static_cast<std::size_t>(i)].entryTime) < 0)
          signals.erase(signals.begin() + i);
    } else {
      for (int i = static_cast<int>(step.m_arrSignals.size()) - 1; i >= 0; --i)
        signals.InsertSorted(step.m_arrSignals[static_cast<std::size_t>(i)]);
    }
  }
}
