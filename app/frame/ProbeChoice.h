#pragma once

#include <cstddef>
#include <vector>

// One probe's result as the host choice reads it.
struct CProbeResult {
  bool answered = false;
  unsigned elapsedMs = 0;
};

// The index of the host to use: the answered probe with the smallest time (the earlier of equal
// times), or 0 when none answered.
std::size_t ChooseProbeHost(const std::vector<CProbeResult>& results);
