#pragma once

#include <cstdint>
#include <vector>

#include "formula/XGCondItem.h"
#include "panels/grid/BlockStockList.h"

// Sent to the grid's parent (the rapid-screening panel): wParam a std::vector<CXGCondItem>* to
// which it appends copies of its criteria.
inline constexpr UINT kMsgGetScreeningCriteria = 34522;
// The marker after the page part of 23239 that the screening criteria follow.
inline constexpr std::uint16_t kScreeningExtension = 30000;

// The quote grid that lists the server's result of the rapid-screening criteria of its parent:
// every page request carries them, fully after they changed, else only the marker.
class CBlockRapidSelGrid : public CBlockStockList {
 public:
  explicit CBlockRapidSelGrid(IPanelPageNode* node) : CBlockStockList(node) {}

  void ResetContent() override;
  void LoadListBoard() override;
  void FillRows() override;
  BOOL OnKeyDown(UINT vk) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL WriteRequest(CBuffer& body) override;

  // Set by the screening panel whenever its criteria change; cleared when they were sent.
  std::int32_t m_bCriteriaChanged = 1;

 private:
  void WriteCriteria(CBuffer& body, const std::vector<CXGCondItem>& items) const;

  // The request that last carried the criteria: the server keeps them with that request only, so
  // a new one (after the page was shown again or the board set) carries them again.
  std::uint32_t m_nCriteriaRequestId = 0;
};
