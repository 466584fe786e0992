#pragma once

#include <cstdint>
#include <string>

#include "panels/base/BlockWnd.h"

class CBlockInfo;

// The information grid (panel type 38) of the pop-up frame's "相关资讯": up to four compact
// information lists in rows and columns, their columns chosen by the kind of security shown: a
// stock's partner news and announcements, an index's or a board's focus news and today's
// announcements (a board's of the Shenzhen composite index).
class CBlockInfoGrid : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 38;
  static constexpr int kMaxLists = 4;
  // Narrower than two standard panels, the grid shows its first list alone.
  static constexpr int kTwoPanelsWidth = 434;
  // The index whose announcements a board's lists show.
  static constexpr int kBoardAnnouncementsId = 1399001;

  explicit CBlockInfoGrid(IPanelPageNode* node);
  using CBlockWnd::OnNotify;

  int OnCreate(LPCREATESTRUCT cs) override;
  void RecalcLayout() override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInfoPush(const std::string& xml, int stockId, int category) override;

  int ListCount() const { return static_cast<int>(m_children.size()); }
  CBlockInfo& List(int i) const;

  std::int32_t m_nRows = 1;
  std::int32_t m_nColumns = 2;
};
