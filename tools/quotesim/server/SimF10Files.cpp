#include "tools/quotesim/server/SimF10Files.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "platform/base/Encoding.h"
#include "tools/quotesim/market/SimCompanyInfo.h"

namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kRecordSize = 1024;
constexpr std::size_t kTitleAt = 11, kTitleSize = 500;
constexpr std::size_t kOffsetAt = 591, kLengthAt = 595, kRelatedAt = 599;

void PutU32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> SimF10Pair(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate) {
  const std::vector<SimInfoSection> sections = SimCompanyInfo(seed, s, tradingDate);
  std::vector<std::uint8_t> index(kHeaderSize + kRecordSize * sections.size(), 0);
  std::memcpy(index.data(), "DEZUVUZI", 8);
  index[8] = 1;
  index[9] = 1;
  index[10] = static_cast<std::uint8_t>(sections.size());
  index[11] = static_cast<std::uint8_t>(sections.size() >> 8);
  std::string text;
  const std::string related = fmt::format("{:07d}", s.id);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    std::uint8_t* record = index.data() + kHeaderSize + kRecordSize * i;
    // Kind 0, flags 0, the section's date at time 0.
    PutU32(record + 3, sections[i].date);
    const std::string title = Utf8ToGbk(sections[i].title);
    std::memcpy(record + kTitleAt, title.data(), std::min(title.size(), kTitleSize - 1));
    const std::string body = Utf8ToGbk(sections[i].text);
    PutU32(record + kOffsetAt, static_cast<std::uint32_t>(text.size()));
    PutU32(record + kLengthAt, static_cast<std::uint32_t>(body.size()));
    std::memcpy(record + kRelatedAt, related.data(), related.size());
    text += body;
  }
  std::vector<std::uint8_t> pair(8);
  PutU32(pair.data(), static_cast<std::uint32_t>(index.size()));
  PutU32(pair.data() + 4, static_cast<std::uint32_t>(text.size()));
  pair.insert(pair.end(), index.begin(), index.end());
  pair.insert(pair.end(), text.begin(), text.end());
  return pair;
}
