#pragma once

#include <cstdint>

class CQRIndBase;

// What a chart knows of an indicator's earlier runs: the bars [valid first, m_nValuesEnd) hold
// values; -1 after an allocation.
struct CIndRunState {
  std::int32_t m_nValuesEnd = -1;
  void Reset() { m_nValuesEnd = -1; }
};

// Runs an indicator over bars [first, end) of its data fields and keeps the values its earlier
// runs gave the bars [valid first, first): the engine clears the bars outside its run, while a
// chart recomputes only from its first changed bar.
int RunKeepingValues(CQRIndBase& ind, int first, int end, CIndRunState& state);
