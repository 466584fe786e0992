#include "core/info/InfoItem.h"

#include <fmt/format.h>

#include <tuple>

#include "core/info/InfoFiles.h"
#include "platform/base/Encoding.h"

namespace {

enum class Rule { kTitle, kServerKeys, kOffset, kDatePath, kDateTime };

Rule RuleOf(const CInfoItem& a) {
  if (a.category == 700 || a.category == 701) return Rule::kTitle;
  if (a.category >= 10001 && a.category <= 10004) return Rule::kDatePath;
  if (a.category >= 800) return Rule::kServerKeys;
  if (a.category == 100) return Rule::kOffset;
  return Rule::kDateTime;
}

// Negative, zero or positive as a is before, at or after b under a's rule.
int Compare(const CInfoItem& a, const CInfoItem& b) {
  auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (RuleOf(a)) {
    case Rule::kTitle: {
      // Byte order of the titles as the files and the server hold them.
      const int c = Utf8ToGbk(a.title).compare(Utf8ToGbk(b.title));
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case Rule::kServerKeys:
      return order(std::tuple(static_cast<std::uint32_t>(a.stockId), static_cast<std::uint32_t>(a.serverId)),
                   std::tuple(static_cast<std::uint32_t>(b.stockId), static_cast<std::uint32_t>(b.serverId)));
    case Rule::kOffset:
      return order(a.textOffset, b.textOffset);
    case Rule::kDatePath: {
      if (a.date != b.date) return order(a.date, b.date);
      const int c = a.textPath.compare(b.textPath);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case Rule::kDateTime:
      break;
  }
  return order(std::tuple(a.date, a.time, a.textOffset), std::tuple(b.date, b.time, b.textOffset));
}

}  // namespace

std::string& CInfoItem::GetTitleText(std::string& out) const {
  if (category == kCategoryRealTime)
    out = fmt::format("({:02d}:{:02d}){}", time / 10000, time / 100 % 100, title);
  else
    out = fmt::format("({:04d}/{:02d}/{:02d}){}", date / 10000, date % 10000 / 100, date % 100, title);
  return out;
}

std::string CInfoItem::GetTextPath() const {
  if (!textPath.empty()) return textPath;
  return GetInfoTextPath(provider, category, stockId);
}

bool CInfoItem::IsSame(const CInfoItem& a, const CInfoItem& b) { return Compare(a, b) == 0; }
bool CInfoItem::Less(const CInfoItem& a, const CInfoItem& b) { return Compare(a, b) < 0; }
bool CInfoItem::Greater(const CInfoItem& a, const CInfoItem& b) { return Compare(a, b) > 0; }
