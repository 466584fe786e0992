#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Copies and clears of a whole quote, 16 bytes at a time, written out in a row.
namespace QuoteSnapshotMoves {
constexpr std::size_t kBytes = 444;
inline void Move16(std::uint8_t* to, const std::uint8_t* from) {
#if defined(__SSE2__)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
#else
  std::memcpy(to, from, 16);
#endif
}
inline void Zero16(std::uint8_t* to) {
#if defined(__SSE2__)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_setzero_si128());
#else
  std::memset(to, 0, 16);
#endif
}
template <std::size_t... I>
void CopyBlocks(std::uint8_t* to, const std::uint8_t* from, std::index_sequence<I...>) {
  (Move16(to + 16 * I, from + 16 * I), ...);
  Move16(to + kBytes - 16, from + kBytes - 16);
}
template <std::size_t... I>
void ZeroBlocks(std::uint8_t* to, std::index_sequence<I...>) {
  (Zero16(to + 16 * I), ...);
  Zero16(to + kBytes - 16);
}
inline void Copy(std::uint32_t* to, const std::uint32_t* from) {
  CopyBlocks(reinterpret_cast<std::uint8_t*>(to), reinterpret_cast<const std::uint8_t*>(from),
             std::make_index_sequence<kBytes / 16>{});
}
inline void Zero(std::uint32_t* to) {
  ZeroBlocks(reinterpret_cast<std::uint8_t*>(to), std::make_index_sequence<kBytes / 16>{});
}
}  // namespace QuoteSnapshotMoves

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
    kLevelCounts = 10,  // byte 0: bid levels, byte 1: ask levels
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

  // Whole-quote copies and clears by 16-byte moves written out in a row, quicker for a block of
  // this size than the string instructions that a plain assignment or a loop compiles to.
  void CopyFrom(const CQuoteSnapshot& from) { QuoteSnapshotMoves::Copy(words.data(), from.words.data()); }
  void Clear() { QuoteSnapshotMoves::Zero(words.data()); }

  std::uint32_t& operator[](int i) { return words[static_cast<std::size_t>(i)]; }
  std::uint32_t operator[](int i) const { return words[static_cast<std::size_t>(i)]; }

  int BidCount() const { return static_cast<int>(words[kLevelCounts] & 0xFF); }
  int AskCount() const { return static_cast<int>(words[kLevelCounts] >> 8 & 0xFF); }
  void SetLevelCounts(int bids, int asks) {
    words[kLevelCounts] = (words[kLevelCounts] & ~0xFFFFu) | static_cast<std::uint32_t>(bids & 0xFF) |
                          static_cast<std::uint32_t>(asks & 0xFF) << 8;
  }
  std::int8_t QuoteFlag() const { return static_cast<std::int8_t>(words[kQuoteFlag] & 0xFF); }
  bool IsAuction() const { return (words[kAuctionFlag] & 0xFF) != 0; }

  // 8-bit byte sums that the quote messages end with: stocks and indices, index futures, and
  // Hong Kong. With levels the 20 ladder prices and volumes are counted.
  std::uint8_t ChecksumFull(bool withLevels) const;
  std::uint8_t ChecksumShort(bool withLevels) const;
  std::uint8_t ChecksumDetail() const;
};
static_assert(sizeof(CQuoteSnapshot) == QuoteSnapshotMoves::kBytes);

// The byte sum of a 24-word size-statistics block without the values that the quote derives
// (class 0 of the volumes and amounts in the first block, of the second columns in the second).
std::uint8_t LevelBlockChecksum(const std::uint32_t* block, bool first);
