#pragma once

#include <cstdint>

// The contracts of one snapshot interval of an index future: opened and closed from the change
// of the open interest d and the volume v.
struct CFuturesOpenClose {
  std::int64_t opened = 0;
  std::int64_t closed = 0;
};
CFuturesOpenClose FuturesOpenClose(std::int64_t interestChange, std::int64_t volume);

// The nature of the interval ("双开", "多换", ...); direction > 0 counts as buyer-initiated.
const char* FuturesNature(std::int64_t opened, std::int64_t closed, int direction);
