#pragma once

#include <cstdint>
#include <vector>

// One row of the focus lists: an industry board (a sector row), or a stock with the id of its
// sector row. Capital rows carry no value (0).
struct FocusEntry {
  std::uint32_t id = 0;
  std::int32_t value = 0;
  std::uint32_t sector = 0;
  std::uint8_t checked = 0;
};

// The industry boards whose sector rows the lists keep (by code, id modulo 1,000,000).
bool IsFocusSector(std::uint32_t id);

struct FocusLists {
  std::vector<FocusEntry> sectors;
  std::vector<FocusEntry> stocks;
  std::vector<FocusEntry> capital;
};

// Every list is ordered largest first by value, then id, each pair once.

// The unpacked lists of a date (request 26301): u16 (not used); u32 n1 and n1 sector rows (u32 id,
// i32 value); u32 n2 and n2 stock rows (u32 id, i32 value, u32 sector id); u32 n3 and n3 capital
// rows (u32 id, u32 sector id). Sector rows of other boards than the focus industries are dropped;
// received sector rows are ticked. False when the bytes run short (out is then not touched).
bool ParseFocusLists(const std::uint8_t* data, std::size_t size, FocusLists& out);

// The dates of a date-list reply (after its flags byte): i16 n (0 or below: none) and n u32 dates;
// the distinct dates, newest first. False when the bytes run short.
bool ParseFocusDates(const std::uint8_t* data, std::size_t size, std::vector<std::uint32_t>& dates);
