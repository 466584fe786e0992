#pragma once

#include <cstdint>

#include "panels/industry/IndustryRankRecord.h"
#include "panels/scroll/BlockL2Scroll.h"

// Two lists side by side: the 22 industries of the A-share (or B-share) market ranked by today's
// turnover, and the top five stocks of the selected industry. The latest ranking of each market
// is shared by every such panel, so a new one shows data at once (request 22601).
class CBlockIndustryRank : public CBlockL2Scroll {
 public:
  static constexpr std::uint16_t kType = 114;
  static constexpr std::uint16_t kRequestType = 22601;

  explicit CBlockIndustryRank(IPanelPageNode* node);
  using CBlockWnd::OnLButtonDblClk;

  BOOL SetStock(int stockId, const CBoard* board) override;
  void ResetContent() override;
  void Refresh() override;
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override;
  int GetRowCount() override { return CIndustryRankRecord::kIndustries; }
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

  // The stock count of the selected industry (0 when it is not below the count).
  int SelectedStockCount() const;

  char m_cMarket = 'A';
  CIndustryRankRecord m_record;
  CScrollBarWnd m_rightBar;
  std::int32_t m_bRightBarShown = 0;
  std::int32_t m_nRightMax = 0;
  std::int32_t m_nRightFirst = 0;
  std::uint8_t m_nSelIndustry = 0;
  std::uint8_t m_nSelStock = 0;
  std::int64_t m_nMaxIndustry = 0;  // hundreds of yuan
  std::int64_t m_nMaxStock = 0;
  int m_nRankWidth = 0, m_nNameWidth = 0, m_nTurnoverWidth = 0, m_nStockNameWidth = 0, m_nStockTurnoverWidth = 0;
  int m_nSpacing = 0;
  int m_nSplit = 0;
  bool m_bRankColumn = true;
  CRect m_rcLeft, m_rcRight;

 private:
  void RecomputeMaxima();
  void UpdateRightBar();
  void RepaintNow();
};
