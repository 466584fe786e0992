/*
 * Compiles a formula's text into a shared program and runs it over an array of bars, leaving one
 * value per bar in its lines. Compile replaces the program and rebuilds the lines; Calc then binds
 * the bar columns, lends the output lines' storage to the evaluator and has FillLines settle the
 * values and valid ranges. Seeds for recursive averages are kept between runs under a key of the
 * run's inputs and dropped when the program changes. Parameters must be declared before compiling,
 * as their names go into the compiler's input.
 */
#include "calc/model/QRIndBase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "calc/Bars.h"
#include "calc/engine/Compiler.h"
#include "calc/engine/Kernels.h"

void* CQRIndBase::m_pCwxData = nullptr;

namespace {

// Changes only the bytes 'a' to 'z', whatever the locale, so ab1 and AB1 match once both have
// passed through it.
std::string UpperName(const std::string& s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

// Answers the run's scalar questions through the formula's call-backs.
class CallbackSource final : public calc::ScalarSource {
 public:
  explicit CallbackSource(CQRIndBase& ind) : m_ind(ind) {}
  double DynaInfo(int item) override { return m_ind.GetDynaInfo(m_ind.m_nStockKey, item); }
  double Finance(int item) override { return m_ind.GetFinance(m_ind.m_nStockKey, item); }
  double Capital() override { return m_ind.GetFloatLots(m_ind.m_nStockKey); }
  double DynaInfoOf(uint32_t key, int item) override { return m_ind.GetDynaInfo(key, item); }
  int TodayMinuteNo(uint32_t time) override { return m_ind.GetTodayMinuteNo(m_ind.m_nStockKey, time); }
  uint32_t StockKey() override { return m_ind.m_nStockKey; }
  // Key 0 goes to the call-back that takes no stock, another key to the one that does. bars and
  // count start at null and 0 because the default call-backs leave them untouched, which then
  // reads as no bars. The buffer is handed to out.bytes before the count is judged, so out holds
  // it on a false return too.
  bool Bars(uint32_t key, int period, int multiplier, calc::OtherBars& out) override {
    void* bars = nullptr;
    int count = 0;
    if (key == 0) {
      m_ind.GetPeriodBars(static_cast<int16_t>(period), static_cast<int16_t>(multiplier), bars, count);
    } else {
      m_ind.GetStockPeriodBars(key, static_cast<int16_t>(period), static_cast<int16_t>(multiplier), bars, count);
    }
    out.bytes.reset(static_cast<uint8_t*>(bars));
    out.count = bars != nullptr ? count : 0;
    return bars != nullptr && count > 0;
  }

 private:
  CQRIndBase& m_ind;
};

// The line object of a compiled line, with the line's own style.
CQRExp LineExp(const calc::OutputLine& line, int16_t id) {
  CQRExp exp;
  exp.m_strName = line.name;
  exp.m_strText = line.caption;
  exp.m_nID = id;
  exp.m_nDrawStyle = line.drawStyle;
  exp.m_nLayer = line.layer;
  exp.m_bHasColor = line.hasColor;
  exp.m_crColor = line.color;
  exp.m_bHasThick = line.hasThick;
  exp.m_nThick = line.thick;
  exp.m_nDecimals = line.decimals;
  return exp;
}

}  // namespace

int CNewExpReaderBase::StockExists(uint32_t) { return 0; }
std::unique_ptr<CQRIndBase> CNewExpReaderBase::FindFormula(const std::string&) { return nullptr; }

CQRIndBase::CQRIndBase(const CQRIndBase& o) { CopyFrom(o); }

CQRIndBase& CQRIndBase::operator=(const CQRIndBase& o) {
  // CopyFrom drops the seeds and the lent columns, so an object assigned to itself must not reach
  // it.
  if (this != &o) CopyFrom(o);
  return *this;
}

CQRIndBase::~CQRIndBase() = default;

// The program is shared and the bars are copied as a pointer, so both objects read the same bar
// array and its owner must outlive their runs. The lines bring their own copy of the values. The
// workspace, the own columns and the lock are not copied, which is what keeps runs of two copies
// apart.
void CQRIndBase::CopyFrom(const CQRIndBase& o) {
  m_group = o.m_group;
  m_strName = o.m_strName;
  m_strKeyName = o.m_strKeyName;
  m_strDescribe = o.m_strDescribe;
  m_strParam = o.m_strParam;
  m_strAxe = o.m_strAxe;
  m_strExp = o.m_strExp;
  m_strParamHelp = o.m_strParamHelp;
  m_strComment = o.m_strComment;
  m_nIndID = o.m_nIndID;
  m_strIndText = o.m_strIndText;
  m_strPassword = o.m_strPassword;
  m_bMainChart = o.m_bMainChart;
  m_bShowDecimals = o.m_bShowDecimals;
  m_bCommon = o.m_bCommon;
  m_mrtj = o.m_mrtj;
  m_pctj = o.m_pctj;
  m_arrParam = o.m_arrParam;
  m_arrExp = o.m_arrExp;
  m_arrDrawExp = o.m_arrDrawExp;
  m_arrDrawItem = o.m_arrDrawItem;
  m_arrDrawFunc = o.m_arrDrawFunc;
  m_arrAxe = o.m_arrAxe;
  m_nPeriod = o.m_nPeriod;
  m_nMultiplier = o.m_nMultiplier;
  m_pBars = o.m_pBars;
  m_nBarCount = o.m_nBarCount;
  m_nFirstBar = o.m_nFirstBar;
  m_nEndBar = o.m_nEndBar;
  m_dExtra = o.m_dExtra;
  m_bAltParam = o.m_bAltParam;
  m_nStockKey = o.m_nStockKey;
  m_nDataVersion = o.m_nDataVersion;
  m_pColumns = nullptr;  // the columns' owner lends them to one object
  m_program = o.m_program;
  m_seeds.Clear();  // seeds belong to the program they were computed with
  m_calcError.clear();
}

void CQRIndBase::SetStockKey(uint32_t key) { m_nStockKey = key; }
double CQRIndBase::GetDynaInfo(uint32_t, int) { return 0; }
double CQRIndBase::GetFinance(uint32_t, int) { return 0; }
double CQRIndBase::GetFloatLots(uint32_t) { return 0; }
uint8_t CQRIndBase::GetStockKind(uint32_t) { return 10; }
int16_t CQRIndBase::GetTodayMinuteNo(uint32_t, uint32_t) { return 0; }
double CQRIndBase::GetLimitRatio(uint32_t) { return 0.1; }
int CQRIndBase::HasStock(uint32_t) { return 0; }
void CQRIndBase::GetPeriodBars(int16_t, int16_t, void*&, int&) {}
void CQRIndBase::GetStockPeriodBars(uint32_t, int16_t, int16_t, void*&, int&) {}
// The default reader finds no formula, so a derived class must supply its own before a text can
// refer to other formulas.
std::unique_ptr<CNewExpReaderBase> CQRIndBase::CreateExpReader() { return std::make_unique<CNewExpReaderBase>(); }

// A value that was set wins over the declared default; an index outside the parameters gives 0.
double CQRIndBase::GetParamValue(int i) {
  if (i < 0 || i >= static_cast<int>(m_arrParam.size())) return 0;
  const CQRParam& p = m_arrParam[static_cast<std::size_t>(i)];
  return p.m_bSetValue ? p.m_dValue : p.m_dDefault;
}

// For a formula named MA1, the text ma1 compiles m_strExp, and a reported error range then refers
// to that stored text. An unnamed formula skips the comparison, or an empty text would match the
// empty name.
int CQRIndBase::Str2Exp(const std::string& text, std::string& message, int& start, int& end) {
  if (!m_strName.empty() && UpperName(text) == UpperName(m_strName))
    return Compile(m_strExp, m_strName, message, start, end);
  return Compile(text, m_strName, message, start, end);
}

int CQRIndBase::Str2Exp(const std::string& text, const std::string& name, std::string& message, int& start,
                        int& end) {
  return Compile(text, name, message, start, end);
}

// Works on a local program first and touches the object only after success, so a rejected text
// leaves the previous program and its lines usable.
int CQRIndBase::Compile(const std::string& text, const std::string& name, std::string& message, int& start,
                        int& end) {
  calc::CompileInput input;
  input.text = text;
  input.selfName = name;
  for (const CQRParam& p : m_arrParam) input.paramNames.push_back(p.m_strName);
  std::unique_ptr<CNewExpReaderBase> reader;
  // Called when the text refers to another formula. The reader is made at the first such call and
  // kept for later ones; it is captured by reference, so the resolver is good only while this
  // method runs. The found formula's parameters are parsed first, because their names and current
  // values are passed on with its text.
  input.resolver = [this, &reader](const std::string& formula, calc::FormulaSource& out) {
    if (!reader) reader = CreateExpReader();
    std::unique_ptr<CQRIndBase> ind = reader ? reader->FindFormula(formula) : nullptr;
    if (!ind) return false;
    std::string m;
    int s, e;
    if (ind->Str2Param(ind->m_strParam, m, s, e) != 0) return false;
    out.text = ind->m_strExp;
    for (int i = 0; i < static_cast<int>(ind->m_arrParam.size()); ++i)
      out.params.emplace_back(ind->m_arrParam[static_cast<std::size_t>(i)].m_strName, ind->GetParamValue(i));
    return true;
  };
  calc::CompileError error;
  auto program = calc::CompileFormula(input, error);
  if (!program) {
    message = error.message;
    // The compiler's offsets into text are turned into character positions for the caller.
    start = calc::CharOffset(text, error.start);
    end = calc::CharOffset(text, error.end);
    return error.code;
  }
  // Copies that share the old program keep it alive through their own pointers. The seeds must go
  // with it here, since they are stored by column number of the program that made them.
  m_program = std::move(program);
  m_seeds.Clear();
  m_arrExp.clear();
  // The line's id is its position among the outputs, and Calc relies on the same order to pair
  // lines with outputs.
  for (std::size_t k = 0; k < m_program->outputs.size(); ++k)
    m_arrExp.push_back(LineExp(m_program->outputs[k], static_cast<int16_t>(k)));
  m_arrDrawExp.clear();
  for (const calc::OutputLine& line : m_program->drawLines) m_arrDrawExp.push_back(LineExp(line, -1));
  m_arrDrawFunc.clear();
  for (const calc::Program::DrawFunc& f : m_program->drawFuncs) {
    CQRDrawFunc func;
    func.m_nType = f.type;
    func.m_nFirst = f.first;
    func.m_nEnd = f.end;
    func.m_strText = f.text;
    m_arrDrawFunc.push_back(std::move(func));
  }
  m_arrDrawItem.clear();
  for (const calc::Program::DrawItem& item : m_program->drawItems)
    m_arrDrawItem.push_back({item.kind, item.line, item.text});
  message.clear();
  start = end = 0;
  return 0;
}

// Only the valid flag is reset, not the old numbers: each line's dirty range still tells the next
// run which bars to clear. A negative count is taken as 0.
void CQRIndBase::Alloc(int count) {
  if (count < 0) count = 0;
  for (auto* lines : {&m_arrExp, &m_arrDrawExp}) {
    for (CQRExp& exp : *lines) {
      exp.Resize(count);
      exp.m_bValid = 0;
    }
  }
}

int CQRIndBase::Calc(int first, int last, int onlyLine) {
  m_calcError.clear();
  if (!m_program || m_pBars == nullptr || m_nBarCount <= 0) return 0;
  std::vector<double>& params = m_paramValues;
  params.clear();
  for (const CQRParam& p : m_arrParam) params.push_back(p.m_dValue);
  CallbackSource source(*this);
  calc::EvalContext ctx;
  ctx.bars = m_pBars;
  ctx.period = m_nPeriod;
  ctx.multiplier = m_nMultiplier;
  ctx.barCount = m_nBarCount;
  ctx.firstBar = m_nFirstBar;
  ctx.endBar = m_nEndBar;
  ctx.params = params.data();
  ctx.paramCount = static_cast<int>(params.size());
  ctx.source = &source;
  // A line number outside the outputs becomes -1, which computes all of them.
  ctx.onlyOutput = onlyLine >= 0 && onlyLine < static_cast<int>(m_program->outputs.size()) ? onlyLine : -1;
  if (m_pColumns != nullptr) {
    m_pColumns->Bind(m_pBars, m_nBarCount, m_nPeriod, m_nDataVersion);
    ctx.columns = m_pColumns;
  } else {
    m_columns.Bind(m_pBars, m_nBarCount, m_nPeriod, ColumnsVersion());
    ctx.columns = &m_columns;
  }
  m_lineBuffers.assign(m_program->outputs.size(), nullptr);
  for (std::size_t k = 0; k < m_lineBuffers.size() && k < m_arrExp.size(); ++k) {
    CQRExp& exp = m_arrExp[k];
    // Must come before the pointer is taken, as growing the vector can move its storage. Outputs
    // without a line object keep a null buffer.
    if (exp.Size() < m_nBarCount) exp.Resize(m_nBarCount);
    m_lineBuffers[k] = exp.m_pValue;
  }
  ctx.outputBuffers = m_lineBuffers.data();
  const bool seeds = m_nDataVersion != 0 && calc::HasSeeds(*m_program);
  const uint64_t key = seeds ? RunKey(params) : 0;
  const calc::SeedTable::Entry* kept = seeds ? m_seeds.Find(key) : nullptr;
  // Seeds are written by column number, so seedBar needs one entry per column of the program. Each
  // entry is first set to -1, the mark of a column without a seed; otherwise positions from the
  // last run would remain in columns that this key has no seed for.
  if (kept != nullptr && m_workspace.seedBar.size() == static_cast<std::size_t>(m_program->columnCount)) {
    std::fill(m_workspace.seedBar.begin(), m_workspace.seedBar.end(), -1);
    for (int i = 0; i < kept->count; ++i) {
      const calc::SeedTable::Seed& seed = kept->At(i);
      m_workspace.seedBar[static_cast<std::size_t>(seed.column)] = seed.bar;
      m_workspace.seed[static_cast<std::size_t>(seed.column)] = seed.value;
    }
    m_workspace.seedScalars = kept->scalars;
  } else {
    m_workspace.seedBar.clear();
  }
  if (!calc::Evaluate(*m_program, ctx, first, last, m_workspace, m_calcError)) {
    for (std::size_t k = 0; k < m_arrExp.size(); ++k) {
      CQRExp& exp = m_arrExp[k];
      exp.m_bValid = 0;
      // It is not known which bars the failed run reached, so the whole line is marked dirty and
      // the next fill clears whatever it does not overwrite.
      if (k < m_workspace.direct.size() && m_workspace.direct[k]) {  // partly computed in place
        exp.m_dirtyLo = 0;
        exp.m_dirtyHi = exp.Size();
      }
    }
    return 0;
  }
  // Keeps only the columns that have a seed bar, under the key computed before the run, so that a
  // later run with equal inputs finds them.
  if (seeds) {
    m_keptSeeds.clear();
    for (std::size_t c = 0; c < m_workspace.seedBar.size(); ++c)
      if (m_workspace.seedBar[c] >= 0)
        m_keptSeeds.push_back({static_cast<int32_t>(c), m_workspace.seedBar[c], m_workspace.seed[c]});
    m_seeds.Store(key, m_workspace.seedScalars, m_keptSeeds);
  }
  const int d0 = std::clamp(m_nFirstBar, 0, m_nBarCount);
  // An end bar of 0, or one outside the array, means the end of the bars: with 500 bars, a first
  // bar of 20 and an end of 0, the usable range is [20, 500).
  const int d1 = m_nEndBar > d0 && m_nEndBar <= m_nBarCount ? m_nEndBar : m_nBarCount;
  first = std::max(first, d0);
  last = std::min(last, d1);
  FillLines(m_arrExp, m_program->outputs, first, last, d1, ctx.onlyOutput);
  // When one output was asked for, INT_MAX matches no draw line, so FillLines marks them all
  // invalid.
  FillLines(m_arrDrawExp, m_program->drawLines, first, last, d1, ctx.onlyOutput < 0 ? -1 : INT_MAX);
  return 1;
}

// The data version of the object's own columns: the caller's, told apart by the stock and the
// multiplier, so that columns kept for one stock are never taken for another's; 0 stays 0.
uint64_t CQRIndBase::ColumnsVersion() const {
  if (m_nDataVersion == 0) return 0;
  // The stock fills the upper 32 bits and the multiplier the lower 16: stock 5 with multiplier 1
  // gives 0x500000001. The cast to 16 unsigned bits stops a negative multiplier from spreading its
  // sign over the stock.
  uint64_t h = (m_nDataVersion ^ (static_cast<uint64_t>(m_nStockKey) << 32 | static_cast<uint16_t>(m_nMultiplier))) *
               0x9E3779B97F4A7C15ULL;
  h ^= h >> 29;
  // 0 is reserved for keeping nothing, so a hash that happens to be 0 is moved to 1.
  return h != 0 ? h : 1;
}

// The stock, the shape of the bar array, the parameters and the caller's data version: what the
// seeds of a run depend on besides the call-back values, which the evaluator checks itself.
uint64_t CQRIndBase::RunKey(const std::vector<double>& params) const {
  uint64_t h = 0x243F6A8885A308D3ULL;
  // Takes the data in words of 8 bytes and pads a shorter last word with zeros. Each word is
  // multiplied into the state before the next, so the order counts: parameters 5, 10 and 10, 5
  // give different input to the hash.
  auto mix = [&h](const void* data, std::size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < n; i += 8) {
      uint64_t w = 0;
      std::memcpy(&w, p + i, std::min<std::size_t>(8, n - i));
      h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
      h ^= h >> 29;
    }
  };
  // The 16-bit period and multiplier are widened so that the array is six equal fields without
  // padding, 24 bytes or three words.
  const int32_t shape[6] = {static_cast<int32_t>(m_nStockKey), m_nBarCount, m_nFirstBar, m_nEndBar, m_nPeriod, m_nMultiplier};
  mix(shape, sizeof shape);
  mix(&m_nDataVersion, sizeof m_nDataVersion);
  if (!params.empty()) mix(params.data(), params.size() * sizeof(double));
  return h;
}

