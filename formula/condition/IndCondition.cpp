/*
 * Turns one condition into a line of its own formula copy, or into a pattern, and finds the bars
 * where it holds. BuildConditionFormula prepares the formula and picks or compiles the signal
 * line, so it has to come before the evaluating methods. Those run the formula over a bar range,
 * read its lines through ForEachSetBar and close with Finish. The line indexes point into the
 * formula's expressions, so the two are rebuilt and reset together. A condition without a period
 * skips all this and compares a fundamentals field instead.
 */
#include "formula/condition/IndCondition.h"

#include <algorithm>
#include <cstdlib>

#include "calc/lang/Lexer.h"
#include "core/goods/Fundamentals.h"
#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"
#include "net/series/BarSeries.h"

namespace {

constexpr const char* kTempLine = "__Temp__";

// True when the text is one expression: no statement separator before its closing one.
bool IsOneExpression(const std::string& text) {
  // A colon or an assignment is refused anywhere, a semicolon anywhere but at the end. "A>1;"
  // passes; "A>1;B" fails at the semicolon because another token follows it.
  std::vector<calc::Token> tokens;
  calc::CompileError error;
  if (!calc::Tokenize(text, tokens, error)) return false;
  int separators = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const calc::Tok kind = tokens[i].kind;
    if (kind == calc::Tok::kColon || kind == calc::Tok::kAssign) return false;
    if (kind != calc::Tok::kSemicolon) continue;
    ++separators;
    const bool last = i + 1 == tokens.size() || tokens[i + 1].kind == calc::Tok::kEnd;
    if (!last) return false;
  }
  return separators <= 1;
}

}  // namespace

// Defined here because the series cache owns CBarSeries objects through unique_ptr and the header
// only forward-declares that class; destroying them needs the full type.
CIndCondition::CIndCondition() = default;
CIndCondition::CIndCondition(const CIndCondition& o) { *this = o; }
CIndCondition::~CIndCondition() = default;

// The target keeps its own line indexes, which belong to the formula it had before. Build again
// after assigning and before evaluating.
CIndCondition& CIndCondition::operator=(const CIndCondition& o) {
  if (this == &o) return *this;
  m_nStockKey = o.m_nStockKey;
  m_nPeriod = o.m_nPeriod;
  m_nMultiplier = o.m_nMultiplier;
  m_nKind = o.m_nKind;
  m_ind = o.m_ind;
  m_pattern = o.m_pattern;
  m_comparison = o.m_comparison;
  m_arrOverrides = o.m_arrOverrides;
  m_hTreeItem = o.m_hTreeItem;
  return *this;
}

// Read takes the fields in exactly this order, and the kind byte tells it which body follows. The
// stock key is not stored, so Read leaves the object's key as it was.
int CIndCondition::Write(CBuffer& b) const {
  b.WriteShort(static_cast<std::uint16_t>(m_nPeriod));
  b.WriteShort(static_cast<std::uint16_t>(m_nMultiplier));
  b.WriteByte(m_nKind);
  if (m_nKind == kPatternKind) {
    m_pattern.Write(b);
  } else {
    b.WriteInt(m_ind.m_nIndID);
    b.WriteString(m_ind.m_strIndText);
    m_ind.Write(b);
  }
  m_comparison.Write(b);
  b.WriteShort(static_cast<std::uint16_t>(m_arrOverrides.GetSize()));
  for (int i = 0; i < m_arrOverrides.GetSize(); ++i) m_arrOverrides[i].Write(b);
  return 1;
}

int CIndCondition::Read(CBuffer& b) {
  m_nPeriod = static_cast<std::int16_t>(b.ReadShort());
  m_nMultiplier = static_cast<std::int16_t>(b.ReadShort());
  m_nKind = b.ReadByte();
  if (m_nKind == kPatternKind) {
    m_pattern.Read(b);
  } else {
    const std::uint32_t file = b.ReadInt();
    std::string text;
    b.ReadString(text);
    m_ind.Read(b);
    // Set after the body is read, so the id and text stored in front of it are the ones that
    // stand.
    m_ind.SetIndID(file, text);
  }
  m_comparison.Read(b);
  // Emptied first, so reading into a used condition replaces its overrides instead of merging with
  // them.
  m_arrOverrides.RemoveAll();
  for (std::uint16_t n = b.ReadShort(); n > 0; --n) {
    CNamedValue value;
    value.Read(b);
    m_arrOverrides.InsertSorted(value);
  }
  return 1;
}

