#include "core/goods/QuoteSnapshot.h"

namespace {

std::uint8_t WordSum(std::uint32_t w) {
  return static_cast<std::uint8_t>((w & 0xFF) + (w >> 8 & 0xFF) + (w >> 16 & 0xFF) + (w >> 24));
}

std::uint8_t WordsSum(const CQuoteSnapshot& s, int from, int to) {
  std::uint8_t sum = 0;
  for (int i = from; i <= to; ++i) sum = static_cast<std::uint8_t>(sum + WordSum(s[i]));
  return sum;
}

std::uint8_t LevelsSum(const CQuoteSnapshot& s) {
  std::uint8_t sum = 0;
  for (int i = 0; i < 20; ++i) {
    sum = static_cast<std::uint8_t>(sum + WordSum(s[CQuoteSnapshot::kBidPrice10 + i]) +
                                    WordSum(s[CQuoteSnapshot::kBidVolume10 + i]));
  }
  return sum;
}

}  // namespace

std::uint8_t LevelBlockChecksum(const std::uint32_t* w, bool first) {
  std::uint8_t sum = 0;
  auto add = [&](int i) { sum = static_cast<std::uint8_t>(sum + WordSum(w[i])); };
  for (int i = 0; i < 4; ++i) {
    add(i);
    if (i != 0 || first) add(4 + i);
    if (i != 0 || !first) {
      add(8 + i);
      add(16 + i);
    }
    if (i != 0) {
      add(12 + i);
      add(20 + i);
    }
  }
  return sum;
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
