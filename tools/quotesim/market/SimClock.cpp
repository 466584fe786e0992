/*
 * Maps times of day to trading minutes and three-second steps and back. The constructor lists the
 * second at which each minute starts, and the other methods search or index that list.
 */
#include "tools/quotesim/market/SimClock.h"

#include <algorithm>

#include "core/goods/SecurityId.h"

int HhmmssToSeconds(int hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }

int SecondsToHhmmss(int seconds) { return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60; }

CSimClock::CSimClock(unsigned market) {
  int previous = -1;
  // MinuteToTime stays at the close past the last minute.
  for (int i = 0; i < 24 * 60; ++i) {
    const int end = MinuteToTime(i, market);
    if (end == previous) break;
    previous = end;
    // 931 as an end gives 34200, the second of 09:30:00.
    m_starts.push_back(end / 100 * 3600 + end % 100 * 60 - 60);
  }
}

CSimClock::Position CSimClock::Locate(int hhmmss) const {
  const int s = HhmmssToSeconds(hhmmss);
  // Finds the first minute starting after s; the one before it holds the time.
  auto it = std::upper_bound(m_starts.begin(), m_starts.end(), s);
  if (it == m_starts.begin()) return {};
  const int minute = static_cast<int>(it - m_starts.begin()) - 1;
  const int into = s - m_starts[static_cast<std::size_t>(minute)];
  // 09:30:07 is step 2 of its minute. Sixty seconds or more past the start means a break or the
  // close, which keeps the last step.
  return {minute, into < 60 ? into / kStepSeconds : kStepsPerMinute - 1};
}

int CSimClock::StepTime(int minute, int step) const {
  return SecondsToHhmmss(m_starts[static_cast<std::size_t>(minute)] + step * kStepSeconds);
}

bool CSimClock::IsTrading(int hhmmss) const {
  const Position p = Locate(hhmmss);
  // Locate also answers in breaks, so the distance from the minute's start decides.
  return p.minute >= 0 && HhmmssToSeconds(hhmmss) - m_starts[static_cast<std::size_t>(p.minute)] < 60;
}

int CSimClock::NextChange(int hhmmss) const {
  const Position p = Locate(hhmmss);
  if (p.minute < 0) return StepTime(0, 0);
  const int s = HhmmssToSeconds(hhmmss);
  const int next = m_starts[static_cast<std::size_t>(p.minute)] + (p.step + 1) * kStepSeconds;
  // In a break the step is the last one, so the search goes on to the next session's first minute.
  if (p.step + 1 < kStepsPerMinute && next > s) return SecondsToHhmmss(next);
  if (p.minute + 1 < MinuteCount()) return StepTime(p.minute + 1, 0);
  return -1;
}