// Copies the computed bars [first, last) of each line into its values; a line computed in place
// holds bars [start of its column, end) of this run, those outside [first, last) go back to the
// invalid marker.
void CQRIndBase::FillLines(std::vector<CQRExp>& exps, const std::vector<calc::OutputLine>& sources, int first, int last,
                           int end, int onlyLine) {
  const std::size_t lines = std::min(exps.size(), sources.size());
  // Only the formula's output lines were lent to the evaluator; draw lines are always copied from
  // the workspace.
  const bool outputs = &exps == &m_arrExp;
  for (std::size_t k = 0; k < lines; ++k) {
    CQRExp& exp = exps[k];
    if (onlyLine >= 0 && k != static_cast<std::size_t>(onlyLine)) {
      exp.m_bValid = 0;  // not computed by this run
      continue;
    }
    const calc::Operand& src = sources[k].source;
    if (exp.Size() < m_nBarCount) exp.Resize(m_nBarCount);
    double* v = exp.m_pValue;
    const bool direct = outputs && k < m_workspace.direct.size() && m_workspace.direct[k] != 0;
    int dirtyLo = exp.m_dirtyLo, dirtyHi = exp.m_dirtyHi;
    // The evaluator may have written from the column's start up to end, so the dirty range is
    // widened to cover that before clearing.
    if (direct) {
      dirtyLo = std::min(dirtyLo, m_workspace.start[static_cast<std::size_t>(src.index)]);
      dirtyHi = std::max(dirtyHi, end);
    }
    // Bars outside this run that an earlier run filled go back to the invalid marker.
    for (int i = dirtyLo; i < std::min(dirtyHi, first); ++i) v[i] = calc::kInvalid;
    // Example: an earlier run filled [0, 100) and this one computes [90, 95). The loop above
    // clears 0 to 89, this one clears 95 to 99, and the dirty range shrinks to [90, 95).
    for (int i = std::max(dirtyLo, last); i < dirtyHi && i < exp.Size(); ++i) v[i] = calc::kInvalid;
    // A result that is no column is a single number: it is kept in m_dValue and repeated over the
    // bars of the run. std::max makes the range empty when last is below first.
    if (!src.column) {
      exp.m_dValue = calc::ValueAt(m_workspace, src, 0);
      std::fill(v + first, v + std::max(first, last), exp.m_dValue);
    } else if (!direct && first < last) {
      const double* col = m_workspace.data[static_cast<std::size_t>(src.index)];
      std::copy(col + first, col + last, v + first);
    }
    // Skips the leading bars without a value. If none is valid, m_nFirst ends at last, one past
    // m_nLast, and a scan between them finds nothing.
    int firstValid = first;
    while (firstValid < last && !calc::IsValid(v[firstValid])) ++firstValid;
    exp.m_dirtyLo = first;
    exp.m_dirtyHi = std::max(first, last);
    exp.m_nFirst = firstValid;
    exp.m_nLast = last - 1;
    exp.m_bValid = first < last ? 1 : 0;
  }
}

