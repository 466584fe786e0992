/*
 * Unpacks the focus replies into row lists that are sorted and free of repeats. Each parser loads
 * the bytes into a CBuffer, reads into a local result, sorts it and moves it to the caller as its
 * last step, so a reply cut short changes nothing the caller holds. Sector rows pass through the
 * board filter on the way in.
 */
#include "level2/focus/FocusLists.h"

#include <algorithm>
#include <tuple>

#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "level2/base/SortedRows.h"

namespace {

auto FocusKey(const FocusEntry& e) { return std::make_tuple(e.value, e.id); }

void LoadFocusBytes(CBuffer& buffer, const std::uint8_t* data, std::size_t size) {
  buffer.Write(data, static_cast<std::uint32_t>(size));
  buffer.readMode = true;
}

}  // namespace

bool IsFocusSector(std::uint32_t id) {
  static constexpr std::uint32_t kCodes[] = {2007, 2070, 2008, 2044, 2072, 2004, 2057, 2058, 2026, 2064,
                                             2066, 2030, 2020, 2006, 2005, 2034, 2036, 2043, 2029, 2010};
  // The part above the last six digits is ignored: id 1002007 gives code 2007 and is kept.
  const std::uint32_t code = id % 1000000;
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

bool ParseFocusLists(const std::uint8_t* data, std::size_t size, FocusLists& out) {
  CBuffer buffer;
  LoadFocusBytes(buffer, data, size);
  FocusLists read;
  try {
    buffer.ReadShort();
    for (std::uint32_t n = buffer.ReadInt(); n > 0; --n) {
      FocusEntry e;
      e.id = buffer.ReadInt();
      e.value = static_cast<std::int32_t>(buffer.ReadInt());
      e.checked = 1;
      if (IsFocusSector(e.id)) read.sectors.push_back(e);
    }
    for (std::uint32_t n = buffer.ReadInt(); n > 0; --n) {
      FocusEntry e;
      e.id = buffer.ReadInt();
      e.value = static_cast<std::int32_t>(buffer.ReadInt());
      e.sector = buffer.ReadInt();
      read.stocks.push_back(e);
    }
    for (std::uint32_t n = buffer.ReadInt(); n > 0; --n) {
      FocusEntry e;
      e.id = buffer.ReadInt();
      e.sector = buffer.ReadInt();
      read.capital.push_back(e);
    }
  } catch (const CStreamError& e) {
    // Short data gives a plain false; other stream errors go on to the caller.
    if (!e.IsShortData()) throw;
    return false;
  }
  // The key is value, then id: (5,10), (9,1), (5,12) become (9,1), (5,12), (5,10). The sector is
  // not part of the key, and capital rows, all of value 0, fall in order of id.
  for (auto* list : {&read.sectors, &read.stocks, &read.capital}) SortDescendingUnique(*list, FocusKey);
  out = std::move(read);
  return true;
}

bool ParseFocusDates(const std::uint8_t* data, std::size_t size, std::vector<std::uint32_t>& dates) {
  CBuffer buffer;
  LoadFocusBytes(buffer, data, size);
  std::vector<std::uint32_t> read;
  try {
    // Read as signed, so a count of 0xFFFF is -1 and the loop does not run.
    const auto n = static_cast<std::int16_t>(buffer.ReadShort());
    for (int i = 0; i < n; ++i) read.push_back(buffer.ReadInt());
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return false;
  }
  SortDescendingUnique(read, [](std::uint32_t date) { return date; });
  dates = std::move(read);
  return true;
}
