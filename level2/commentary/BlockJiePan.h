#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "panels/scroll/BlockL2Scroll.h"

class CStockInd;
struct CChartBarsView;

// 自动解盘: the text lines of the formula "实时解盘" over the page chart's day bars, at the bar
// under the chart's cursor (or the last bar), wrapped to the panel's width.
class CBlockJiePan : public CBlockL2Scroll {
 public:
  using Line = std::pair<std::string, COLORREF>;

  explicit CBlockJiePan(IPanelPageNode* node);
  ~CBlockJiePan() override;
  using CBlockWnd::Create;
  using CBlockWnd::OnNotify;
  using CBlockL2Scroll::OnKeyDown;
  using CBlockL2Scroll::OnLButtonUp;
  using CBlockL2Scroll::OnMouseWheel;

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void Refresh() override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  int GetRowCount() override { return static_cast<int>(m_wrapped.size()); }

  bool HasFormula() const { return m_formula != nullptr; }
  const std::vector<Line>& RawLines() const { return m_raw; }
  const std::vector<Line>& WrappedLines() const { return m_wrapped; }
  int WrapWidth() const { return m_nWrapWidth; }

 private:
  // Computes the formula over the chart's day bars; false when the chart shows other bars.
  bool Feed(const CChartBarsView& chart);
  void SetBar(int index);
  void Rewrap();

  std::unique_ptr<CStockInd> m_formula;
  bool m_bComputed = false;
  int m_nLength = 0;
  std::vector<Line> m_raw;
  int m_nBarIndex = -2;
  std::vector<Line> m_wrapped;
  std::int16_t m_nWrapWidth = 72;
};
