#pragma once

#include <vector>

// The trading minutes of one market as the core's clock defines them (minute index i ends at
// MinuteToTime(i)), each cut into twenty update steps of three seconds. A quote at a time shows
// the last step at or before it; between sessions and after the close it stays where the
// session ended.
class CSimClock {
 public:
  static constexpr int kStepSeconds = 3;
  static constexpr int kStepsPerMinute = 20;

  // The Hong Kong sessions follow the variant set when the clock is made.
  explicit CSimClock(unsigned market);

  struct Position {
    int minute = -1;  // -1: before the open
    int step = 0;
  };

  int MinuteCount() const { return static_cast<int>(m_starts.size()); }
  Position Locate(int hhmmss) const;
  // HHMMSS of a step.
  int StepTime(int minute, int step) const;
  bool IsTrading(int hhmmss) const;
  // The first step after the time, -1 after the last one of the day.
  int NextChange(int hhmmss) const;

 private:
  std::vector<int> m_starts;  // second of the day at which each minute starts
};

int HhmmssToSeconds(int hhmmss);
int SecondsToHhmmss(int seconds);
