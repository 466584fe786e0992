#pragma once

#include <cstdint>

#include "charts/multi/BlockMulti.h"

class CGoods;

// The index carousel's sub-panel: one row of three index cells, refilled page by page from its
// board with wrap-around. It takes no paging keys and no typed commands of its own.
class CBlockMultiEx : public CBlockMulti {
 public:
  static constexpr std::uint8_t kDirPrevious = 1;
  static constexpr std::uint8_t kDirNext = 2;

  CBlockMultiEx();

  using CBlockMulti::OnKeyDown;
  using CBlockMulti::OnLButtonUp;
  void ResetContent() override;
  void RecalcLayout() override;
  BOOL OnKeyDown(UINT vk) override;
  BOOL OnWizardCommand(int, const std::string&) override { return TRUE; }
  void OnLButtonUp(UINT, int, int) override {}
  void OnDraw(CDC*) override {}
  void DrawCellFrame(CDC*, short, BOOL) override {}

  void ShowPage(int page);
  // The board's stock at the index, wrapped into the board; null for an empty board.
  CGoods* GoodsAt(int index) const;

  std::uint8_t m_bBack = 0;
  std::int32_t m_nPage = 0;
  std::uint8_t m_nDirection = kDirNext;

 protected:
  CBlockPicCell* NewCell() override;
};