bool CIndCondition::GetParam(std::int16_t i, CQRParam& out) const {
  const auto& params = m_nKind == kPatternKind ? m_pattern.m_arrParam : m_ind.m_arrParam;
  if (i < 0 || i >= static_cast<int>(params.size())) return false;
  out = params[static_cast<std::size_t>(i)];
  return true;
}

bool CIndCondition::SetParamValue(std::int16_t i, double value) {
  auto& params = m_nKind == kPatternKind ? m_pattern.m_arrParam : m_ind.m_arrParam;
  return SetParamOverride(params, m_arrOverrides, i, value);
}

// For an indicator an override found by parameter name wins over the formula's own value. A
// pattern answers from its own parameters, into which ApplyPatternParams writes the overrides.
double CIndCondition::GetParamValue(int i) {
  if (m_nKind == kPatternKind) return m_pattern.GetParamValue(i);
  if (i < 0 || i >= static_cast<int>(m_ind.m_arrParam.size())) return 0.0;
  const int k = m_arrOverrides.Find(m_ind.m_arrParam[static_cast<std::size_t>(i)].m_strName);
  return k >= 0 ? m_arrOverrides[k].value : m_ind.GetParamValue(i);
}

std::string CIndCondition::GetParamText() {
  return m_nKind == kPatternKind ? m_pattern.GetText() : m_ind.GetParamDescribe();
}

// The old indexes are dropped before the expressions they point into are rebuilt. A failed Prepare
// leaves the expression list empty, which BuildConditionFormula takes as the sign to stop with no
// signal line.
void CIndCondition::PrepareIndicator() {
  m_nSignalLine = -1;
  m_nExitLine = -1;
  if (m_nPeriod <= 0 || m_nKind != kIndicatorKind) return;
  if (m_ind.Prepare(m_nStockKey, m_nPeriod, m_nMultiplier, &m_arrOverrides) != 0) m_ind.m_arrExp.clear();
}

// A stored pattern condition carries its pattern's parameters as overrides only.
void CIndCondition::ApplyPatternParams() {
  // Defaults are set up only when there are no parameters yet, so values already present survive;
  // a parameter without an override keeps its value.
  if (m_pattern.m_arrParam.empty()) m_pattern.InitParams();
  for (CQRParam& param : m_pattern.m_arrParam) {
    const int k = m_arrOverrides.Find(param.m_strName);
    if (k >= 0) param.SetValue(m_arrOverrides[k].value);
  }
}

void CIndCondition::BuildConditionFormula(bool keepSignals) {
  PrepareIndicator();
  if (m_nKind == kPatternKind) {
    ApplyPatternParams();
    m_pattern.Prepare();
    return;
  }
  // Fundamentals conditions and formulas that failed to prepare end here with the signal line at
  // -1, for which ForEachSetBar finds no bars.
  if (m_nPeriod <= 0 || m_ind.m_arrExp.empty()) return;
  std::string text;
  switch (m_ind.m_group.m_nClass) {
    case 0:
      text = ComparisonFormula(m_comparison);
      break;
    case 1:
    case 3:
      // The formula's last line is the signal: with five lines the index is 4.
      m_nSignalLine = static_cast<int>(m_ind.m_arrExp.size()) - 1;
      return;
    case 2:
      // With keepSignals the entry and exit lines are read separately, as CalcSignals needs both.
      // Otherwise the one signal chosen by its caption is compiled as an extra line.
      if (keepSignals) {
        m_nSignalLine = m_ind.FindExp("ENTERLONG");
        m_nExitLine = m_ind.FindExp("EXITLONG");
        return;
      }
      text = SignalFormula(m_comparison.m_strLine);
      break;
    default:
      // Another class's formula (the built-in price alarms) is its own condition, like a
      // screening formula: its last line.
      m_nSignalLine = static_cast<int>(m_ind.m_arrExp.size()) - 1;
      return;
  }
  // Value texts go into the formula as they stand: one that closes the comparison and adds a
  // statement of its own is refused.
  if (text.empty() || !IsOneExpression(text)) return;
  std::string error;
  // A refused line gives -1, so the condition then finds no hits; the message is not passed on.
  m_nSignalLine = m_ind.AddCheckedLine(text, error);
}

void CIndCondition::ResetExpressions() {
  m_nSignalLine = -1;
  m_nExitLine = -1;
  m_ind.m_arrExp.clear();
}

