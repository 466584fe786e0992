#pragma once

#include <cstdint>
#include <vector>

#include "calc/Bars.h"

namespace calc {

// The six standard fields of a bar array as columns of doubles, which is what the engine reads.
// Each field is read out of the records once, from the earliest bar a run asked for, and kept
// while the array, its period and the caller's data version stay; a longer array with the same
// version only adds its new bars. The newest bar may change without a new version, so it is read
// again on every Bind. Version 0 keeps nothing from one Bind to the next. One thread at a time.
class BarColumns {
 public:
  // Binds the columns to bars [0, count) of the period.
  void Bind(const void* bars, int count, int period, uint64_t version);
  // Makes bars [from[k], Count()) of fields[k] current, in one pass over the records.
  void Need(const BarField* fields, const int* from, int n);
  // Bars [0, Count()) of the field; only those Need made current hold its values. Valid until
  // the next Bind or Need.
  const double* Column(BarField field) const { return m_columns[static_cast<int>(field)].data(); }
  int Count() const { return m_count; }

 private:
  const void* m_pBars = nullptr;
  int m_count = 0;
  int m_period = 0;
  uint64_t m_version = 0;
  std::vector<double> m_columns[6];
  int m_from[6] = {};  // per field: bars [m_from, m_count) are current
};

}  // namespace calc
