#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/util/Locks.h"
#include "level2/mainforce/ZLRankLists.h"
#include "net/protocol/PackedReplyJoin.h"
#include "net/protocol/RequestTypes.h"
#include "panels/base/BlockWnd.h"
#include "skin/scrollbar/ScrollBarWnd.h"

// Where the main-force money of the market goes: 主力增仓榜 and 主力强买榜 from the server
// (request 27001, a packed reply in parts), 板块分析 grouping the stocks of both by their industry,
// and the 备选股 column. Each list column scrolls with its own bar; a double click opens the
// stock's chart page.
class CBlockZLRank : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 28;
  static constexpr std::uint16_t kRequestType = kTypeMainForceRanks;
  static constexpr int kListColumns = 3;

  explicit CBlockZLRank(IPanelPageNode* node);
  ~CBlockZLRank() override;
  using CBlockWnd::OnLButtonDblClk;
  using CBlockWnd::OnMouseWheel;

  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
  void Refresh() override;
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

  // Column 0 the position increase, 1 the strong buying, 2 the sector analysis.
  const std::vector<ZLRankEntry>& List(int column) const { return m_lists[static_cast<std::size_t>(column)]; }
  int ListRebuilds() const { return m_nRebuilds; }
  int VisibleRows() const { return m_nVisibleRows; }
  int RowHeight() const { return m_nRowHeight; }
  int FirstRow(int column) const { return m_firstRows[static_cast<std::size_t>(column)]; }
  bool BarShown(int column) const { return m_barShown[static_cast<std::size_t>(column)]; }
  const CRect& ColumnRect(int column) const { return m_columns[static_cast<std::size_t>(column)]; }
  // The column (0..2) and list row under a point, or -1 and -1.
  void HitTest(int x, int y, int& column, int& row) const;
  void ScrollColumn(int column, int firstRow);

 private:
  void UpdateScrollBars();
  void DrawList(CDC* dc, int column);

  std::array<CScrollBarWnd, kListColumns> m_bars;
  mutable CEventRWLock m_lock;
  std::array<std::vector<ZLRankEntry>, kListColumns> m_lists;
  CPackedReplyJoin m_join;
  int m_nRebuilds = 0;
  int m_nRowHeight = 10;
  int m_nVisibleRows = 1;
  int m_nBarWidth = 0;
  std::array<CRect, 4> m_columns;
  std::array<int, kListColumns> m_firstRows{};
  std::array<bool, kListColumns> m_barShown{};
};
