/*
 * Copies fields of packed bar records into columns of doubles and remembers, per field, the first
 * bar that is current. Bind decides what survives a change of array and refreshes the tail of the
 * kept fields; Need then extends a field backwards to the earliest bar asked for. Bind therefore
 * comes before Need, and Need before reading a column.
 */
#include "calc/BarColumns.h"

namespace calc {

void BarColumns::Bind(const void* bars, int count, int period, uint64_t version) {
  if (count < 0) count = 0;
  const bool same = version != 0 && version == m_version && bars == m_pBars && period == m_period && count >= m_count;
  // Kept fields: the old newest bar and any added ones are read again.
  const int reread = same && m_count > 0 ? m_count - 1 : 0;
  m_pBars = bars;
  m_period = period;
  m_version = version;
  m_count = count;
  for (int f = 0; f < 6; ++f) {
    std::vector<double>& column = m_columns[f];
    // A start equal to count marks the field as holding nothing. With 100 bars growing to 103,
    // reread is 99: a field current from bar 20 reads bars 99 to 102 again, one current only from
    // 99 is dropped.
    if (!same || m_from[f] >= reread) {
      m_from[f] = count;
    } else {
      if (column.size() < static_cast<std::size_t>(count)) column.resize(static_cast<std::size_t>(count));
      GatherField(bars, period, static_cast<BarField>(f), reread, count, column.data());
    }
  }
}

void BarColumns::Need(const BarField* fields, const int* from, int n) {
  BarField missing[6];
  double* outs[6];
  int starts[6];
  int ends[6];
  int count = 0;
  for (int k = 0; k < n; ++k) {
    const int f = static_cast<int>(fields[k]);
    const int lo = from[k] < 0 ? 0 : from[k];
    // The current bars always run to the end, so only those before m_from can be lacking.
    if (lo >= m_from[f]) continue;
    int j = 0;
    while (j < count && missing[j] != fields[k]) ++j;
    if (j == count) {
      if (m_columns[f].size() < static_cast<std::size_t>(m_count)) m_columns[f].resize(static_cast<std::size_t>(m_count));
      missing[count] = fields[k];
      outs[count] = m_columns[f].data();
      starts[count] = lo;
      ends[count] = m_from[f];
      ++count;
    } else if (lo < starts[j]) {
      // A field listed twice is gathered once, from the earlier start.
      starts[j] = lo;
    }
  }
  if (count == 0) return;
  GatherFieldRanges(m_pBars, m_period, missing, outs, starts, ends, count);
  for (int k = 0; k < count; ++k) m_from[static_cast<int>(missing[k])] = starts[k];
}

}  // namespace calc
