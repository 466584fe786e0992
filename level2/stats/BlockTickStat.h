#pragma once

#include <cstdint>
#include <string>

#include "core/goods/TickSizeStat.h"
#include "panels/base/BlockWnd.h"

// 龙虎看盘: the day's trading of the page's stock split into four size classes (特大, 大, 中, 小)
// on the buy and the sell side, as a pie or stacked bars beside a table of counts, volumes or
// amounts, averages and shares. Three views: per trade (逐笔), per order by volume (逐单量) and by
// amount (逐单额). Live figures are the stock record's two size statistics; while the cursor of
// the page's minute or day chart rests on a bar, the bar's order statistics show instead.
class CBlockTickStat : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 116;
  static constexpr UINT kCmdSetup = 56001;
  static constexpr UINT kCmdViewFirst = 56011;  // 56011 逐笔, 56012 逐单(量), 56013 逐单(额)
  static constexpr UINT kCmdStyleFirst = 56021;  // 56021 饼状图, 56022 柱状图 (56023 style 2)
  // The classes, smallest first.
  enum { kSmall = 0, kMedium = 1, kLarge = 2, kHuge = 3 };

  explicit CBlockTickStat(IPanelPageNode* node);
  ~CBlockTickStat() override;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnNotify;

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  void Refresh() override;
  int ClearData() override;
  void OnQuotesChanged() override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::uint8_t View() const { return m_nView; }
  std::uint8_t Style() const { return m_nStyle; }
  std::uint32_t BarTime() const { return m_nBarTime; }
  const CTickSizeStat& OrderRecord() const { return m_orders; }
  const CTickSizeStat& TradeRecord() const { return m_trades; }
  std::uint32_t BuyCount() const { return m_nBuyCount; }
  std::int64_t BuyTotal() const { return m_nBuyTotal; }
  std::uint32_t SellCount() const { return m_nSellCount; }
  std::int64_t SellTotal() const { return m_nSellTotal; }
  // The first row of the table: its title.
  std::string TableTitle() const;
  const CRect& ChartRect() const { return m_rcChart; }
  const CRect& TableRect() const { return m_rcTable; }
  const CRect& SetupButtonRect() const { return m_rcSetup; }
  bool LargeLayout() const { return m_bLarge != 0; }
  int RowHeight() const { return m_nRowHeight; }
  // The entries of the set-up menu, as it would be built now (0 for a separator).
  std::vector<UINT> SetupMenuItems() const;

 private:
  void CopyLive();
  void ComputeTotals();
  void RecalcWidths();
  // A class's value on a side of the shown record: its volume (views 0, 1) or amount in yuan.
  std::int64_t SideValue(bool buy, int sizeClass) const;
  const CTickSizeStat& Shown() const { return m_nView == 0 ? m_trades : m_orders; }
  void ShowSetupMenu();
  void DrawTitle(CDC* dc);
  void DrawChart(CDC* dc);
  void DrawTable(CDC* dc);

  CRect m_rcSetup;
  CRect m_rcTitle;
  CRect m_rcBody;
  std::uint8_t m_bSideBySide = 1;
  CRect m_rcChart;
  CRect m_rcTable;
  std::int32_t m_bLarge = 1;
  std::uint32_t m_nSeenStamp = 0;
  CTickSizeStat m_orders;
  CTickSizeStat m_trades;
  std::uint32_t m_nBuyCount = 0;
  std::int64_t m_nBuyTotal = 0;
  std::uint32_t m_nSellCount = 0;
  std::int64_t m_nSellTotal = 0;
  std::int64_t m_nLargest = 0;
  std::uint8_t m_nView = 1;
  std::uint8_t m_nStyle = 0;
  int m_nTableWidth = 0;
  int m_nTableHeight = 0;
  int m_nExtra = 0;
  int m_nShareWidth = 0;
  int m_nValueWidth = 0;
  int m_nTitleHeight = 18;
  int m_nRowHeight = 18;
  std::int16_t m_nChartKind = 4;
  std::int32_t m_nChartBar = -1;
  std::uint32_t m_nBarTime = 0;
};
