#include "core/goods/QuoteSnapshot.h"

namespace {

std::uint8_t WordSum(std::uint32_t w) {
  return static_cast<std::uint8_t>((w & 0xFF) + (w >> 8 & 0xFF) + (w >> 16 & 0xFF) + (w >> 24));
}

// The byte sum of n ≤ 128 words: two 16-bit lanes of byte pairs, which cannot overflow.
std::uint8_t BlockSum(const std::uint32_t* w, int n) {
  std::uint32_t lanes = 0;
  for (int i = 0; i < n; ++i) lanes += (w[i] & 0x00FF00FFu) + (w[i] >> 8 & 0x00FF00FFu);
  return static_cast<std::uint8_t>((lanes & 0xFFFF) + (lanes >> 16));
}

std::uint8_t WordsSum(const CQuoteSnapshot& s, int from, int to) { return BlockSum(&s.words[static_cast<std::size_t>(from)], to - from + 1); }

std::uint8_t LevelsSum(const CQuoteSnapshot& s) { return WordsSum(s, CQuoteSnapshot::kBidPrice10, CQuoteSnapshot::kBidVolume10 + 19); }

}  // namespace

std::uint8_t LevelBlockChecksum(const std::uint32_t* w, bool first) {
  // Every word but class 0 of the columns the quote derives.
  const unsigned all = BlockSum(w, 24);
  const unsigned derived = first ? WordSum(w[8]) + WordSum(w[12]) + WordSum(w[16]) + WordSum(w[20])
                                 : WordSum(w[4]) + WordSum(w[12]) + WordSum(w[20]);
  return static_cast<std::uint8_t>(all - derived);
}

std::uint8_t CQuoteSnapshot::ChecksumFull(bool withLevels) const {
  std::uint8_t sum = WordsSum(*this, kTime, kTrades);
  if (withLevels) sum = static_cast<std::uint8_t>(sum + LevelsSum(*this));
  sum = static_cast<std::uint8_t>(sum + WordsSum(*this, kAverageBid, kCurrentVolume) + (words[kQuoteFlag] & 0xFF) +
                                  WordsSum(*this, kEarlierPrice, kStrength));
  sum = static_cast<std::uint8_t>(sum + LevelBlockChecksum(&words[kSizeStats1], true) +
                                  LevelBlockChecksum(&words[kSizeStats2], false));
  return sum;
}

std::uint8_t CQuoteSnapshot::ChecksumShort(bool withLevels) const {
  std::uint8_t sum = WordsSum(*this, kTime, kOpenInterest);
  if (withLevels) sum = static_cast<std::uint8_t>(sum + LevelsSum(*this));
  return static_cast<std::uint8_t>(sum + WordsSum(*this, kAverageBid, kCurrentVolume) + (words[kQuoteFlag] & 0xFF) +
                                   WordsSum(*this, kOpenInterestChange, kStrength));
}

std::uint8_t CQuoteSnapshot::ChecksumDetail() const {
  std::uint8_t sum = WordsSum(*this, kTime, kTrades);
  for (int i : {kNominalPrice, kAskPrice1, kBidPrice1, kInnerVolume, kCurrentVolume}) {
    sum = static_cast<std::uint8_t>(sum + WordSum(words[static_cast<std::size_t>(i)]));
  }
  return static_cast<std::uint8_t>(sum + (words[kQuoteFlag] & 0xFF) + WordSum(words[kEarlierPrice]));
}
