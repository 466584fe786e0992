/*
 * Splits an interval's volume into opened and closed contracts and names the mix.
 */
#include "level2/ticks/FuturesNature.h"

CFuturesOpenClose FuturesOpenClose(std::int64_t interestChange, std::int64_t volume) {
  // Change 4 on volume 10 gives 7 opened and 3 closed.
  return {(interestChange + volume + 1) / 2, (volume - interestChange + 1) / 2};
}

const char* FuturesNature(std::int64_t opened, std::int64_t closed, int direction) {
  const bool up = direction > 0;
  if (opened == 0) return "双平";
  if (closed == 0) return "双开";
  if (opened == closed) return up ? "多换" : "空换";
  if (opened > closed) return up ? "多开" : "空开";
  return up ? "空平" : "多平";
}
