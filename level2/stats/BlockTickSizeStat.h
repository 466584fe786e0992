#pragma once

#include <array>
#include <cstdint>

#include "core/goods/TickSizeStat.h"
#include "level2/stats/SizeDistStats.h"
#include "net/protocol/RequestTypes.h"
#include "panels/base/BlockWnd.h"
#include "skin/scrollbar/ScrollBarWnd.h"

// 成交统计: how the day's trades and orders of the page's stock spread over 25 size classes, in
// six views (all, buyer- and seller-initiated trades; all, buy and sell orders), counted (笔数) or
// summed by volume (成交量). The selector at the left shows a small histogram per view; the right
// shows the chosen view's figures and a table of the classes. The data are the two distribution
// records of the stock's order-queue book, asked for again with request 22901 and written back
// into the book.
class CBlockTickSizeStat : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 117;
  static constexpr std::uint16_t kRequestType = kTypeSizeDistribution;
  // Mode: volume or count.
  static constexpr std::uint8_t kVolumeMode = 0;
  static constexpr std::uint8_t kCountMode = 1;

  explicit CBlockTickSizeStat(IPanelPageNode* node);
  ~CBlockTickSizeStat() override;
  using CBlockWnd::Create;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnMouseWheel;

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
  void RequestData() override;
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

  std::uint8_t Mode() const { return m_nMode; }
  std::uint8_t View() const { return m_nView; }
  const SizeDistStats& Stats(int view) const { return m_stats[static_cast<std::size_t>(view)]; }
  const CSizeDistRecord& TradeRecord() const { return m_trades; }
  const CSizeDistRecord& OrderRecord() const { return m_orders; }
  // The text lines of the statistics area, top to bottom, as drawn.
  std::vector<std::string> StatLines() const;
  bool BarShown() const { return m_bBarShown != 0; }
  int VisibleTableRows() const { return m_nVisibleRows; }
  int FirstTableRow() const { return m_nFirstRow; }
  const CRect& SelectorRect() const { return m_rcSelector; }
  const CRect& ModeButtonRect() const { return m_rcButtonB; }
  const CRect& TableRect() const { return m_rcTable; }

 private:
  void Recompute();
  void RecalcWidths();
  void RecalcRects();
  void ScrollTo(int row);
  void DrawTitle(CDC* dc);
  void DrawSelector(CDC* dc);
  void DrawHistogram(CDC* dc, int view, const CRect& cell);
  void DrawStatArea(CDC* dc);
  // The selected view's value of a class in the current mode (count or volume).
  std::int64_t ClassValue(const SizeDistStats& s, int sizeClass) const;
  std::int8_t LargestClass(const SizeDistStats& s) const;

  CScrollBarWnd m_scrollBar;
  std::int32_t m_bBarShown = 0;
  std::int32_t m_nMaxFirstRow = 0;
  std::int32_t m_nBarWidth = 12;
  std::int32_t m_nVisibleRows = 1;
  std::int32_t m_nFirstRow = 0;
  CRect m_rcButtonA;
  CRect m_rcButtonB;
  CRect m_rcTitle;
  CRect m_rcBody;
  CRect m_rcSelector;
  CRect m_rcStatArea;
  CRect m_rcHeader;
  CRect m_rcTable;
  CSizeDistRecord m_orders;
  CSizeDistRecord m_trades;
  std::uint8_t m_nMode = kVolumeMode;
  std::uint8_t m_nView = 0;
  std::array<SizeDistStats, kSizeViews> m_stats;
  int m_nBlockWidth = 0;
  int m_nClassWidth = 0;
  int m_nValueWidth = 0;
  int m_nShareWidth = 0;
  int m_nExtra = 0;
  int m_nTitleHeight = 18;
  int m_nRowHeight = 18;
};
