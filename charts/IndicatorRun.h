#pragma once

#include <cstdint>

class CQRIndBase;

// Runs an indicator over bars [first, end) of its data fields and keeps the values its earlier
// runs gave the bars [valid first, first): the engine clears the bars outside a run, while a
// chart that computed them before only recomputes from the first changed bar. valuesEnd is the
// end of the bars holding values (-1 when none, as after an allocation); it moves to end.
int RunKeepingValues(CQRIndBase& ind, int first, int end, std::int32_t& valuesEnd);
