// The packed lists of the main-force rankings (27001) and the focus lists (26301), as the parts
// of one reply and as the unpacked content. The first byte picks the reader: 0 the rankings' parts,
// 1 the focus lists' parts (or a date list), each part a u16 length and its bytes; 2 the unpacked
// rankings, 3 the unpacked focus lists, 4 a date list. Parts before a first part, first parts that
// come again, totals at the limit and parts that overrun never crash, and lists unpacked from the
// parts are whatever the join makes of them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/streams/Buffer.h"
#include "fuzz/support/OffscreenApp.h"
#include "level2/focus/BlockFocus.h"
#include "level2/focus/FocusLists.h"
#include "level2/mainforce/BlockZLRank.h"
#include "level2/mainforce/ZLRankLists.h"

namespace {

// Hands each length-prefixed part of the input to the panel's reply reader.
void FeedParts(CBlockWnd& panel, const uint8_t* data, size_t size) {
  size_t at = 0;
  while (at + 2 <= size) {
    const size_t n = data[at] | static_cast<size_t>(data[at + 1]) << 8;
    at += 2;
    const size_t take = n < size - at ? n : size - at;
    CBuffer part;
    part.readMode = true;
    part.Write(data + at, static_cast<uint32_t>(take));
    try {
      panel.OnReply(part);
    } catch (const CStreamError&) {
    }
    at += take;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  StartOffscreenApplication();
  const uint8_t* rest = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 5) {
    case 0: {
      CBlockZLRank panel(nullptr);
      FeedParts(panel, rest, n);
      break;
    }
    case 1: {
      CBlockFocus panel(nullptr);
      FeedParts(panel, rest, n);
      break;
    }
    case 2: {
      std::vector<ZLRankEntry> increase, strong;
      if (ParseZLRankLists(rest, n, increase, strong)) BuildSectorAnalysis(increase, strong);
      break;
    }
    case 3: {
      FocusLists lists;
      ParseFocusLists(rest, n, lists);
      break;
    }
    default: {
      std::vector<std::uint32_t> dates;
      ParseFocusDates(rest, n, dates);
      break;
    }
  }
  return 0;
}
