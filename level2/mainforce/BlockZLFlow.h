#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "panels/rank/BlockSectorGrid.h"

// 主力净流: bars of the main-force net flow (in 亿元) of the three entries of the panel's board
// with the largest net buying and the three with the largest net selling, over a strip of their
// names and a strip of their change. The sector grid ranks them (request 25101, field -165).
class CBlockZLFlow : public CBlockSectorGrid {
 public:
  static constexpr std::uint16_t kType = 33;
  enum Region { kBars = 0, kNames = 1, kChanges = 2 };

  explicit CBlockZLFlow(IPanelPageNode* node);
  ~CBlockZLFlow() override;
  using CBlockWnd::OnMouseMove;
  using CBlockGrid::OnLButtonDblClk;
  using CBlockGrid::OnLButtonUp;

  void BuildCells() override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;

  const CRect& RegionRect(Region region) const { return m_regions.at(region); }
  // A cell of a group (0 net buying, 1 net selling) laid out as drawn: its entry and its span.
  struct Cell {
    std::int32_t id = 0;
    std::int64_t value = 0;
    int left = 0;
    int right = 0;
  };
  std::vector<Cell> GroupCells(int group) const;
  // The stock of the name cell under a point, 0 when none.
  std::int32_t HitName(int x, int y) const;

 private:
  std::map<int, CRect> m_regions;
};

// The amount of a yuan value in 亿元, three significant decimals at most ("1.235"); the sign is
// left to the colour.
std::string FormatYiAmount(std::int64_t yuan);
