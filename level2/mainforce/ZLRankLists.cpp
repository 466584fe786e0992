#include "level2/mainforce/ZLRankLists.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "level2/base/SortedRows.h"

namespace {

auto RankKey(const ZLRankEntry& e) { return std::make_tuple(e.value, e.industry, e.id); }

}  // namespace

std::vector<ZLRankEntry> BuildSectorAnalysis(const std::vector<ZLRankEntry>& increase,
                                             const std::vector<ZLRankEntry>& strong) {
  std::map<std::uint32_t, ZLRankEntry, std::greater<>> distinct;
  for (const auto* list : {&increase, &strong})
    for (const ZLRankEntry& e : *list) distinct.emplace(e.id, e);
  std::map<std::int8_t, std::int32_t> tallies;
  for (const auto& [id, e] : distinct) ++tallies[e.industry];
  std::erase_if(tallies, [](const auto& t) { return t.second < 3; });
  std::vector<ZLRankEntry> out;
  for (const auto& [id, e] : distinct) {
    const auto tally = tallies.find(e.industry);
    if (e.flag != 1 || tally == tallies.end()) continue;
    out.push_back({e.id, tally->second, e.industry, e.flag});
  }
  SortDescendingUnique(out, RankKey);
  return out;
}

bool ParseZLRankLists(const std::uint8_t* data, std::size_t size, std::vector<ZLRankEntry>& increase,
                      std::vector<ZLRankEntry>& strong) {
  CBuffer buffer;
  buffer.Write(data, static_cast<std::uint32_t>(size));
  buffer.readMode = true;
  std::vector<ZLRankEntry> lists[2];
  try {
    buffer.ReadShort();
    for (auto& list : lists) {
      const std::uint32_t n = buffer.ReadInt();
      for (std::uint32_t i = 0; i < n; ++i) {
        ZLRankEntry e;
        e.id = buffer.ReadInt();
        e.value = static_cast<std::int32_t>(buffer.ReadInt());
        e.industry = static_cast<std::int8_t>(buffer.ReadByte());
        e.flag = buffer.ReadByte();
        if (e.industry > 0) list.push_back(e);
      }
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return false;
  }
  for (auto& list : lists) SortDescendingUnique(list, RankKey);
  increase = std::move(lists[0]);
  strong = std::move(lists[1]);
  return true;
}