// Clears the error text alone; the lines, the program and the seeds stay as they are.
void CQRIndBase::Change() { m_calcError.clear(); }

// Ignores the case of ASCII letters. With duplicate names the first line wins; -1 means no match.
int16_t CQRIndBase::FindExp(const std::string& name) const {
  const std::string key = UpperName(name);
  for (std::size_t k = 0; k < m_arrExp.size(); ++k)
    if (UpperName(m_arrExp[k].m_strName) == key) return static_cast<int16_t>(k);
  return -1;
}

// Equality rests on this too, so two formulas of the same class and key name count as equal even
// when their texts differ. Without a key name the upper-case name stands in, which keeps the order
// independent of ASCII case.
int CQRIndBase::Compare(const CQRIndBase& o) const {
  if (m_group.m_nClass != o.m_group.m_nClass) return m_group.m_nClass < o.m_group.m_nClass ? -1 : 1;
  const std::string a = m_strKeyName.empty() ? UpperName(m_strName) : m_strKeyName;
  const std::string b = o.m_strKeyName.empty() ? UpperName(o.m_strName) : o.m_strKeyName;
  return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

// The period must be the one the bars were stored with, since it selects the record layout used to
// find the bar at index.
uint32_t CQRIndBase::GetTime(const void* bars, int index, int period) { return calc::BarTime(bars, index, period); }
double CQRIndBase::GetOpen(const void* bars, int index, int period) {
  return calc::BarValue(bars, index, period, calc::BarField::kOpen);
}
double CQRIndBase::GetHigh(const void* bars, int index, int period) {
  return calc::BarValue(bars, index, period, calc::BarField::kHigh);
}
double CQRIndBase::GetLow(const void* bars, int index, int period) {
  return calc::BarValue(bars, index, period, calc::BarField::kLow);
}
double CQRIndBase::GetClose(const void* bars, int index, int period) {
  return calc::BarValue(bars, index, period, calc::BarField::kClose);
}
double CQRIndBase::GetVolume(const void* bars, int index, int period) {
  return calc::BarValue(bars, index, period, calc::BarField::kVolume);
}
