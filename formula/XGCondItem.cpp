/*
 * Sorts a screening condition into a kind, the market test coming first, and ORs the market ones'
 * group ids into one category mask with fixed fallbacks.
 */
#include "formula/XGCondItem.h"

namespace {

bool IsBoardOf(const CXGCondItem& c, const char* group) { return c.type == 1 && c.style == 2 && c.condition == group; }

}  // namespace

XGCondKind GetXGCondKind(const CXGCondItem& c) {
  if (c.type == 1 && (c.style == 1 || c.condition == "市场")) return XGCondKind::kMarket;
  if (IsBoardOf(c, "行业板块")) return XGCondKind::kIndustry;
  if (IsBoardOf(c, "地区板块")) return XGCondKind::kRegion;
  if (IsBoardOf(c, "概念板块")) return XGCondKind::kConcept;
  return XGCondKind::kValue;
}

std::uint32_t GetXGMarketMask(const std::vector<CXGCondItem>& items) {
  bool markets = false;
  std::uint32_t mask = 0;
  for (const CXGCondItem& c : items) {
    if (GetXGCondKind(c) != XGCondKind::kMarket) continue;
    markets = true;
    mask |= static_cast<std::uint32_t>(c.groupId);
  }
  // The flag decides, not the mask: market conditions whose ids are all 0 give 0, not a fallback.
  if (markets) return mask;
  return items.empty() ? 0x20000000u : 0x12002002u;
}
