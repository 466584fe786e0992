#pragma once

#include <cstdint>

#include "charts/axis/ValueAxis.h"
#include "platform/ui/Wnd.h"

class CMatchPattern;

// The pattern window of the pattern dialogs: the K-line bars a pattern was cut from, with their
// volumes, or the trend the user draws point by point (a left click sets the point of a bar, a
// right click removes it, the menu beside the plot redraws the trend or sets its period). The
// dialog owns the pattern and calls Layout and SetRange after it fills or changes it.
class CMyMatchChart : public CWnd {
 public:
  static constexpr UINT kCmdRedraw = 37030;
  static constexpr UINT kCmdPeriod = 37031;
  static constexpr const char* kClassName = "MyMatchChart";

  CMyMatchChart();
  using CWnd::Create;
  BOOL Create(CWnd* parent, const CRect& rect, UINT id);

  void Layout();
  void SetRange();
  // The width one bar takes on the plot.
  double GetBarStep() const;
  // The x of bar i of the pattern.
  int BarToX(int i) const;

  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnRButtonUp(UINT flags, CPoint point) override;
  void OnRedraw();
  void OnSetPeriod();

  CMatchPattern* m_pPattern = nullptr;
  std::uint8_t m_bEditable = 1;
  std::uint8_t m_bAxes = 1;
  std::uint8_t m_bVolume = 1;
  CRect m_rcClient;
  // The month strip under the plot; its left and right are the plot's.
  CRect m_rcDates;
  CRect m_rcCorner;
  CSimpleValueAxis m_axisPrice;
  CSimpleValueAxis m_axisVolume;

 private:
  bool DrawnTrend() const;
  int PlotLeft() const { return m_rcDates.left; }
  int PlotRight() const { return m_rcDates.right; }
  // The area where the trend is edited: the plot's width over the price axis.
  CRect PriceArea() const;
  void PaintTrend(CDC* dc);
  void PaintBars(CDC* dc);
};
