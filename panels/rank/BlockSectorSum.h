#pragma once

#include "panels/rank/BlockSectorGrid.h"

// The ten stocks of a board with the largest net buying of the main force, under the caption
// "板块概况 （净买金额）", chosen to fit the page's stock: for a market index its industry
// boards, for a board its members. A click on a name opens that stock's page.
class CBlockSectorSum : public CBlockSectorGrid {
 public:
  static constexpr std::uint16_t kType = 126;
  static constexpr WPARAM kStockPage = 444;

  explicit CBlockSectorSum(IPanelPageNode* node);
  using CBlockGrid::OnLButtonDown;
  using CBlockGrid::OnMouseMove;

  void BuildCells() override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  // Whether a row's name lies under the point; a hit makes its stock the panel's.
  bool HitName(int x, int y);
  // The class and name of the board the stock id asks for; false when the board stays.
  static bool BoardForStock(int stockId, std::string& className, std::string& boardName);

  std::string m_strBandCaption;
  CRect m_rcBand;
  std::int32_t m_bClicking = 0;

 private:
  CRect RowRect(int k) const;
};
