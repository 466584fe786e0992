// The expression reader: extending a prepared formula by a line, and recalculating a formula
// over many parameter combinations without compiling it again.
#include <algorithm>

#include "calc/lang/Error.h"
#include "calc/model/QRIndBase.h"

namespace {

// Drops blanks at both ends and semicolons at the end only: " A:C; ; " becomes "A:C". CheckExp can
// then join the parts with exactly one ';'.
std::string Trimmed(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (std::isspace(static_cast<unsigned char>(s[a])) != 0)) ++a;
  while (b > a && (std::isspace(static_cast<unsigned char>(s[b - 1])) != 0 || s[b - 1] == ';')) --b;
  return s.substr(a, b - a);
}

}  // namespace

// Tests a new line by compiling it together with the formula's present source. Returns 0 or the
// error code, with the message in text.
int CNewExpReaderBase::CheckExp(CQRIndBase& formula, CQRExp& line, double* errorPos, std::string& text,
                                uint8_t* flag) {
  if (flag != nullptr) *flag = 1;
  if (!formula.m_program) {
    text = "公式尚未编译";
    return calc::kErrSyntax;
  }
  const std::string body = Trimmed(formula.m_program->source);
  const std::string added = Trimmed(line.m_strText);
  // With the source "A:C" and a line named B, head is "A:C;\r\nB:", and the line's own text starts
  // right behind it.
  const std::string head = body + (body.empty() ? "" : ";\r\n") + line.m_strName + ":";
  const std::string source = head + added + ";";
  // Both are kept before Compile so that they can be put back afterwards.
  const auto program = formula.m_program;
  const std::vector<CQRExp> lines = formula.m_arrExp;
  std::string message;
  int start = 0, end = 0;
  const int r = formula.Compile(source, formula.m_strName, message, start, end);
  if (r != 0) {
    formula.m_program = program;  // a refused line leaves the formula as it was
    formula.m_arrExp = lines;
    text = message;
    // Moves the position from the joined source to the trimmed line text by taking off the
    // characters of head; a fault inside head itself would be negative and becomes 0.
    if (errorPos != nullptr) *errorPos = std::max(0, start - calc::CharOffset(source, static_cast<int>(head.size())));
    return r;
  }
  // The program is not put back here, so it already includes the new line while the list does not
  // until the caller appends it.
  formula.m_arrExp = lines;  // the caller appends the new line
  line.m_strText = added;
  line.m_nID = -1;
  text.clear();
  if (errorPos != nullptr) *errorPos = 0;
  return 0;
}

void CNewExpReaderBase::DoAlloc(int barCount) { m_barCount = std::max(0, barCount); }

// Returns 0 when loaded and 1 otherwise. It resets the range to all bars, so CalcDataBias has to
// come after it; DoCalc refuses to run without it.
int CNewExpReaderBase::LoadElementData() {
  m_loaded = m_pFormula != nullptr && m_pFormula->IsCompiled() && m_pFormula->m_pBars != nullptr &&
            m_pFormula->m_nBarCount > 0 && m_pFormula->m_nBarCount <= std::max(m_barCount, m_pFormula->m_nBarCount);
  m_calcFirst = 0;
  m_calcEnd = m_loaded ? m_pFormula->m_nBarCount : 0;
  return m_loaded ? 0 : 1;
}

void CNewExpReaderBase::SetExpNeedCalc() {
  if (m_pFormula == nullptr) return;
  for (CQRExp& exp : m_pFormula->m_arrExp) exp.m_bValid = 0;
}

// With the data bias only the tested bars [first, last] are calculated (and what they read).
int CNewExpReaderBase::CalcDataBias(int first, int last) {
  // m_calcEnd is exclusive: first 10 and last 19 give the range [10, 20). A refused call leaves
  // the earlier range in place.
  if (!m_loaded || first < 0 || last < first || last >= m_pFormula->m_nBarCount) return 1;
  m_calcFirst = first;
  m_calcEnd = last + 1;
  return 0;
}

void CNewExpReaderBase::SetElementCalcLength() {
  m_calcFirst = 0;
  m_calcEnd = m_loaded ? m_pFormula->m_nBarCount : 0;
}

int CNewExpReaderBase::DoCalc(int) {
  if (!m_loaded) return 1;
  // Calc reports success as nonzero, while this class returns 0 for success.
  return m_pFormula->Calc(m_calcFirst, m_calcEnd) != 0 ? 0 : 1;
}

void CNewExpReaderBase::FreeElementData() { m_loaded = false; }

void CNewExpReaderBase::DoFree() {
  m_loaded = false;
  m_barCount = 0;
}

// Multiplies the step counts, taking any below 1 as 1: 3 and 4 steps give 12, and an empty list
// gives 1.
int CombinationCount(const std::vector<CQRParam>& params) {
  int64_t m = 1;
  for (const CQRParam& p : params) {
    m *= std::max(1, p.m_nStepCount);
    // Leaving at the cap inside the loop keeps the product from overflowing with many parameters.
    if (m >= kMaxCombinations) return kMaxCombinations;
  }
  return static_cast<int>(m);
}

// Fills table with one row per combination, one column per parameter, and returns the rows
// written.
int g_GetArrayBuffer(const std::vector<CQRParam>& params, double* table, std::size_t capacity, int) {
  const std::size_t width = params.size();
  const int total = CombinationCount(params);
  if (table == nullptr) return 0;
  std::vector<int> index(width, 0);
  int written = 0;
  for (int k = 0; k < total; ++k) {
    // capacity counts doubles, not rows: with 2 parameters and room for 9 values, 4 full rows are
    // written.
    if (width > 0 && (static_cast<std::size_t>(written) + 1) * width > capacity) break;
    for (std::size_t j = 0; j < width; ++j) {
      const CQRParam& p = params[j];
      double v = p.m_dValue;
      // Computed from the index, so rounding errors do not add up from step to step. A parameter
      // with a single step keeps its current value.
      if (p.m_nStepCount > 1) v = std::min(p.m_dMax, p.m_dMin + p.m_dStep * index[j]);
      table[static_cast<std::size_t>(written) * width + j] = v;
    }
    ++written;
    // Counts like an odometer: with 2 and 3 steps the index runs 0,0  0,1  0,2  1,0 and so on, a
    // digit that wraps carrying to its left.
    for (std::size_t j = width; j-- > 0;) {  // the last parameter fastest
      if (++index[j] < std::max(1, params[j].m_nStepCount)) break;
      index[j] = 0;
    }
  }
  return written;
}
