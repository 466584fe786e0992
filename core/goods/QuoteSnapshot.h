#pragma once

#include <array>
#include <cstdint>

// A decoded quote: 111 little-endian 32-bit words in wire units, CompactNumber words as they came.
struct CQuoteSnapshot {
  enum Word {
    kHeader = 0,
    kTime = 1,
    kOpen = 2,
    kHigh = 3,
    kLow = 4,
    kLast = 5,
    kVolume = 6,
    kAmount = 7,
    kTrades = 8,
    kOpenInterest = 9,
    kBidPrice10 = 11,  // 11..20: bid prices, level 10 down to level 1
    kBidPrice1 = 20,
    kAskPrice1 = 21,  // 21..30: ask prices, level 1 up to level 10
    kBidVolume10 = 31,
    kBidVolume1 = 40,
    kAskVolume1 = 41,
    kAverageBid = 51,
    kTotalBid = 52,
    kAverageAsk = 53,
    kTotalAsk = 54,
    kInnerVolume = 55,
    kCurrentVolume = 56,
    kQuoteFlag = 57,
    kOpenInterestChange = 58,
    kEarlierPrice = 59,
    kStrength = 60,
    kSizeStats1 = 61,
    kSizeStats2 = 85,
    kNominalPrice = 109,
    kAuctionFlag = 110,
  };
  static constexpr int kWordCount = 111;

  std::array<std::uint32_t, kWordCount> words{};

  std::uint32_t& operator[](int i) { return words[static_cast<std::size_t>(i)]; }
  std::uint32_t operator[](int i) const { return words[static_cast<std::size_t>(i)]; }
};
static_assert(sizeof(CQuoteSnapshot) == 444);
