#pragma once

#include <array>
#include <cstdint>

class CBuffer;

// One ranked cancellation: the stock, and for the largest single cancellations (kind 1) the
// time (HHMMSS) and price (0.001 yuan) of the order; the cancelled volume in shares.
struct CancelEntry {
  std::uint32_t id = 0;
  std::uint32_t time = 0;
  std::uint32_t price = 0;
  std::uint32_t volume = 0;
};

// One side's ranking: the time it was made (HHMMSS, 0 none) and up to ten entries.
struct CancelBlock {
  static constexpr int kMaxEntries = 10;
  std::uint32_t reserved = 0;
  std::uint32_t time = 0;
  std::uint8_t count = 0;
  std::array<CancelEntry, kMaxEntries> entries{};
};

// Kinds of ranking and the board letter of the stocks ranked.
inline constexpr std::uint8_t kCancelLargest = 1;  // 最大撤单
inline constexpr std::uint8_t kCancelTotal = 2;    // 累计撤单
inline constexpr std::uint8_t kLetterA = 'A';
inline constexpr std::uint8_t kLetterB = 'B';

// Reads one side of a reply of request 22501: u32 time, u8 n and n entries (u32 id, for kind 1
// u32 time and u32 price, u32 volume). Every announced entry is read; the first ten are kept.
void ReadCancelBlock(CBuffer& body, std::uint8_t kind, CancelBlock& block);

// The last ranking of each kind, side (0 sell, 1 buy) and letter, kept for the whole program so
// that a new panel shows one at once. User-interface thread only.
CancelBlock& CachedCancelBlock(std::uint8_t kind, int side, std::uint8_t letter);
