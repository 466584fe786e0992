#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/BarRecords.h"
#include "charts/axis/ValueAxis.h"
#include "core/goods/BarRecords.h"
#include "platform/ui/Wnd.h"

// The K-line preview of the custom index editor: the index's day bars above, the day bars of a
// stock below, aligned on the index's dates (a date the stock has no bar of stays empty).
class CMyKLineChart : public CWnd {
 public:
  static constexpr const char* kClassName = "MyKLineChart";

  CMyKLineChart();
  using CWnd::Create;
  BOOL Create(CWnd* parent, const CRect& rect, UINT id);

  void Layout();
  // The upper series: the stock's locally stored day bars.
  void SetStock(std::uint32_t key);
  // The lower series, one record per upper bar (date 0 where the stock has no bar of that date).
  void SetCompareGoods(std::uint32_t key);
  int IndexToX(int i) const;
  // The bars from the first one on or after the date to the end; 0 when none is.
  short CountFromDate(std::uint32_t date) const;

  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;

  std::uint32_t m_nStock = 0;
  CKLineArray m_bars;
  std::uint32_t m_nCompare = 0;
  std::vector<CKLineBar> m_compareBars;
  std::string m_strCompareName;
  CRect m_rcClient;
  CRect m_rcDates;
  CRect m_rcCorner;
  CSimpleValueAxis m_axisUpper;
  CSimpleValueAxis m_axisLower;

 private:
  int PlotLeft() const { return m_rcDates.left; }
  int PlotRight() const { return m_rcDates.right; }
  double Step() const;
};
