/*
 * Each word gets a different non-zero value, so a copy or clear that misses one word leaves the
 * snapshots unequal.
 */
#include "core/goods/QuoteSnapshot.h"

#include <gtest/gtest.h>

TEST(QuoteSnapshot, CopyAndClearReachEveryWord) {
  CQuoteSnapshot from;
  for (int i = 0; i < CQuoteSnapshot::kWordCount; ++i) from[i] = 0x01010101u * static_cast<std::uint32_t>(i + 1);
  CQuoteSnapshot to;
  to.CopyFrom(from);
  EXPECT_EQ(to.words, from.words);
  to.Clear();
  EXPECT_EQ(to.words, CQuoteSnapshot{}.words);
}
