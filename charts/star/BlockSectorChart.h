#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts/star/BlockSectorChartBase.h"

// The sector star chart (panel type 18): every block of one group (概念板块, 行业板块 or 地区板块)
// as a dot by two of its statistics, the current block highlighted with its values in the title
// strip; double click or Enter hands the block to the page. Its data are the statistics the
// application keeps for its boards; it asks the server for nothing itself.
class CBlockSectorChart : public CBlockSectorChartBase {
 public:
  static constexpr std::uint16_t kType = 18;
  enum Group : std::uint8_t { kConcepts = 1, kIndustries = 2, kRegions = 3 };
  static constexpr UINT kCmdRegions = 47001;
  static constexpr UINT kCmdConcepts = 47002;
  static constexpr UINT kCmdIndustries = 47003;
  static constexpr std::uint16_t kChartRecordVersion = 2;

  explicit CBlockSectorChart(IPanelPageNode* node = nullptr);
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnLButtonDblClk;
  using CBlockWnd::OnMouseMove;
  using CBlockWnd::OnNotify;

  void BuildPoints() override;
  std::string GetFileName() override { return "group.sky"; }
  void OnDraw(CDC* dc) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  BOOL OnKeyDown(UINT vk) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int data) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  void Refresh() override;
  void CollectStocks(std::vector<int>&) override {}
  void OnPageActivate() override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  // The group's name: "概念板块", "行业板块" or "地区板块".
  static std::string GroupName(std::uint8_t group);
  // The id of the highlighted block: the panel's stock without its market.
  std::uint32_t CurrentBlockId() const { return static_cast<std::uint32_t>(m_nStockId % 1000000); }

  std::uint8_t m_nGroup = kIndustries;
  std::vector<const CBoard*> m_arrBlocks;

 private:
  // The current block to the page: to all its panels when the page follows boards, else as the
  // double-click window event.
  void HandToPage();
  void Repaint();
};
