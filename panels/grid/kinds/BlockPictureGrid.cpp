/*
 * Sets up a quote grid with a background picture of its own, and works out size classes, whose
 * labels take both ends from the bound function.
 */
#include "panels/grid/kinds/BlockPictureGrid.h"

#include <fmt/format.h>

#include "skin/core/SkinManager.h"

CBlockSpecialGrid::CBlockSpecialGrid(IPanelPageNode* node) : CBlockStockList(node) {
  m_nType = 51;
  m_nFontSize = 2;
}

BOOL CBlockSpecialGrid::LoadSkin(BOOL reload) {
  CBlockStockList::LoadSkin(reload);
  m_nBkMode = kBkImageWidthLimited;
  m_pBkImage = GetSkinManager()->GetImage("BlockSpecialGrid", "bk_ground", "image");
  return TRUE;
}

std::uint32_t SpecialGridBound(std::int8_t i) {
  static constexpr std::uint32_t kBase[6] = {100, 150, 200, 300, 500, 700};
  if (i < 0) return 0;
  std::uint32_t bound = kBase[i % 6];
  // For i = 8 the base is 200 and one power of ten applies, giving 2000.
  for (int k = 0; k < i / 6; ++k) bound *= 10;
  return bound;
}

void FormatRangeLabel(std::string& out, std::uint8_t i) {
  const std::uint32_t lower = i == 0 ? 0 : SpecialGridBound(static_cast<std::int8_t>(i - 1));
  const std::uint32_t upper = SpecialGridBound(static_cast<std::int8_t>(i));
  // Class 5 runs from 500 to 700 and reads "5.0-7.0"; class 6 runs from 700 to 1000 and reads
  // "7-10".
  if (upper < 1000)
    out = fmt::format("{}.{}-{}.{}", lower / 100, lower % 100 / 10, upper / 100, upper % 100 / 10);
  else
    out = fmt::format("{}-{}", lower / 100, upper / 100);
}
