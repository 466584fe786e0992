#include "app/frame/ProbeChoice.h"

std::size_t ChooseProbeHost(const std::vector<CProbeResult>& results) {
  std::size_t best = 0;
  bool found = false;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (!results[i].answered) continue;
    if (!found || results[i].elapsedMs < results[best].elapsedMs) best = i;
    found = true;
  }
  return best;
}