// Answers yes or no without producing hits, as there are no bars. Value texts that are not numbers
// count as 0. With values 5 and 10, code 0 accepts 5 and up, and code 3 accepts 5 to 10 with both
// ends included.
int CIndCondition::EvaluateFundamentals(CGoods& goods) const {
  const int i = GetJbmFieldIndex(m_comparison.m_strLine);
  if (i < 0 || i >= kJbmValueCount) return 0;
  const double f = goods.jbm.GetDouble(i);
  const double a = std::atof(m_comparison.m_strValue1.c_str());
  const double b = std::atof(m_comparison.m_strValue2.c_str());
  switch (m_comparison.m_nCode) {
    case 0: return f >= a ? 1 : 0;
    case 1: return f <= a ? 1 : 0;
    case 2: return f == a ? 1 : 0;
    case 3: return a <= f && f <= b ? 1 : 0;
    default: return 0;
  }
}

// The range is cut to the bars the line has values for. With first 0, last 99, m_nFirst 25 and 100
// values, bars 25 to 99 are looked at. An index of -1 or a line without valid values gives 0, so
// callers can pass an unresolved index.
template <class Fn>
int CIndCondition::ForEachSetBar(int line, int first, int last, Fn fn) const {
  if (line < 0 || line >= static_cast<int>(m_ind.m_arrExp.size())) return 0;
  const CQRExp& exp = m_ind.m_arrExp[static_cast<std::size_t>(line)];
  if (exp.m_bValid == 0 || exp.m_pValue == nullptr) return 0;
  int found = 0;
  const int end = std::min(last, exp.Size() - 1);
  for (int i = std::max(first, exp.m_nFirst); i <= end; ++i) {
    if (exp.m_pValue[i] == 0) continue;
    fn(i);
    ++found;
  }
  return found;
}

// Key and extra both take the bar's time, by which KeepHolding and the group find the bar again.
// The result counts set bars, not the growth of hits.
int CIndCondition::CollectHits(CIdValueArray& hits, const CGoods& goods, const CKLineBar* bars, int line, int first,
                               int last) const {
  return ForEachSetBar(line, first, last, [&](int i) {
    CIdValueRecord hit;
    hit.id = goods.GetId();
    hit.key = hit.extra = bars[i].time;
    hits.InsertSorted(hit);
  });
}

int CIndCondition::Evaluate(CIdValueArray& hits, CGoods* goods, std::uint32_t from, std::uint32_t to) {
  if (goods == nullptr) return 0;
  // Here hits stays untouched even when the result is 1.
  if (m_nPeriod <= 0) return EvaluateFundamentals(*goods);
  std::unique_ptr<CBarSeries> series;
  int first = 0, last = 0;
  if (GetBarRange(*goods, m_nPeriod, m_nMultiplier, from, to, series, first, last) == 0 || series == nullptr)
    return 0;
  return EvaluateBars(hits, *goods, series->Display(), first, last);
}

int CIndCondition::EvaluateBars(CIdValueArray& hits, CGoods& goods, const std::vector<CKLineBar>& bars, int first,
                                int last) {
  const int count = static_cast<int>(bars.size());
  if (count == 0 || last >= count || first > last) return 0;
  if (m_nKind == kPatternKind) {
    // The pattern only borrows the bars, so the pointer is cleared after the match, before the
    // caller's array can go away.
    m_pattern.m_pTargetBars = bars.data();
    m_pattern.m_nTargetCount = count;
    m_pattern.m_nTargetStock = goods.GetId();
    CIdValueRecord best;
    best.id = goods.GetId();
    best.flag = 1;
    // The end is passed as last + 1, while last itself is inclusive here. A match adds one hit for
    // the whole range, where a formula adds one for each set bar.
    const bool matched = m_pattern.Match(&best, first, last + 1);
    m_pattern.m_pTargetBars = nullptr;
    if (!matched) return 0;
    hits.InsertSorted(best);
    return 1;
  }
  // Only the signal line is read: the formula's other lines are not computed.
  m_ind.Run(&goods, bars.data(), count, first, last, 0, m_nSignalLine);
  // The line has to be read before Finish, which ends the run.
  const int found = CollectHits(hits, goods, bars.data(), m_nSignalLine, first, last);
  m_ind.Finish();
  return found > 0 ? 1 : 0;
}

int CIndCondition::KeepHolding(CIdValueArray& hits, CGoods& goods, const std::vector<CKLineBar>& bars, int first,
                              int last) {
  const int count = static_cast<int>(bars.size());
  // Built with the same sort order as hits, because it replaces hits at the end.
  CIdValueArray kept(hits.m_nOrder);
  if (count > 0 && last < count && first <= last && m_nKind == kIndicatorKind) {
    m_ind.Run(&goods, bars.data(), count, first, last, 0, m_nSignalLine);
    const auto begin = bars.begin() + first, end = bars.begin() + last + 1;
    for (const CIdValueRecord& hit : hits.Items()) {
      // Relies on bars ascending in time. With times 10, 20 and 30, a hit at 20 is tested at its
      // bar; a hit at 25 lands on 30, does not match and is dropped.
      const auto at =
          std::lower_bound(begin, end, hit.key, [](const CKLineBar& b, std::uint32_t t) { return b.time < t; });
      if (at != end && at->time == hit.key && IsSetAt(m_nSignalLine, static_cast<int>(at - bars.begin())))
        kept.InsertSorted(hit);
    }
    m_ind.Finish();
  }
  // Done even when the range or the kind was unsuitable: hits is then emptied, as an intersection
  // with nothing would be.
  hits = kept;
  return hits.GetSize() > 0 ? 1 : 0;
}

std::uint8_t CIndCondition::EvaluateSignal(CIdValueArray& hits, CGoods* goods, std::uint32_t from, std::uint32_t to,
                                           std::uint8_t state) {
  if (goods == nullptr || m_nPeriod <= 0) return kSignalNone;
  std::unique_ptr<CBarSeries> series;
  int first = 0, last = 0;
  if (GetBarRange(*goods, m_nPeriod, m_nMultiplier, from, to, series, first, last) == 0 || series == nullptr)
    return kSignalNone;
  const std::vector<CKLineBar>& bars = series->Display();
  const int count = static_cast<int>(bars.size());
  if (count == 0 || last >= count || first > last) return kSignalNone;
  // No single line is asked for, since which signals are read depends on the state and on what the
  // first one finds.
  m_ind.Run(goods, bars.data(), count, first, last, 0);
  std::uint8_t event = kSignalNone;
  const auto collect = [&](const char* name) {
    return CollectHits(hits, *goods, bars.data(), m_ind.FindExp(name), first, last) > 0;
  };
  if (!m_ind.m_arrExp.empty()) {
    // An open position looks only for its own exit: in state 11 a set EXITLONG gives 12, and an
    // ENTERSHORT is ignored. Any other state tries the long entry first and the short entry only
    // when there is none.
    if (state == kLongEntry) {
      if (collect("EXITLONG")) event = kLongExit;
    } else if (state == kShortEntry) {
      if (collect("EXITSHORT")) event = kShortExit;
    } else if (collect("ENTERLONG")) {
      event = kLongEntry;
    } else if (collect("ENTERSHORT")) {
      event = kShortEntry;
    }
  }
  m_ind.Finish();
  return event;
}

std::vector<int> CIndCondition::SetBars(int line, int first, int last) const {
  std::vector<int> bars;
  ForEachSetBar(line, first, last, [&](int i) { bars.push_back(i); });
  return bars;
}

// A range of one bar, so the result is true only when that bar has a value and it is not 0.
bool CIndCondition::IsSetAt(int line, int i) const { return ForEachSetBar(line, i, i, [](int) {}) > 0; }

void CIndCondition::CalcSignals(std::vector<std::uint32_t>& buyTimes, std::vector<std::uint32_t>& sellTimes,
                                CBarSeries* series, int first, int last) {
  if (series == nullptr || series->owner == nullptr || m_nKind == kPatternKind) return;
  const std::vector<CKLineBar>& bars = series->Display();
  const int count = static_cast<int>(bars.size());
  if (count <= 0) return;
  // All lines are computed because two may be read. The exit line is set only by a build with
  // keepSignals for a trading system; otherwise sellTimes gets nothing.
  m_ind.Run(series->owner, bars.data(), count, first, last, 0);
  if (!m_ind.m_arrExp.empty()) {
    ForEachSetBar(m_nSignalLine, first, last, [&](int i) { buyTimes.push_back(bars[i].time); });
    ForEachSetBar(m_nExitLine, first, last, [&](int i) { sellTimes.push_back(bars[i].time); });
  }
  m_ind.Finish();
}

// Both dates must match exactly; a narrower range inside a cached one is not found. The cache
// keeps ownership, so the pointer is good until ClearSeriesCache. On null, first and last are
// unchanged.
CBarSeries* CIndCondition::FindCachedSeries(const CGoods* goods, std::uint32_t from, std::uint32_t to, int& first,
                                            int& last) const {
  for (const CCachedSeries& entry : m_arrSeriesCache) {
    if (entry.series == nullptr || entry.series->owner != goods || entry.from != from || entry.to != to) continue;
    first = entry.first;
    last = entry.last;
    return entry.series.get();
  }
  return nullptr;
}

void CIndCondition::ClearSeriesCache() { m_arrSeriesCache.clear(); }
